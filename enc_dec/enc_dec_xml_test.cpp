// The XML engine of the host with the plug-in's algorithms: a record file
// saved encoded loads back only through the same algorithm.

#include <gtest/gtest.h>

#include <string>

#include "enc_dec/testing/enc_dec_test_util.h"
#include "host/testing/vexo_xml_test_util.h"
#include "tools/testing/test_support.h"

// The test package's hand-written constructor and destructor.
Hooked::Hooked() {}
Hooked::~Hooked() {}

namespace {

using zel_test::EncDecPtr;
using zel_test::PluginAlgorithm;

TEST(EncDecXml, EncodedSaveDiffersAndLoadsBackOnlyWithItsAlgorithm) {
  EncDecPtr first = PluginAlgorithm("enc_dec_1");
  EncDecPtr second = PluginAlgorithm("enc_dec_2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  zel_test::VexoXmlPtr engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  Shapes record;
  record.i = 42;
  record.d = 2.5;
  record.s = "文本 and text";
  record.names = {"a", "b"};
  const std::string expected = zel_test::SaveText(engine.get(), record, kVexoXmlAttributeForm);
  ASSERT_FALSE(expected.empty());

  zel_test::TempDir dir;
  const std::string plain = dir / "plain.xml";
  const std::string coded = dir / "coded.xml";
  ASSERT_TRUE(engine->SaveFile(plain.c_str(), MdClassOf<Shapes>(), &record, kVexoXmlAttributeForm));
  ASSERT_TRUE(engine->SetEncDec(first.get()));
  ASSERT_TRUE(engine->SaveFile(coded.c_str(), MdClassOf<Shapes>(), &record, kVexoXmlAttributeForm));
  const std::string stored = zel_test::ReadTextFile(coded);
  EXPECT_EQ(stored.size(), zel_test::ReadTextFile(plain).size());
  EXPECT_NE(stored, zel_test::ReadTextFile(plain));
  EXPECT_EQ(stored.find("Shapes"), std::string::npos);

  ASSERT_TRUE(engine->LoadFile(coded.c_str()));
  const auto* loaded = static_cast<const Shapes*>(engine->GetResult()->object);
  ASSERT_NE(loaded, nullptr);
  engine->SetEncDec(nullptr);
  EXPECT_EQ(zel_test::SaveText(engine.get(), *loaded, kVexoXmlAttributeForm), expected);

  // The wrong algorithm, or the right one on a cut file, reads no record.
  const std::string cut = dir / "cut.xml";
  ASSERT_TRUE(zel_test::WriteTextFile(cut, stored.substr(0, stored.size() / 2)));
  testing::internal::CaptureStdout();  // the engine reports the parse failures
  engine->SetEncDec(first.get());
  EXPECT_FALSE(engine->LoadFile(cut.c_str()));
  engine->SetEncDec(second.get());
  EXPECT_FALSE(engine->LoadFile(coded.c_str()));
  EXPECT_EQ(engine->GetResult()->object, nullptr);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(zel_test::ReadTextFile(coded), stored);  // loads never change the file
}

}  // namespace
