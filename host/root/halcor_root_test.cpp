/*
 * Tests the module host at two levels. The HalcorRoot cases work in this process: they load
 * configurations into local CHalcorRootImpl objects and fetch the process-wide root through the
 * exported create function. The HalcorModule cases copy the probe and its libraries into a
 * temporary folder and judge the child process by its exit status and printed lines. The
 * configuration lookup is static state shared by the in-process cases, so a case sets it before
 * loading and restores the defaults afterwards. The last case reads the library's symbol table.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "host/api/halcor_exports.h"
#include "host/api/lock_factory.h"
#include "host/api/thread_factory.h"
#include "host/root/halcor_root_impl.h"
#include "tools/testing/test_support.h"

namespace {

const std::string kBin = ZEL_BIN_DIR;

// Wraps the given elements in a complete document. With no children it still has a root element,
// so it loads and leaves the module paths empty.
std::string ConfigWith(const std::string& children) {
  return "<?xml version=\"1.0\" encoding=\"GB2312\" ?>\n<halcor>\n" + children + "</halcor>\n";
}

// The elements stand in a different order from the keys, which shows that paths are found by
// element name. Each path slot has 256 bytes, so the 300-character value keeps 255 characters and
// the terminator.
TEST(HalcorRoot, LoadConfigKeepsPathsInKeyOrderAndTruncates) {
  zel_test::TempDir dir;
  std::string long_path(300, 'p');
  ASSERT_TRUE(zel_test::WriteTextFile(
      dir / "halcor.xml", ConfigWith("<dll_vexo_enc_dec>enc.dll</dll_vexo_enc_dec><dll_net_srv>" + long_path +
                                     "</dll_net_srv><dll_vexo_xml></dll_vexo_xml>")));
  CHalcorRootImpl root;
  ASSERT_TRUE(root.LoadConfig((dir / "halcor.xml").c_str()));
  EXPECT_EQ(std::string(root.GetModulePath(kDllNetSrv)), std::string(255, 'p'));
  EXPECT_STREQ(root.GetModulePath(kDllVexoEncDec), "enc.dll");
  EXPECT_STREQ(root.GetModulePath(kDllVexoXml), "");     // empty element
  EXPECT_STREQ(root.GetModulePath(kDllHttpModule), "");  // missing element
  EXPECT_EQ(root.GetCttfModule(), nullptr);
  EXPECT_EQ(root.GetJsonModule(), nullptr);
  EXPECT_EQ(root.GetZoraModule(), nullptr);
}

// LoadConfig takes the first path as an argument but finds the fallback through the static lookup,
// so the lookup must be set before each load. Each load gets a fresh root, so a path kept from an
// earlier one cannot satisfy a check.
TEST(HalcorRoot, UnparsableConfigFallsBackToMachineWideFile) {
  zel_test::TempDir dir;
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "halcor.xml", "<halcor><dll_net_srv>x</halcor"));
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "fallback.xml", ConfigWith("<dll_net_srv>from fallback</dll_net_srv>")));
  // A declaration alone has no root element, so as a fallback it must make the load fail.
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "noroot.xml", "<?xml version=\"1.0\" ?>\n"));

  CHalcorRootImpl::SetConfigLookupForTest((dir / "halcor.xml").c_str(), (dir / "fallback.xml").c_str());
  CHalcorRootImpl root;
  EXPECT_TRUE(root.LoadConfig((dir / "halcor.xml").c_str()));
  EXPECT_STREQ(root.GetModulePath(kDllNetSrv), "from fallback");

  CHalcorRootImpl::SetConfigLookupForTest((dir / "halcor.xml").c_str(), (dir / "noroot.xml").c_str());
  CHalcorRootImpl other;
  EXPECT_FALSE(other.LoadConfig((dir / "halcor.xml").c_str()));

  // Bytes that made an older XML library read past its buffer.
  ASSERT_TRUE(
      zel_test::WriteTextFile(dir / "halcor.xml", "\x3c\x3f\x78\x6d\x6c\x3e\x3c\x73\x20\x73\x74\x3d\x22\x26\x4f\xf2"));
  // The previous step left the lookup on the rootless document; this puts the good fallback back.
  CHalcorRootImpl::SetConfigLookupForTest((dir / "halcor.xml").c_str(), (dir / "fallback.xml").c_str());
  CHalcorRootImpl third;
  EXPECT_TRUE(third.LoadConfig((dir / "halcor.xml").c_str()));
  EXPECT_STREQ(third.GetModulePath(kDllNetSrv), "from fallback");
  // The lookup outlives the test while the temporary folder does not, so later tests would
  // otherwise search deleted paths.
  CHalcorRootImpl::SetConfigLookupForTest(nullptr, nullptr);
}

TEST(HalcorRoot, ServicesAreCreatedOnceAndCached) {
  zel_test::TempDir dir;
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "halcor.xml", ConfigWith("")));
  // Must come before the first create call, which reads the configuration and ends the whole test
  // process with status 1 if none is found.
  CHalcorRootImpl::SetConfigLookupForTest((dir / "halcor.xml").c_str(), "");
  CHalcorRoot* first = nullptr;
  CHalcorRoot* second = nullptr;
  ASSERT_TRUE(__halcor_create(&first));
  ASSERT_TRUE(__halcor_create(&second));
  CHalcorRootImpl::SetConfigLookupForTest(nullptr, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  CLockFactory* locks = first->GetLockFactory();
  ASSERT_NE(locks, nullptr);
  EXPECT_EQ(first->GetLockFactory(), locks);
  EXPECT_EQ(locks->GetRoot(), first);
  CThreadFactory* threads = first->GetThreadFactory();
  ASSERT_NE(threads, nullptr);
  EXPECT_EQ(first->GetThreadFactory(), threads);

  // The thread factory registered its lock with the lock factory when made.
  int count = 0;
  // The list is a buffer of the lock factory and goes back through FreeBuffer, so the names are
  // compared before that call.
  LockInfo* infos = locks->GetLocks(&count);
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || std::string(infos[i].name) == "CThreadFactory";
  locks->FreeBuffer(infos);
  EXPECT_TRUE(found);

  const char* version = nullptr;
  EXPECT_TRUE(__halcor_version(&version));
  EXPECT_STREQ(version, "halcor 0.00");
}

// The module, loaded from a folder of its own by a program that sits beside it.
class HalcorModule : public testing::Test {
 protected:
  // A failed copy is a fatal failure in SetUp, so the test body does not run against an incomplete
  // folder.
  void SetUp() override {
    for (const char* file : {"halcor_probe", "halcor 0.00.dll", "libzel_platform.so"})
      ASSERT_TRUE(zel_test::CopyFileTo(kBin + "/" + file, dir_ / file)) << file;
  }
  // Returns the probe's exit status; the temporary folder is also its working folder.
  int RunProbe(std::string* output) { return zel_test::RunProgram({dir_ / "halcor_probe"}, dir_.path(), output); }
  zel_test::TempDir dir_;
};

TEST_F(HalcorModule, CreateTwiceGivesTheSameRoot) {
  ASSERT_TRUE(zel_test::WriteTextFile(dir_ / "halcor.xml", ConfigWith("<dll_vexo_xml>halcor 0.00.dll</dll_vexo_xml>")));
  std::string output;
  // The probe also returns 0 when it prints "different" or "missing", so the status alone proves
  // little and the printed lines are checked too.
  EXPECT_EQ(RunProbe(&output), 0) << output;
  EXPECT_NE(output.find("version halcor 0.00\n"), std::string::npos) << output;
  EXPECT_NE(output.find("created same\n"), std::string::npos) << output;
  EXPECT_NE(output.find("lock factory cached\n"), std::string::npos) << output;
}

TEST_F(HalcorModule, MissingConfigShowsMessageAndEndsWithStatusOne) {
  struct stat st;
  // A machine-wide file would be loaded as the fallback, and the probe would then not fail as this
  // test expects.
  if (stat(CHalcorRootImpl::FallbackConfigPath(), &st) == 0) GTEST_SKIP() << "a machine-wide halcor.xml exists";
  std::string output;
  // Status 1 comes from the root itself; the probe uses 2 for a library that does not load and 3
  // for missing symbols.
  EXPECT_EQ(RunProbe(&output), 1) << output;
  EXPECT_NE(output.find("fail to load / parse halcor cfg: '" + dir_.path() + "/halcor.xml' !\n"), std::string::npos)
      << output;
}

TEST(HalcorModuleExports, AreExactlyTheFourEntryPoints) {
  zel_test::TempDir dir;
  std::string output;
  int status =
      zel_test::RunProgram({"/usr/bin/nm", "-D", "--defined-only", kBin + "/halcor 0.00.dll"}, dir.path(), &output);
  ASSERT_EQ(status, 0) << output;
  std::vector<std::string> names;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    // On a last line without a newline, end is npos and substr stops at the end of the text.
    std::string line = output.substr(start, end - start);
    size_t space = line.rfind(' ');
    // The name follows the last space: a line ending in " T __halcor_create" gives
    // "__halcor_create".
    if (!line.empty()) names.push_back(line.substr(space + 1));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::sort(names.begin(), names.end());
  // Compares whole sorted lists, so an extra export fails as surely as a missing one.
  EXPECT_EQ(names, (std::vector<std::string>{"__halcor_create", "__halcor_version", "__vexo_xml_create",
                                             "__vexo_xml_version"}))
      << output;
}

}  // namespace
