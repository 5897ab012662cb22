#pragma once
// For the update program's tests: a program folder in a temporary folder
// holding copies of Kerno and the fake client (Kerno keeps to the folder it
// runs from) and a local resource list, update scripts built and saved
// there, Kerno run on them, and the files, lists and log it leaves.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/codecs/base64.h"
#include "base/codecs/md5.h"
#include "md/accounting_cfg.h"
#include "metadata/testing/package_xml.h"
#include "platform/process.h"
#include "platform/ticks.h"
#include "tools/testing/test_support.h"

namespace kerno_test {

// The instruction that writes `content` to `local_path`, announcing `md5`
// (the content's own digest when empty).
inline UpdateIns SaveIns(const std::string& local_path, const std::string& content, const std::string& md5 = "") {
  UpdateIns ins;
  ins.cmd = CMD_SAVE_FILE;
  ins.zel_res.local_path = local_path;
  ins.zel_res.url = "http://update.example/" + local_path;
  ins.zel_res.t_update = 1300000000;
  ins.zel_res.type = RES_JUST_REWRITE | RES_PATH_RELATIVE;
  const std::string digest = md5.empty() ? CMd5().Md5String(content.data(), content.size()) : md5;
  std::strncpy(ins.zel_res.md5, digest.c_str(), sizeof(ins.zel_res.md5) - 1);
  const std::string base64 = CBase64().Base64EncodeToString(content.data(), content.size());
  ins.vec_base64.assign(base64.begin(), base64.end());
  return ins;
}

// A child process, ended and reaped when the object goes away.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv) { platform::SpawnProcess(argv, &pid_); }
  ~ChildProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
};

class UpdateFixture : public ::testing::Test {
 protected:
  static constexpr const char* kScriptName = "zel_update_ins.xml";
  static constexpr const char* kListName = "static/zel_sync_resource.xml";

  void SetUp() override {
    zel_test::EnsureRegistered({&md_package_accounting_cfg});
    engine_ = zel_test::NewEngine();
    ASSERT_NE(engine_, nullptr);
    ASSERT_EQ(mkdir(folder_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(Path("static").c_str(), 0755), 0);
    // What Kerno needs beside it: its shared library (found through
    // $ORIGIN) and the host's configuration.
    const std::string built = KERNO_PROGRAM;
    const std::string bin = built.substr(0, built.rfind('/') + 1);
    for (const char* name : {"libzel_platform.so", "halcor.xml"})
      ASSERT_TRUE(zel_test::CopyFileTo(bin + name, Path(name))) << name;
    ASSERT_TRUE(zel_test::CopyFileTo(KERNO_PROGRAM, kerno_));
    ASSERT_TRUE(zel_test::CopyFileTo(FAKE_CLIENT, client_));
    Vec_ZelResource list;
    list.url_self = "http://update.example/list.xml";
    list.sleep_for_fail = 11;
    list.sleep_for_loop = 22;
    list.vec_resouce.push_back(SaveIns("pic/logo.png", "old logo").zel_res);
    list.vec_resouce.push_back(SaveIns("zel_client", "old client").zel_res);
    ASSERT_TRUE(engine_->SaveFile(Path(kListName).c_str(), MdClassOf<Vec_ZelResource>(), &list, kVexoXmlAttributeForm));
  }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  // A script for the program folder whose client is the fake client, with
  // no process to wait for and no restart.
  Vec_UpdateIns Script() const {
    Vec_UpdateIns script;
    script.work_dir = folder_;
    script.parent_module = client_;
    script.zel_res_xml = kListName;  // relative to the work folder
    script.wait_parent_seconds = 30;
    script.restart_argument = "restarted by kerno";
    return script;
  }

  void SaveScript(const Vec_UpdateIns& script) {
    ASSERT_TRUE(
        engine_->SaveFile(Path(kScriptName).c_str(), MdClassOf<Vec_UpdateIns>(), &script, kVexoXmlAttributeForm));
  }

  // Runs Kerno as the client starts it, from the program folder; answers
  // its exit status.
  int RunKerno(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {kerno_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string output;
    const int status = zel_test::RunProgram(argv, folder_, &output);
    if (!output.empty()) std::printf("Kerno printed: %s\n", output.c_str());
    return status;
  }
  int RunKernoOnScript() { return RunKerno({client_, Path(kScriptName)}); }

  std::string Log() const { return zel_test::ReadTextFile(Path("Kerno.log")); }
  bool Logged(const std::string& text) const { return Log().find("\t\t" + text + "\r\n") != std::string::npos; }

  // The local resource list as it is on disk now.
  Vec_ZelResource ResourceList() {
    Vec_ZelResource copy;
    if (engine_->LoadFile(Path(kListName).c_str()) && engine_->GetResult()->object != nullptr)
      copy = *static_cast<const Vec_ZelResource*>(engine_->GetResult()->object);
    engine_->FreeResult();
    return copy;
  }

  // The argument the restarted fake client received; empty when it did not
  // start within 20 s.
  std::string RestartedWith() const {
    const std::string marker = Path("client_restarted.txt");
    for (int i = 0; i < 1000 && access(marker.c_str(), F_OK) != 0; ++i) platform::SleepMs(20);
    return zel_test::ReadTextFile(marker);
  }

  zel_test::TempDir dir_;
  const std::string folder_ = dir_ / "prog";
  // Kerno and the fake client as copied into the program folder.
  const std::string kerno_ = Path("Kerno");
  const std::string client_ = Path("kerno_fake_client");
  zel_test::EnginePtr engine_;
};

}  // namespace kerno_test
