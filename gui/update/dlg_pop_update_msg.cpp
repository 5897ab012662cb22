/*
 * Shows a copied update message in a form and turns the user's choice into the result of a modal
 * run. AddDlgPopUpdateMsg catalogues the form that the constructor names by number. DoDataExchange
 * ties the link member to its control, OnInitDialog fills the controls from the message, and
 * OnCommand ends the dialog.
 */
#include "gui/update/dlg_pop_update_msg.h"

#include <string>

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 524;
constexpr int kTextCurVer = 1290;
constexpr int kTextNewVer = 1291;
constexpr int kEditChangeLog = 1098;
constexpr int kLinkChangeLog = 1289;
constexpr int kBtnUpdate = 1288;
constexpr int kBtnLater = 1287;
constexpr ui::COLORREF kLinkBackground = ui::RGB(195, 218, 249);

}  // namespace

CDlgPopUpdateMsg::CDlgPopUpdateMsg(const UpdateMessage& message, ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), message_(message) {}

void CDlgPopUpdateMsg::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kLinkChangeLog, m_LinkChangeLog); }

bool CDlgPopUpdateMsg::OnInitDialog() {
  CDlgBase::OnInitDialog();
  GetDlgItem(kTextCurVer)->SetWindowText(message_.cur_ver.c_str());
  GetDlgItem(kTextNewVer)->SetWindowText(message_.new_ver.c_str());
  std::string log;
  // The entries are joined with nothing between them, so each must bring its own punctuation or
  // line break. No entries give an empty text.
  for (const std::string& entry : message_.change_log) log += entry;
  GetDlgItem(kEditChangeLog)->SetWindowText(log.c_str());
  m_LinkChangeLog.SetURL(message_.url_chg_log.c_str());
  m_LinkChangeLog.SetBkColor(kLinkBackground);
  m_LinkChangeLog.Invalidate();
  return true;
}

bool CDlgPopUpdateMsg::OnCommand(int id, int code) {
  // The two buttons have ids of their own, not IDOK and IDCANCEL, so they are translated here into
  // the results that callers compare with.
  if (id == kBtnUpdate) {
    EndDialog(ui::IDOK);
    return true;
  }
  if (id == kBtnLater) {
    EndDialog(ui::IDCANCEL);
    return true;
  }
  // Any other id keeps the handling of the base dialog.
  return CDlgBase::OnCommand(id, code);
}

void AddDlgPopUpdateMsg() {
  constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;
  ui::UiForm form{kFormId, "Bax记账簿 - 升级提示", 360, 292};
  // The fixed labels share the id -1 because no code looks them up; the two version fields and the
  // edit start empty and are filled in OnInitDialog.
  form.items = {
      {-1, ui::UiItemKind::kStatic, "当前版本：", {8, 8, 80, 24}},
      {kTextCurVer, ui::UiItemKind::kStatic, "", {84, 8, 352, 24}},
      {-1, ui::UiItemKind::kStatic, "就绪版本：", {8, 28, 80, 44}},
      {kTextNewVer, ui::UiItemKind::kStatic, "", {84, 28, 352, 44}},
      {-1, ui::UiItemKind::kStatic, "更新内容：", {8, 48, 80, 64}},
      {kEditChangeLog,
       ui::UiItemKind::kEdit,
       "",
       {8, 68, 352, 228},
       kTab | ui::ES_MULTILINE | ui::ES_READONLY | ui::ES_AUTOVSCROLL},
      {kLinkChangeLog, ui::UiItemKind::kStatic, "Bax记账簿 - Change Log", {8, 236, 352, 252}},
      {kBtnLater, ui::UiItemKind::kButton, "下次再说", {192, 260, 268, 284}, kTab},
      {kBtnUpdate, ui::UiItemKind::kButton, "执行更新", {276, 260, 352, 284}, kTab | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  // The number 63 has to agree with GetDlgId.
  RegisterDialogFactory(63, [] { return new CDlgPopUpdateMsg(UpdateMessage(), nullptr); });
}
