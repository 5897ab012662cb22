#include "gui/bills/dlg_pop_br_template.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/text/blank_trim.h"
#include "base/text/fixed_field.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "tables/rules/br_template.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kFormId = 502;
constexpr int kComboName = 1037;

}  // namespace

CDlgPopBRTemplate::CDlgPopBRTemplate(char* name, ui::CUiWindow* parent) : CDlgBase(kFormId, parent), name_(name) {}

void CDlgPopBRTemplate::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kComboName, m_ComboName); }

bool CDlgPopBRTemplate::OnInitDialog() {
  CDlgBase::OnInitDialog();
  // The template is stored under the name its record keeps.
  m_ComboName.LimitText(sizeof(TB_BRTemplate::name) - 1);
  if (g_curUser == nullptr) return true;
  const TB_User* user = g_curUser->get_personal_info();
  CBRTemplate* templates = g_curUser->get_ptr_br_template();
  if (user == nullptr || templates == nullptr) return true;
  std::vector<TB_BRTemplate> mine;
  templates->GetByUser(user->id, mine);
  for (const TB_BRTemplate& item : mine) m_ComboName.AddString(item.name);
  // The field starts empty, ready for a new name.
  m_ComboName.SetCurSel(-1);
  m_ComboName.SetWindowText("");
  return true;
}

// A template is chosen by its name, the blanks around it aside (as the user
// object stores it, so "午餐 " replaces 午餐): an empty one is refused and the
// prompt stays open.
void CDlgPopBRTemplate::OnOK() {
  const std::string name(base::TrimBlanks(base::CutGbk(m_ComboName.GetWindowText(), kNameBytes - 1)));
  if (name.empty()) {
    ui::UiMessageBox(this, "模板需要一个名字：请填写模板的名字，或选择一个已有的模板来替换它。", "", platform::MB_OK);
    return;
  }
  if (name_ != nullptr) std::memcpy(name_, name.c_str(), name.size() + 1);
  EndDialog(ui::IDOK);
}

void AddDlgPopBRTemplate() {
  ui::UiForm form{kFormId, "保存模板", 288, 68};
  form.items = {
      {-1, ui::UiItemKind::kStatic, "记账模板保存为:", {8, 12, 104, 28}},
      {kComboName,
       ui::UiItemKind::kComboBox,
       "",
       {108, 8, 280, 32},
       ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWN},
      {ui::IDOK,
       ui::UiItemKind::kButton,
       "保存",
       {208, 36, 280, 60},
       ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(29, [] { return new CDlgPopBRTemplate(nullptr, nullptr); });
}
