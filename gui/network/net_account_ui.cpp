/*
 * Asks the user for a network account and runs the one-key sync of the local journals with the
 * server. StartSync hands a task to another thread, which calls SyncNow: the account prompts where
 * needed, then SyncCheck, then SyncUpload with the digests the check brought back. The prompts
 * show their dialogs on the user-interface thread. A prompt opened from inside the other one only
 * parks its input in pending_, and the outer prompt carries it out after its own dialog has ended.
 */
#include "gui/network/net_account_ui.h"

#include <strings.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/files/file_path.h"
#include "base/text/fixed_field.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/data/function_nav_sync.h"
#include "gui/kit/client_system.h"
#include "gui/network/net_secret.h"
#include "platform/message_box.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

// Result of a step that cannot start or gets no reply record; those paths show no message box of
// their own.
constexpr int32_t kRefused = -1;

CZELFinace* Finace() { return g_system != nullptr ? g_system->get_zel_finace() : nullptr; }

const char* ErrText(int32_t code) {
  const char* text = g_system != nullptr ? g_system->get_err_description(code) : nullptr;
  return text != nullptr ? text : "";
}

// The user object's network user; null when none is logged in.
CZELNetUser* CurrentNetUser() {
  return g_curUser != nullptr ? static_cast<CZELNetUser*>(g_curUser->get_net_user()) : nullptr;
}

// Frees a reply of the network user on every path.
template <class Reply>
struct ReplyHolder {
  // The reply is given back to the network user that returned it, so that object must outlive the
  // holder. Copying is ruled out because two holders would free the same record twice.
  ReplyHolder(CZELNetUser* owner, Reply* record) : net(owner), reply(record) {}
  ~ReplyHolder() {
    if (reply != nullptr) net->mem_free(MdClassOf<Reply>(), reply);
  }
  ReplyHolder(const ReplyHolder&) = delete;
  ReplyHolder& operator=(const ReplyHolder&) = delete;
  CZELNetUser* net;
  Reply* reply;
};

// The network account of the sync's requests, from the stored login.
NetUser SyncUser(CZELNetUser* net) {
  // Without a stored configuration, login and password keep their defaults. The password is passed
  // on in the form in which it is stored.
  NetUser user;
  if (const ZelNetCfg* cfg = net->get_net_cfg(); cfg != nullptr) {
    user.login = cfg->net_user_login;
    user.password = cfg->net_user_pw;
  }
  return user;
}

void WipeUser(NetUser* user) { WipeSecret(user->password.data(), user->password.size()); }

}  // namespace

// What a prompt switched to inside the other prompt's dialog collected.
struct CNetAccountUi::Pending {
  enum class Kind { kNone, kRegister, kLogin } kind = Kind::kNone;
  NetRegisterInfo registration;
  NetLoginInfo login;

  // Wiping by sizeof requires both records to stay plain data: a std::string member would have its
  // internals overwritten.
  void Clear() {
    kind = Kind::kNone;
    WipeSecret(&registration, sizeof registration);
    WipeSecret(&login, sizeof login);
  }
};

// Hands one run over: StartSync fills it, RunSyncTask deletes it. The account is a bare pointer,
// so the CNetAccountUi has to live until the run has cleared syncing_.
struct CNetAccountUi::SyncTask {
  CNetAccountUi* account;
  CRefPtr<CZELNetUser> net;  // keeps the invoker's user value alive
  std::function<void(bool)> done;
};

CNetAccountUi::CNetAccountUi(ui::CUiWindow* parent) : parent_(parent), pending_(new Pending) {}

CNetAccountUi::~CNetAccountUi() {
  pending_->Clear();
  delete pending_;
}

