// The plug-in as the module host loads it: its exports, the factory the
// root keeps, names, clones, and the setting file it needs beside it.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "enc_dec/testing/enc_dec_test_util.h"
#include "platform/dynamic_library.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::EncDecPtr;

const std::string kModulePath = std::string(ZEL_BIN_DIR) + "/vexo_enc_dec.dll";

// The factory is given back through Release, not delete: its destructor is private, and Release
// runs the delete inside the plug-in that allocated it.
struct FactoryRelease {
  void operator()(CVexoEncDecFactory* factory) const {
    if (factory != nullptr) factory->Release();
  }
};
using FactoryPtr = std::unique_ptr<CVexoEncDecFactory, FactoryRelease>;

// The names an factory gives objects for, of the three the plug-in knows.
std::set<std::string> OfferedNames(CVexoEncDecFactory* factory) {
  std::set<std::string> names;
  for (const char* name : {"none", "enc_dec_1", "enc_dec_2"}) {
    // The temporary handle releases the object at the end of the condition, so only the name is
    // kept.
    if (EncDecPtr(factory->CreateEncDec(name)) != nullptr) names.insert(name);
  }
  return names;
}

TEST(VexoEncDecModule, DefinesExactlyItsTwoExports) {
  std::string output;
  ASSERT_EQ(zel_test::RunProgram({"/usr/bin/nm", "-D", "--defined-only", kModulePath}, ZEL_BIN_DIR, &output), 0)
      << output;
  std::set<std::string> names;
  std::istringstream lines(output);
  // A line of nm ends in the symbol's name after a space, so the text after the last space is the
  // name; "0000 T abc" gives "abc".
  for (std::string line; std::getline(lines, line);) names.insert(line.substr(line.rfind(' ') + 1));
  EXPECT_EQ(names, (std::set<std::string>{"__vexo_enc_dec_create", "__vexo_enc_dec_version"}));

  void* library = platform::LoadLibraryAbsolute(kModulePath, nullptr);
  ASSERT_NE(library, nullptr);
  auto version = reinterpret_cast<VexoEncDecVersionFn>(platform::FindLibrarySymbol(library, "__vexo_enc_dec_version"));
  // Starts null, so the text compared below can only come from the version call.
  const char* text = nullptr;
  ASSERT_TRUE(version != nullptr && version(&text));
  EXPECT_STREQ(text, "this is vexo enc_dec dll, version = 0.00");
  platform::FreeLibraryHandle(library);
}

TEST(VexoEncDecModule, RootKeepsOneFactoryThatNamesAndClonesAlgorithms) {
  CHalcorRootImpl* root = zel_test::PluginRoot();
  ASSERT_NE(root, nullptr);
  CVexoEncDecFactory* factory = root->GetEncDecFactory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(root->GetEncDecFactory(), factory);
  EXPECT_EQ(factory->GetHost(), root);

  // Two objects of one name must be distinct, yet both answer the same factory. A clone made from
  // an object, not by the factory, must keep the name and the factory too.
  for (const char* name : {"none", "enc_dec_1", "enc_dec_2"}) {
    EncDecPtr first(factory->CreateEncDec(name));
    EncDecPtr second(factory->CreateEncDec(name));
    ASSERT_NE(first, nullptr) << name;
    ASSERT_NE(second, nullptr) << name;
    EXPECT_NE(first, second) << name;
    EXPECT_STREQ(first->GetName(), name);
    EXPECT_STREQ(first->GetName2(), name);
    EXPECT_STREQ(second->GetName(), name);
    EXPECT_EQ(first->GetFactory(), factory);
    EXPECT_EQ(second->GetFactory(), factory);
    EncDecPtr clone(first->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->GetName(), name);
    EXPECT_EQ(clone->GetFactory(), factory);
  }
  // Near misses of the real names: other case, an unknown number, empty, a trailing space, and a
  // bare prefix. The factory compares whole texts with strcmp, so each gives null.
  for (const char* name : {"ENC_DEC_1", "enc_dec_3", "", "none ", "enc_dec"}) {
    EXPECT_EQ(EncDecPtr(factory->CreateEncDec(name)), nullptr) << '"' << name << '"';
  }
}

