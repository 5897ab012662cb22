#pragma once
// The window side of the network account: the registration and login
// prompts, and one-key sync of the open set's journals with the server
// (the check, then the upload of each journal the server asks for), which
// refreshes the function page's sync element after each accepted journal.
//
// Threads: SyncNow, SyncCheck and SyncUpload run their requests on the
// caller's thread, which must not be the user-interface thread; StartSync
// runs SyncNow on a thread of the frame's proxy invoker. The prompts show
// their dialogs on the user-interface thread and wait for them; a prompt
// the user switches to from the other prompt's dialog only collects its
// values there, and the outer prompt sends them on its own thread once its
// dialog has closed (it then answers 1, as cancelled).
//
// Nothing in the program makes one yet: it stands ready for the function
// page's sync element.

#include <atomic>
#include <cstdint>
#include <functional>

#include "biz_fa_src/net_user/zel_net_user.h"
#include "biz_fa_src/runtime/ref_ptr.h"
#include "gui/network/dlg_pop_net_login.h"
#include "gui/network/dlg_pop_net_register.h"
#include "gui/network/net_account_prompt.h"
#include "md/accounting_rpc.h"

namespace ui {
class CUiWindow;
}

class CNetAccountUi : public CNetAccountPrompt {
 public:
  // `parent`: the window the dialogs and boxes are shown over (may be null).
  explicit CNetAccountUi(ui::CUiWindow* parent = nullptr);
  ~CNetAccountUi() override;
  CNetAccountUi(const CNetAccountUi&) = delete;
  CNetAccountUi& operator=(const CNetAccountUi&) = delete;

  // The codes of the sync besides the server's own, with their texts in the
  // result table.
  static constexpr int32_t kWrongNetUser = 5;     // "错误的网络用户"
  static constexpr int32_t kNoJournalAsked = 10;  // "不存在任何数据": the server asks for none
  static constexpr int32_t kFileIoError = 15;     // "文件I/O错误": a journal that cannot be read

  // Without a network-user object (no network user logged in) both answer
  // 1 and show nothing.
  int32_t RegisterPrompt() override;
  int32_t LoginPrompt() override;

  // Registers or logs in the network account when needed, then checks and
  // uploads: true when both steps answered 0.
  bool SyncNow();
  // The check: the server's reply is copied into `reply`. 0 when journals are
  // asked for, kNoJournalAsked when none is, kWrongNetUser after the login
  // prompt for a wrong network user, else the server's code (its text shown);
  // -1 when there is no network user or it refused the call.
  int32_t SyncCheck(OKSChkResp* reply);
  // Uploads each journal `reply` asks for (an MD5 that no local journal has is
  // skipped): 0 when every upload was accepted, else the first failing code
  // (kFileIoError for a journal that cannot be read, which is not sent; -1
  // without a network user or an open set, or when the network user refused the
  // call); an upload refused by the server (not as a wrong network user) or a
  // journal that cannot be read stops the rest.
  int32_t SyncUpload(const OKSChkResp& reply);

  // Hands SyncNow to a thread of its own and returns; `done` then runs on
  // the user-interface thread with SyncNow's answer. False (and `done`
  // never runs) without a network-user object, while a sync runs, or when
  // no thread took it. This object must live until `done` has run.
  bool StartSync(std::function<void(bool)> done);

 private:
  struct Pending;
  struct SyncTask;
  static void RunSyncTask(intptr_t net_user, intptr_t task, intptr_t);

  // Shows a dialog on the user-interface thread; its result.
  int AskRegistration(NetRegisterInfo* info);
  int AskLogin(NetLoginInfo* info);
  // Sends the registration and stores the login on success: 0, or the
  // server's code (its text shown).
  int32_t SendRegistration(CZELNetUser* net, const NetRegisterInfo& info);
  // Sends what a prompt switched to inside the dialog collected; true when
  // there was something.
  bool RunPending(CZELNetUser* net);
  // The user's network-user object, taken into net_user_ when none is held.
  CZELNetUser* HeldNetUser();
  // Publishes the function page's sync element after a journal was taken.
  void RefreshFunctionNav();
  void ShowBox(const char* text);

  ui::CUiWindow* parent_;
  CRefPtr<CZELNetUser> net_user_;
  std::atomic<int> dialogs_open_{0};
  Pending* pending_;
  std::atomic<bool> syncing_{false};
};
