#pragma once
// For the tests of business objects: a state-machine frame of their own on
// the process's test root (instance ids from 1) that keeps the console
// traces, and a temporary working
// folder for the business logs, left and removed again at the end.

#include <unistd.h>

#include <climits>
#include <string>

#include "biz_fa_src/runtime/biz_fa_base.h"
#include "biz_fa_src/runtime/biz_log_files.h"
#include "biz_fa_src/testing/recording_frame.h"
#include "host/frame/biz_fa_frame_impl.h"
#include "host/testing/test_root.h"
#include "tools/testing/test_support.h"

namespace zel_test {

class BizFATestEnv {
 public:
  BizFATestEnv() : frame_(new RecordingFrame(new CBizFAFrameImpl(TestRoot()))) {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd)) != nullptr) old_dir_ = cwd;
    if (chdir(dir_.path().c_str()) != 0) old_dir_.clear();
    CBizFABase::SetBizFAFrame(frame_);
  }
  // Every business object of the test must be gone by now.
  ~BizFATestEnv() {
    CBizLogFiles::Get(TestRoot()).Close();
    CBizFABase::SetBizFAFrame(nullptr);
    frame_->Release();
    if (!old_dir_.empty() && chdir(old_dir_.c_str()) != 0) old_dir_.clear();
  }
  BizFATestEnv(const BizFATestEnv&) = delete;
  BizFATestEnv& operator=(const BizFATestEnv&) = delete;

  RecordingFrame* frame() const { return frame_; }
  // The working folder of the test.
  const TempDir& dir() const { return dir_; }
  // The text of a file under the working folder ("" when missing).
  std::string Read(const std::string& name) const { return ReadTextFile(dir_ / name); }
  // Closes the shared logs so that their files can be read whole.
  void FlushLogs() const { CBizLogFiles::Get(TestRoot()).Close(); }

 private:
  TempDir dir_;
  std::string old_dir_;
  RecordingFrame* frame_;
};

}  // namespace zel_test