int CNetAccountUi::AskRegistration(NetRegisterInfo* info) {
  int result = ui::IDCANCEL;
  // Raised before the dialog opens, so a prompt started from its switch button finds the counter
  // above 0 and knows it is the inner one. AskLogin uses the same counter.
  ++dialogs_open_;
  ui::RunOnUiThread([this, info, &result] {
    CDlgPopNetRegister dialog(this, parent_);
    // Writes to the caller's variables by reference, so this relies on RunOnUiThread returning
    // only after the work is done. The info is filled on OK alone.
    result = dialog.DoModal();
    if (result == ui::IDOK) *info = dialog.GetRegisterInfo();
  });
  --dialogs_open_;
  return result;
}

int CNetAccountUi::AskLogin(NetLoginInfo* info) {
  int result = ui::IDCANCEL;
  ++dialogs_open_;
  ui::RunOnUiThread([this, info, &result] {
    CDlgPopNetLogin dialog(this, parent_);
    result = dialog.DoModal();
    if (result == ui::IDOK) *info = dialog.GetLoginInfo();
  });
  --dialogs_open_;
  return result;
}

int32_t CNetAccountUi::RegisterPrompt() {
  CRefPtr<CZELNetUser> net(CurrentNetUser());
  if (!net) return 1;
  const bool inside_dialog = dialogs_open_ > 0;
  NetRegisterInfo info;
  const int result = AskRegistration(&info);
  // Stays 1 for a cancel, and also when the user switched to the other prompt, even if RunPending
  // then succeeds.
  int32_t code = 1;
  if (result == ui::IDOK && inside_dialog) {
    pending_->Clear();
    pending_->kind = Pending::Kind::kRegister;
    pending_->registration = info;
    // Here 0 means the input was collected. The outer prompt sends the request later, and a server
    // error then does not reach this caller.
    code = 0;
  } else if (result == ui::IDOK) {
    code = SendRegistration(net.Get(), info);
  } else if (!inside_dialog) {
    // A plain cancel comes this way too and finds nothing parked.
    RunPending(net.Get());
  }
  WipeSecret(&info, sizeof info);
  return code;
}

// Follows the same path as RegisterPrompt, but OK only stores the login. Whether the server
// accepts it shows in a later check or upload.
int32_t CNetAccountUi::LoginPrompt() {
  CRefPtr<CZELNetUser> net(CurrentNetUser());
  if (!net) return 1;
  const bool inside_dialog = dialogs_open_ > 0;
  NetLoginInfo info;
  const int result = AskLogin(&info);
  int32_t code = 1;
  if (result == ui::IDOK && inside_dialog) {
    pending_->Clear();
    pending_->kind = Pending::Kind::kLogin;
    pending_->login = info;
    code = 0;
  } else if (result == ui::IDOK) {
    net->set_login_info(info.login, info.password, info.save);
    code = 0;
  } else if (!inside_dialog) {
    RunPending(net.Get());
  }
  WipeSecret(&info, sizeof info);
  return code;
}

bool CNetAccountUi::RunPending(CZELNetUser* net) {
  // Copied because Clear resets it before the return value is formed.
  const Pending::Kind kind = pending_->kind;
  if (kind == Pending::Kind::kRegister) SendRegistration(net, pending_->registration);
  if (kind == Pending::Kind::kLogin) {
    net->set_login_info(pending_->login.login, pending_->login.password, pending_->login.save);
  }
  pending_->Clear();
  return kind != Pending::Kind::kNone;
}

// Without a company its fields stay zeroed. The login is stored only after code 0, so a failed
// registration leaves the stored account as it was.
int32_t CNetAccountUi::SendRegistration(CZELNetUser* net, const NetRegisterInfo& info) {
  NetUserRegister request{};
  base::CopyToField(request.pc_unique_id, "pc_unique_id");
  base::CopyToField(request.login, info.login);
  base::CopyToField(request.password, info.password);
  if (const TB_Company* company = g_curUser != nullptr ? g_curUser->get_my_company() : nullptr; company != nullptr) {
    base::CopyToField(request.company, company->name);
    base::CopyToField(request.name, company->name);
    base::CopyToField(request.email, company->email);
    base::CopyToField(request.phone, company->phone);
    base::CopyToField(request.province, company->province);
    base::CopyToField(request.city, company->city);
    base::CopyToField(request.comment, company->comment);
  }
  ReplyHolder<NetUserRegResp> reply(net, net->register_net_user(request));
  // Done before the reply is looked at, so the early returns below are covered as well.
  WipeSecret(request.password, sizeof request.password);
  if (reply.reply == nullptr) return kRefused;
  const int32_t code = reply.reply->err_code;
  if (code != 0) {
    ShowBox(ErrText(code));
    return code;
  }
  net->set_login_info(info.login, info.password, info.auto_login);
  return 0;
}

