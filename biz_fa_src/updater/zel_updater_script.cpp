// The end of a pass with files that need a restart: the question, the
// update script, the close of the main window and the start of Kerno.

#include <unistd.h>

#include <climits>

#include "base/codecs/base64.h"
#include "base/files/file_sys_util.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/updater/zel_update_list.h"
#include "biz_fa_src/updater/zel_updater.h"
#include "biz_fa_src/updater/zel_updater_hooks.h"
#include "biz_fa_src/updater/zel_updater_ids.h"
#include "host/api/vexo_xml.h"
#include "platform/disk_calls.h"
#include "platform/exe_path.h"
#include "platform/message_box.h"
#include "platform/process.h"

namespace {

const char kRestartArgument[] = "this is test argument from kerno module";
constexpr int32_t kWaitParentSeconds = 5;

std::string WorkingFolder() { return platform::CurrentDir(); }

// `path` made absolute against the working folder; a leading "./" goes.
std::string InWorkingFolder(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  // Only one leading "./" is cut: in /app, "./a.xml" and "a.xml" both give /app/a.xml. An empty
  // path is allowed and gives "/app/".
  const std::string rest = path.compare(0, 2, "./") == 0 ? path.substr(2) : path;
  return WorkingFolder() + "/" + rest;
}

}  // namespace

// A version file among the files to install shows what the new version
// brings; an older version than the running one is never offered.
bool CZELUpdater::AskUpdateNow() {
  const ZelInitRoot* init_root = system_->get_zel_init_root();
  const ZelVersion* running = system_->get_zel_version();
  for (const DownloadedFile& file : downloaded_) {
    // Paths are compared as text, so the list must spell the version file just as the init root
    // does. Without an init root or a running version the loop finds nothing and the plain
    // question is asked.
    if (init_root == nullptr || running == nullptr || file.res.local_path != init_root->sta_version.file) continue;
    // The parser works on a copy, so the bytes that go into the script stay as downloaded.
    std::vector<char> text(file.data.begin(), file.data.end());
    ZelVersion next;
    if (!document_.LoadBuffer(text.data(), static_cast<int>(text.size()), MdClassOf<ZelVersion>(), &next)) break;
    const int order = CompareVersions(next.ver_num, running->ver_num);
    if (order < 0) {
      LogError("version %s is older than the running %s: not offered", next.ver_num.c_str(), running->ver_num.c_str());
      // This holds back the whole set of buffered files, not just the version file: the result
      // becomes answer_no and nobody is asked.
      return false;
    }
    const ZelUpdaterHooks& hooks = GetZelUpdaterHooks();
    // Only a higher number with a window registered gets past here; against a running 1.0.0, 1.10
    // does and 1.0.0 takes the plain question.
    if (order == 0 || hooks.ask_new_version == nullptr) break;
    UpdateMessage message;
    message.cur_ver = running->ver_string;
    message.new_ver = next.ver_string;
    message.change_log = NewerChangeLog(next.vec_ver_update, running->ver_num);
    message.url_chg_log = running->url_chg_log;
    return hooks.ask_new_version(message);
  }
  return platform::ShowMessageBox("本版本中新组件已经就绪, 需要更新吗?", "更新通知",
                                  platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

int32_t CZELUpdater::msg_box_update_now(BizFAArgs* /*args*/) { return AskUpdateNow() ? kAnswerYes : kAnswerNo; }

// Kerno is a separate process, so the script carries what it needs from this one: the file
// contents themselves, absolute paths, and the process to wait for.
Vec_UpdateIns CZELUpdater::MakeScript() const {
  Vec_UpdateIns script;
  for (const DownloadedFile& file : downloaded_) {
    UpdateIns ins;
    ins.cmd = CMD_SAVE_FILE;
    ins.zel_res = file.res;
    // XML text cannot hold bytes such as zero, so the content goes in as base64, four characters
    // for each three bytes or rest of them.
    const std::string text = CBase64().Base64EncodeToString(file.data.data(), file.data.size());
    ins.vec_base64.assign(text.begin(), text.end());
    script.vec_update_ins.push_back(std::move(ins));
  }
  script.work_dir = WorkingFolder();
  script.parent_module = platform::ExecutablePath();
  script.zel_res_xml = InWorkingFolder(resource_file_);
  script.parent_process_id = static_cast<int32_t>(getpid());
  script.act_to_parent = ACT_WAIT_PARENT_EXIT | ACT_TERMINATE_PARENT_IF_NEED | ACT_RESTART_PARENT;
  script.wait_parent_seconds = kWaitParentSeconds;
  script.restart_argument = kRestartArgument;
  script.backup_dir = script.work_dir + "/update_backup";
  script.total = static_cast<int32_t>(script.vec_update_ins.size());
  return script;
}

int32_t CZELUpdater::save_update_ins(BizFAArgs* /*args*/) {
  if (CFileSysUtil::FileExists(kZelDevMarker)) return kOperOk;
  const ZelInitRoot* init_root = system_->get_zel_init_root();
  if (init_root == nullptr) return kOperFail;
  const Vec_UpdateIns script = MakeScript();
  const bool saved = document_.Save(init_root->sys_update_ins.file.c_str(), MdClassOf<Vec_UpdateIns>(), &script,
                                    kVexoXmlAttributeForm);
  // A failed save leads through state 14 to temp_stop, so the window is not closed and Kerno is
  // not started.
  return saved ? kOperOk : kOperFail;
}

int32_t CZELUpdater::post_shut_down_msg(BizFAArgs* /*args*/) {
  const ZelUpdaterHooks& hooks = GetZelUpdaterHooks();
  if (hooks.close_main_window != nullptr) hooks.close_main_window(g_sysContext ? g_sysContext->main_wnd : 0);
  // The next method is named directly, as there is no result to branch on. The hook does not wait,
  // so the window may still be open when Kerno starts; Kerno waits for the process itself.
  return kStartKerno;
}

// Kerno gets exactly two arguments: the client's program file and the
// script.
int32_t CZELUpdater::start_kerno(BizFAArgs* /*args*/) {
  const ZelInitRoot* init_root = system_->get_zel_init_root();
  if (init_root == nullptr) return kOperFail;
  const std::string program = InWorkingFolder(init_root->bin_kerno);
  const std::string script = InWorkingFolder(init_root->sys_update_ins.file);
  pid_t pid = 0;
  // The first item is the program to run, the other two are its arguments. Kerno must be left
  // running here and not waited for, since it waits in turn for this process to end.
  const bool started = platform::SpawnProcess({program, platform::ExecutablePath(), script}, &pid);
  Log("start '%s' with '%s': %s", program.c_str(), script.c_str(), started ? "ok" : "failed");
  return started ? kOperOk : kOperFail;
}
