/*
 * Turns the text of an editable combo into a bounded count and writes it through the caller's
 * pointer. OnInitDialog fills the list, and OnOK passes the combo's text to ReadCountText, so a
 * picked entry and a typed one go through the same check. Only an accepted number closes the
 * dialog with IDOK.
 */
#include "gui/bills/dlg_pop_br_cnt.h"

#include <cstdint>
#include <string>

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kFormId = 503;
constexpr int kComboCount = 1194;
constexpr const char* kCounts[] = {"100", "200", "500", "1000", "2000", "5000"};

// Bytes of 0x80 and above, negative where char is signed, simply match nothing here; std::isspace
// would need them cast first.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::optional<int32_t> ReadCountText(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checking after each digit keeps value at 10000 or less before the next multiplication, so no
    // length of input can overflow it: "99999999999" stops at its fifth digit. Leading zeros cost
    // nothing, so "0005000" gives 5000.
    if (value > CDlgPopBRCnt::kMaxCount) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

CDlgPopBRCnt::CDlgPopBRCnt(int32_t* count, ui::CUiWindow* parent) : CDlgBase(kFormId, parent), count_(count) {}

void CDlgPopBRCnt::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kComboCount, m_ComboCount); }

bool CDlgPopBRCnt::OnInitDialog() {
  CDlgBase::OnInitDialog();
  for (const char* count : kCounts) m_ComboCount.AddString(count);
  // The field starts empty: the prompt does not show the current count.
  m_ComboCount.SetCurSel(-1);
  // An empty field reads as no count, so pressing 选择 straight away is refused instead of giving 0.
  m_ComboCount.SetWindowText("");
  return true;
}

void CDlgPopBRCnt::OnOK() {
  const std::optional<int32_t> count = ReadCountText(m_ComboCount.GetWindowText());
  if (!count) {
    ui::UiMessageBox(this, "显示的数量须是 0 ~ 10000 之间的整数：请重新填写或从列表中选择。", "", platform::MB_OK);
    return;
  }
  // The factory builds the dialog with a null pointer; an accepted number is then dropped, and the
  // dialog still ends with IDOK.
  if (count_ != nullptr) *count_ = *count;
  EndDialog(ui::IDOK);
}

void AddDlgPopBRCnt() {
  ui::UiForm form{kFormId, "请输入需要展示的数量...", 248, 68};
  form.items = {
      {-1, ui::UiItemKind::kStatic, "输入数量（0 ~ 10000):", {8, 12, 148, 28}},
      {kComboCount,
       ui::UiItemKind::kComboBox,
       "",
       {152, 8, 240, 32},
       ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWN},
      {ui::IDOK,
       ui::UiItemKind::kButton,
       "选择",
       {168, 36, 240, 60},
       ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(28, [] { return new CDlgPopBRCnt(nullptr, nullptr); });
}