// Keeps check and upload of one run on the same network user, even if the current one changes
// meanwhile. Only when none is held yet, as in a direct call of SyncCheck, is the current one
// taken.
CZELNetUser* CNetAccountUi::HeldNetUser() {
  if (!net_user_) net_user_.Assign(CurrentNetUser());
  return net_user_.Get();
}

// Each step must answer 0 for the next to run. The result is therefore also false when the server
// asks for no journal, because SyncCheck then answers kNoJournalAsked.
bool CNetAccountUi::SyncNow() {
  net_user_.Assign(CurrentNetUser());
  CZELNetUser* net = net_user_.Get();
  if (net == nullptr) {
    ShowBox("错误的网络用户");
    return false;
  }
  if (!net->has_net_usre() && RegisterPrompt() != 0) return false;
  // Read after the registration, which may just have stored a login with automatic login; the
  // login prompt is then skipped.
  const ZelNetCfg* cfg = net->get_net_cfg();
  if ((cfg == nullptr || !cfg->b_auto_login) && LoginPrompt() != 0) return false;
  OKSChkResp reply;
  if (SyncCheck(&reply) != 0) return false;
  return SyncUpload(reply) == 0;
}

int32_t CNetAccountUi::SyncCheck(OKSChkResp* reply) {
  CZELNetUser* net = HeldNetUser();
  CZELFinace* finace = Finace();
  if (net == nullptr) return kRefused;
  OKSCheck check;
  if (const ZelLocalActions* local = finace != nullptr ? finace->get_local_action() : nullptr; local != nullptr) {
    for (const ZelActSegment& segment : local->vec_act_seg) check.vec_local_md5.push_back(segment.md5);
  }
  check.user = SyncUser(net);
  ReplyHolder<OKSChkResp> answer(net, net->one_key_sync_check(check));
  WipeUser(&check.user);
  if (answer.reply == nullptr) return kRefused;
  const OKSChkResp& got = *answer.reply;
  // Copied field by field because the holder frees the server's record on return.
  reply->err_code = got.err_code;
  reply->srv_action_count = got.srv_action_count;
  reply->err_description = got.err_description;
  reply->vec_upload_md5 = got.vec_upload_md5;
  if (got.err_code == kWrongNetUser) {
    LoginPrompt();
    // The run ends here even if a new login was entered; the next sync uses it.
    return kWrongNetUser;
  }
  if (got.err_code != 0) {
    ShowBox(got.err_description.c_str());
    return got.err_code;
  }
  // The count only feeds the sync picture; with no set open (6) there is none.
  if (finace != nullptr) (void)finace->set_srv_action_info(got.srv_action_count);
  return got.vec_upload_md5.empty() ? kNoJournalAsked : 0;
}

