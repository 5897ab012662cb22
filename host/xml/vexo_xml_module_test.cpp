// The XML engine as the programs reach it: exported by "halcor 0.00.dll" and
// created through the root's XML module, in a program folder of its own.

#include <gtest/gtest.h>

#include <string>

#include "tools/testing/test_support.h"

namespace {

// The build's output folder, from which the probe and its libraries are copied.
const std::string kBin = ZEL_BIN_DIR;

// Gives each test a temporary folder with its own copy of the probe and the libraries. Configure
// must run before RunProbe, because it writes the halcor.xml that names the libraries to load.
class VexoXmlModule : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"xml_probe", "halcor 0.00.dll", "libzel_platform.so", "identity_enc_dec_test.dll"})
      ASSERT_TRUE(zel_test::CopyFileTo(kBin + "/" + file, dir_ / file)) << file;
  }
  // `children` goes in unescaped as the content of the root element, so it must be well-formed
  // XML.
  void Configure(const std::string& children) {
    ASSERT_TRUE(zel_test::WriteTextFile(
        dir_ / "halcor.xml", "<?xml version=\"1.0\" encoding=\"GB2312\" ?>\n<halcor>\n" + children + "</halcor>\n"));
  }
  // Returns the probe's exit code. An empty argument is left out altogether instead of being
  // passed as an empty string.
  int RunProbe(const std::string& argument, std::string* output) {
    std::vector<std::string> argv = {dir_ / "xml_probe"};
    if (!argument.empty()) argv.push_back(argument);
    return zel_test::RunProgram(argv, dir_.path(), output);
  }
  zel_test::TempDir dir_;
};

TEST_F(VexoXmlModule, EngineFromTheRootsXmlModuleSavesAndLoads) {
  Configure("<dll_vexo_xml>halcor 0.00.dll</dll_vexo_xml>\n");
  std::string output;
  EXPECT_EQ(RunProbe("", &output), 0) << output;
  EXPECT_NE(output.find("round trip ok\n"), std::string::npos) << output;
  // The probe leaves its saved file in the folder it runs in, so the written form can be checked
  // from here.
  EXPECT_NE(zel_test::ReadTextFile(dir_ / "probe.xml").find("<Shapes c = \"0\""), std::string::npos);
}

TEST_F(VexoXmlModule, MissingLibraryShowsTheMessageAndGivesNoModule) {
  Configure("<dll_vexo_xml>missing xml.dll</dll_vexo_xml>\n");
  std::string output;
  // Exit code 4 goes with the "no xml module" line: the probe itself runs on and reports the
  // missing module.
  EXPECT_EQ(RunProbe("", &output), 4) << output;
  EXPECT_NE(output.find("box: fail to load vexo xml module: 'missing xml.dll' !\n"), std::string::npos) << output;
  EXPECT_NE(output.find("no xml module\n"), std::string::npos) << output;
}

TEST_F(VexoXmlModule, IdentityEncryptionRoundTripsASavedFile) {
  Configure(
      "<dll_vexo_xml>halcor 0.00.dll</dll_vexo_xml>\n"
      "<dll_vexo_enc_dec>identity_enc_dec_test.dll</dll_vexo_enc_dec>\n");
  std::string output;
  EXPECT_EQ(RunProbe("enc", &output), 0) << output;
  EXPECT_NE(output.find("round trip ok\n"), std::string::npos) << output;
  // An identity algorithm changes no byte, so the file must still begin as plain XML.
  EXPECT_EQ(zel_test::ReadTextFile(dir_ / "probe.xml").substr(0, 5), "<?xml");
}

}  // namespace
