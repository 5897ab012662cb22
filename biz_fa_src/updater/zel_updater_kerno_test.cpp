// The live update end to end: a client program runs the updater against a
// loopback server, writes the plain files, asks (answered yes), writes the
// script and starts the real Kerno, which waits for the client to end,
// installs the rest and starts the client again.

#include <gtest/gtest.h>

#include <string>

#include "base/codecs/md5.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/update_server.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/updater/zel_updater.h"
#include "platform/ticks.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TablesRoot;

// The digest is taken from the content itself, so a download that arrives whole passes the
// updater's check.
ZelResource Resource(const zel_test::UpdateServer& server, const std::string& path, const std::string& content,
                     int32_t type) {
  ZelResource res;
  res.local_path = path;
  res.url = server.Url("/files/" + path);
  res.type = type;
  CMd5 md5;
  std::snprintf(res.md5, sizeof(res.md5), "%s", md5.Md5String(content.data(), content.size()));
  return res;
}

// Kerno keeps to the folder it runs from: the client and Kerno run from
// copies in the program folder, with what they need beside them.
std::string CopyProgramsInto(const zel_test::TempDir& folder) {
  const std::string built = KERNO_PROGRAM;
  // The slash is kept, so "/b/Kerno" gives "/b/"; without one, npos + 1 wraps to 0 and the names
  // stay relative.
  const std::string bin = built.substr(0, built.rfind('/') + 1);
  for (const char* name : {"libzel_platform.so", "halcor.xml", "net_scramble.xml", "vexo_enc_dec.xml"}) {
    // A file already in the folder is left as it is. The first copy that fails yields the empty
    // path the test asserts against.
    if (!CFileSysUtil::FileExists(folder / name) && !zel_test::CopyFileTo(bin + name, folder / name)) return "";
  }
  if (!zel_test::CopyFileTo(KERNO_PROGRAM, folder / "Kerno")) return "";
  return zel_test::CopyFileTo(UPDATER_CLIENT, folder / "updater_client") ? folder / "updater_client" : "";
}

TEST(ZELUpdaterKerno, PlainFilesLandThenKernoInstallsTheRestartFileAndRestartsTheClient) {
  zel_test::ZelSystemTestEnv env;
  const std::string client = CopyProgramsInto(env.dir());
  ASSERT_FALSE(client.empty());
  ZelInitRoot root = zel_test::FixtureInitRoot();
  root.sys_update_ins.file = "./zel_update_ins.xml";
  root.bin_kerno = env.dir() / "Kerno";
  ASSERT_TRUE(zel_test::WriteStaticFixture(root));
  zel_test::UpdateServer server;
  // The length is given because the zero byte would end the string early: 10 characters, the zero
  // and two bytes above 0x7f make 13.
  const std::string client_bytes("new client\0\x80\xff", 13);
  Vec_ZelResource served;
  served.vec_resouce = {Resource(server, "pic/a.png", "picture a", RES_JUST_REWRITE),
                        Resource(server, "doc/b.txt", "text b", RES_JUST_REWRITE),
                        Resource(server, "bin/client.dat", client_bytes, RES_NEED_RESTART)};
  CTableDocument document(TablesRoot(), "test");
  ASSERT_TRUE(document.Save("served.xml", MdClassOf<Vec_ZelResource>(), &served, kVexoXmlAttributeForm));
  server.Set("/list.xml", env.Read("served.xml"));
  server.Set("/files/pic/a.png", "picture a");
  server.Set("/files/doc/b.txt", "text b");
  server.Set("/files/bin/client.dat", client_bytes);
  Vec_ZelResource local;
  // The local list names only its source, so all three served entries are new to the client.
  local.url_self = server.Url("/list.xml");
  ASSERT_TRUE(
      document.Save(root.sta_sync_resource.file.c_str(), MdClassOf<Vec_ZelResource>(), &local, kVexoXmlAttributeForm));

  std::string output;
  EXPECT_EQ(zel_test::RunProgram({client, "--update"}, env.dir().path(), &output), 0) << output;
  std::string restarted;
  // Kerno works on after the client has ended, so the result is polled for up to 1500 times 20 ms,
  // 30 seconds, and the loop stops at the first text read.
  for (int i = 0; i < 1500 && (restarted = env.Read("client_restarted.txt")).empty(); ++i) platform::SleepMs(20);
  EXPECT_EQ(restarted, "this is test argument from kerno module") << env.Read("Kerno.log");

  const std::string log = env.Read("Kerno.log");
  EXPECT_NE(log.find("wait parent process: "), std::string::npos) << log;
  // The failure text shares its start with the line searched for above but has no colon there, so
  // both searches are needed.
  EXPECT_EQ(log.find("wait parent process failed"), std::string::npos) << log;
  EXPECT_NE(log.find("run update script success"), std::string::npos) << log;

  EXPECT_EQ(env.Read("pic/a.png"), "picture a");
  EXPECT_EQ(env.Read("doc/b.txt"), "text b");
  EXPECT_EQ(env.Read("bin/client.dat"), client_bytes);
  EXPECT_FALSE(CFileSysUtil::FileExists("zel_update_ins.xml"));
  Vec_ZelResource list;
  ASSERT_TRUE(document.Load(root.sta_sync_resource.file.c_str(), MdClassOf<Vec_ZelResource>(), &list));
  // The updater entered the two plain files as it wrote them. The third was never written in place
  // by the client, so its entry shows that Kerno updated the list too.
  ASSERT_EQ(list.vec_resouce.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list.vec_resouce[i].local_path, served.vec_resouce[i].local_path);
    EXPECT_STREQ(list.vec_resouce[i].md5, served.vec_resouce[i].md5);
  }
}

}  // namespace