TEST(VexoEncDecModule, EveryCreateCallMakesANewFactoryWithTheFirstHost) {
  CHalcorRootImpl* root = zel_test::PluginRoot();
  // Loads the plug-in through the root before the direct calls below, so that the root is the
  // first host. Without this step, running this test alone would make other_host the first one.
  ASSERT_NE(zel_test::PluginFactory(), nullptr);
  void* library = platform::LoadLibraryAbsolute(kModulePath, nullptr);  // the same, already loaded
  ASSERT_NE(library, nullptr);
  auto create = reinterpret_cast<VexoEncDecCreateFn>(platform::FindLibrarySymbol(library, "__vexo_enc_dec_create"));
  ASSERT_NE(create, nullptr);
  int other_host = 0;
  CVexoEncDecFactory* made = nullptr;
  // A host other than the root is passed here, and null in the next call; the GetHost checks below
  // expect the root from both factories.
  ASSERT_TRUE(create(&other_host, "CVexoEncDecFactoryInterface", &made));
  FactoryPtr first(made);
  ASSERT_TRUE(create(nullptr, "", &made));
  FactoryPtr second(made);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), zel_test::PluginFactory());
  EXPECT_NE(first, second);
  EXPECT_EQ(first->GetHost(), root);
  EXPECT_EQ(second->GetHost(), root);
  // A clone outlives the factory it came from.
  EncDecPtr clone(first->CreateEncDec("enc_dec_2"));
  // The factory and its prototypes go before the clone is first used, so the round trip below
  // shows that encoding needs nothing of theirs.
  first.reset();
  ASSERT_NE(clone, nullptr);
  uint8_t byte = 'x';
  EncDecResult result;
  clone->EncodeBuffer(&result, &byte, 1, 1);
  EXPECT_NE(byte, 'x');
  clone->DecodeBuffer(&result, &byte, 1, 1);
  EXPECT_EQ(byte, 'x');
  // Gives back only the load made in this test. The root's own load keeps the code in place for
  // `second` and `clone`, which are released after this line.
  platform::FreeLibraryHandle(library);
}

// A copy of the plug-in in a folder of its own reads the setting file there.
class PluginCopy : public testing::Test {
 protected:
  // The copy has a path of its own, so it loads as a separate module whose first host is not the
  // root. Only the module is copied, which leaves the folder without a setting file at the start.
  void SetUp() override {
    ASSERT_TRUE(zel_test::CopyFileTo(kModulePath, dir_ / "vexo_enc_dec.dll"));
    library_ = platform::LoadLibraryAbsolute(dir_ / "vexo_enc_dec.dll", nullptr);
    ASSERT_NE(library_, nullptr);
    create_ = reinterpret_cast<VexoEncDecCreateFn>(platform::FindLibrarySymbol(library_, "__vexo_enc_dec_create"));
    ASSERT_NE(create_, nullptr);
  }
  // Runs after the test body has ended, when its factory handles are already released; unloading
  // earlier would take away the code their Release needs.
  void TearDown() override { platform::FreeLibraryHandle(library_); }
  FactoryPtr NewFactory() {
    // Starts null, so a create call that stores nothing reaches the test as a null handle and
    // fails its ASSERT_NE.
    CVexoEncDecFactory* factory = nullptr;
    create_(nullptr, "CVexoEncDecFactoryInterface", &factory);
    return FactoryPtr(factory);
  }
  zel_test::TempDir dir_;
  void* library_ = nullptr;
  VexoEncDecCreateFn create_ = nullptr;
};

TEST_F(PluginCopy, OffersOnlyWhatItsSettingFileGives) {
  // No setting file is in the folder yet. The factory is still made, with the one algorithm that
  // needs no parameters.
  FactoryPtr without = NewFactory();
  ASSERT_NE(without, nullptr);
  EXPECT_EQ(OfferedNames(without.get()), (std::set<std::string>{"none"}));

  // The shipped file with the key of "enc_dec_1" one digit short.
  std::string setting = zel_test::ReadTextFile(std::string(ZEL_BIN_DIR) + "/vexo_enc_dec.xml");
  // Finds the first key in the file, the one of "enc_dec_1". The searched text is 5 characters
  // long, so key + 5 is the key's first digit, and erasing it shortens the key by one.
  const size_t key = setting.find("key=\"");
  ASSERT_NE(key, std::string::npos);
  setting.erase(key + 5, 1);
  ASSERT_TRUE(zel_test::WriteTextFile(dir_ / "vexo_enc_dec.xml", setting));
  // The module stays loaded between the two factories, so this also shows that the setting file is
  // read again for a new factory. The bad key drops its own scrambler and leaves the other.
  FactoryPtr with_one = NewFactory();
  ASSERT_NE(with_one, nullptr);
  EXPECT_EQ(OfferedNames(with_one.get()), (std::set<std::string>{"none", "enc_dec_2"}));
}

}  // namespace