// Sends the asked journals one per request, in the server's order. A wrong network user is
// remembered and the loop goes on, while other failures end it; the first failure is returned.
// With the codes kWrongNetUser, 0 and 7, the box for 7 is shown and the result is kWrongNetUser.
int32_t CNetAccountUi::SyncUpload(const OKSChkResp& reply) {
  CZELNetUser* net = HeldNetUser();
  CZELFinace* finace = Finace();
  const ZelLocalActions* local = finace != nullptr ? finace->get_local_action() : nullptr;
  if (net == nullptr || local == nullptr) return kRefused;
  // Journals are recorded with upper-case digests; the server may answer
  // either case.
  const std::vector<ZelActSegment> journals = local->vec_act_seg;
  // Walks the whole list, since file order is not digest order. The result points into journals,
  // which must stay unchanged during the loop.
  const auto find = [&journals](const std::string& md5) -> const ZelActSegment* {
    for (const ZelActSegment& journal : journals) {
      if (strcasecmp(journal.md5.c_str(), md5.c_str()) == 0) return &journal;
    }
    return nullptr;
  };
  int32_t first_failure = 0;
  for (const std::string& md5 : reply.vec_upload_md5) {
    const ZelActSegment* journal = find(md5);
    // A digest unknown here is no failure: of three asked with one unknown, two are sent and the
    // result can still be 0.
    if (journal == nullptr) continue;
    OKSSegFile file;
    file.file = journal->file;
    file.md5 = journal->md5;
    if (!CFilePath(journal->file).ReadAll(file.vec_data)) {
      ShowBox(ErrText(kFileIoError));
      return first_failure != 0 ? first_failure : kFileIoError;
    }
    OKSUpload upload;
    // Read again for each journal, so a login entered after kWrongNetUser is used from the next
    // one on.
    upload.user = SyncUser(net);
    upload.vec_seg_file.push_back(std::move(file));
    ReplyHolder<OKSUploadResp> answer(net, net->one_key_sync_upload(upload));
    WipeUser(&upload.user);
    const int32_t code = answer.reply != nullptr ? answer.reply->err_code : kRefused;
    if (code == kWrongNetUser) {
      LoginPrompt();
      if (first_failure == 0) first_failure = code;
      continue;
    }
    if (code != 0) {
      if (answer.reply != nullptr) ShowBox(ErrText(code));
      return first_failure != 0 ? first_failure : code;
    }
    (void)finace->set_srv_action_info(answer.reply->srv_action_count);
    RefreshFunctionNav();
  }
  return first_failure;
}

void CNetAccountUi::RefreshFunctionNav() {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  CZELFinace* finace = Finace();
  const ZelLocalActions* local = finace != nullptr ? finace->get_local_action() : nullptr;
  if (pool == nullptr || local == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  void* page = pool->ModifyData(batch, MdClassOf<FmtRsFunctionNav>(), "FmtRsFunctionNav", nullptr);
  if (page != nullptr) FillFunctionNavSync(*local, static_cast<FmtRsFunctionNav*>(page));
  // The batch is ended even when no record came back. Ending it calls the pool's listeners on this
  // thread.
  pool->EndUpdate(batch);
}

void CNetAccountUi::ShowBox(const char* text) {
  ui::UiMessageBox(parent_, text, "", platform::MB_OK | platform::MB_ICONWARNING);
}

bool CNetAccountUi::StartSync(std::function<void(bool)> done) {
  // Test and set are one step, so of two simultaneous calls only one starts a sync. When the
  // answer is false, done is never called.
  if (syncing_.exchange(true)) return false;
  auto task = std::make_unique<SyncTask>();
  task->account = this;
  task->net.Assign(CurrentNetUser());
  task->done = std::move(done);
  CZELNetUser* net = task->net.Get();
  // On failure the task is still owned here and deleted on return, and the flag must be reset or
  // no later sync could start.
  if (net == nullptr || net->ProxyCall(&RunSyncTask, reinterpret_cast<intptr_t>(task.get()), 0, 1) == 0) {
    syncing_ = false;
    return false;
  }
  task.release();  // the thread owns it now
  return true;
}

void CNetAccountUi::RunSyncTask(intptr_t, intptr_t task_value, intptr_t) {
  std::unique_ptr<SyncTask> task(reinterpret_cast<SyncTask*>(task_value));
  const bool synced = task->account->SyncNow();
  std::function<void(bool)> done = std::move(task->done);
  // Cleared before done is posted, so done may start the next sync. The callback was moved out
  // first, because the task is deleted when this function returns.
  task->account->syncing_ = false;
  ui::PostToUiThread([done = std::move(done), synced] {
    if (done) done(synced);
  });
}
