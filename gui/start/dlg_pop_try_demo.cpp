/*
 * Offers a newcomer three ways on: registering, trying a demo set, or reading the tutorial. The
 * demo path creates the set, enters it, remembers the login, adds the sample bills and closes with
 * OK, in that order. A refused creation leaves the dialog open, while a failed entry moves on to
 * the login dialog. The sample bills and the tutorial's path come from the start data in the
 * process-wide system context; without that data both steps do nothing.
 */
#include "gui/start/dlg_pop_try_demo.h"

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/open_for_user.h"
#include "gui/kit/result_box.h"
#include "gui/start/enter_finace.h"
#include "md/accounting_cfg.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 523;
constexpr int kBtnRegister = 1282;
constexpr int kBtnTryDemo = 1283;
constexpr int kLinkTutorial = 1293;
constexpr int kLoginDlgId = 9;
constexpr int kRegisterDlgId = 34;

constexpr char kDemoSet[] = "demo";
constexpr char kDemoLogin[] = "demo";
constexpr char kDemoUserName[] = "demo";
constexpr int kLinkFontPx = 16;
constexpr int kFontNormal = 400;

constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

// A static inside the function is made on the first call, so the setting can be read or replaced
// at any point of the start-up, whatever the order in which other globals are made.
std::string& DemoPasswordSetting() {
  static std::string password = "qrux";
  return password;
}

const ZelInitRoot* InitRoot() { return g_sysContext != nullptr ? g_sysContext->init_root : nullptr; }

}  // namespace

// The reference is to the one shared string: a later SetDemoPassword changes what its holder
// reads.
const std::string& DemoPassword() { return DemoPasswordSetting(); }
void SetDemoPassword(const std::string& password) { DemoPasswordSetting() = password; }

CDlgPopTryDemo::CDlgPopTryDemo(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void CDlgPopTryDemo::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kBtnRegister, m_BtnRegister);
  dx.Bind(kBtnTryDemo, m_BtnTryDemo);
  dx.Bind(kLinkTutorial, m_LinkTutorial);
}

bool CDlgPopTryDemo::OnInitDialog() {
  CDlgBase::OnInitDialog();
  m_BtnRegister.SetImage("./pic/__bt_reg_finace.png");
  m_BtnRegister.SetToolTipText("注册一个新的账户");
  m_BtnTryDemo.SetImage("./pic/__bt_try_demo.png");
  m_BtnTryDemo.SetToolTipText("试用已经创建好的demo用户");
  // The link carries no address: the dialog opens the tutorial itself.
  m_LinkTutorial.SetOpenOnClick(false);
  m_LinkTutorial.SetBkColor(kDlgBackground);
  m_LinkTutorial.SetLinkFont("Arial", kLinkFontPx, kFontNormal, false);
  m_LinkTutorial.Invalidate();
  return true;
}

bool CDlgPopTryDemo::OnCommand(int id, int code) {
  switch (id) {
    case kBtnRegister:
      if (code == ui::BN_CLICKED) SwitchToDialog(this, kRegisterDlgId);
      return true;
    case kBtnTryDemo:
      if (code == ui::BN_CLICKED) TryDemo();
      return true;
    case kLinkTutorial:
      if (code == ui::STN_CLICKED) OpenTutorial();
      return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

void CDlgPopTryDemo::TryDemo() {
  CZELFinace* finace = g_system != nullptr ? g_system->get_zel_finace() : nullptr;
  if (finace == nullptr) return;
  EnterLogin login;
  login.set = kDemoSet;
  login.login = kDemoLogin;
  login.password = DemoPassword();
  // Creation makes the set together with its user, and 0 means success. LoginAndOpenBook then
  // works on the new set directly, with no open_finace call between them as there is in the login
  // dialog.
  const int32_t created =
      finace->create_finace(login.set.c_str(), login.login.c_str(), login.password.c_str(), kDemoUserName);
  if (created != 0) {
    ShowResultBox(this, created, finace->get_extend_err_description());
    return;
  }
  // A demo set that cannot be entered is closed again; the user goes on in
  // the login dialog with nothing remembered and no bill added.
  if (LoginAndOpenBook(this, login) != EnterResult::kEntered) {
    SwitchToDialog(this, kLoginDlgId);
    return;
  }
  // This dialog has no check box to ask, so the login is remembered with true. The bills come
  // after the entry because they are added through g_curUser.
  RememberLogin(login, true);
  AddDemoBills();
  // The login dialog leaves this request to its opener; here the dialog makes it itself, before it
  // closes.
  RequestFunctionNav();
  EndDialog(ui::IDOK);
}

void CDlgPopTryDemo::AddDemoBills() {
  const ZelInitRoot* init = InitRoot();
  if (init == nullptr || g_curUser == nullptr) return;
  // The loop works on a copy of each record, so add_bill_record gets a pointer it may write
  // through while the start data stays unchanged. A refused bill does not stop the ones after it.
  for (BillRecord bill : init->default_entity.vec_demo_br) ShowResultBox(this, g_curUser->add_bill_record(&bill));
}

// The start data name the tutorial relative to the program folder, which is
// the working folder.
void CDlgPopTryDemo::OpenTutorial() {
  const ZelInitRoot* init = InitRoot();
  if (init == nullptr || init->doc_3_minute_tutorial.empty()) return;
  (void)OpenForUser(this, DocumentTarget(init->doc_3_minute_tutorial));  // a failure was shown
}

void AddDlgPopTryDemo() {
  ui::UiForm form{kFormId, "Bax记账簿，第一次使用", 384, 72};
  // The link is a static text: SS_NOTIFY makes it report the STN_CLICKED that OnCommand waits for.
  // It has no WS_TABSTOP, so the Tab key stops at the two buttons.
  form.items = {
      {kBtnRegister, ui::UiItemKind::kButton, "创建用户", {8, 8, 188, 32}, kTab},
      {kBtnTryDemo, ui::UiItemKind::kButton, "体验Demo", {196, 8, 376, 32}, kTab},
      {kLinkTutorial,
       ui::UiItemKind::kStatic,
       "【3分钟教程】-- 先看看是否满足我的需求吧 ?",
       {8, 44, 376, 64},
       ui::WS_VISIBLE | ui::SS_NOTIFY},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(62, [] { return new CDlgPopTryDemo(nullptr); });
}
