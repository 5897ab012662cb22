#include "gui/bills/dlg_pop_br_cnt.h"

#include <cstdint>
#include <limits>
#include <string>

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 503;
constexpr int kComboCount = 1194;
constexpr const char* kCounts[] = {"100", "200", "500", "1000", "2000", "5000"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

int32_t ParseCountText(const char* text) {
  if (text == nullptr) return 0;
  while (IsBlank(*text)) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  // One past the int32_t range is enough to know it saturates.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) return value >= kLimit ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(-value);
  return value >= kLimit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(value);
}

CDlgPopBRCnt::CDlgPopBRCnt(int32_t* count, ui::CUiWindow* parent) : CDlgBase(kFormId, parent), count_(count) {}

void CDlgPopBRCnt::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kComboCount, m_ComboCount); }

bool CDlgPopBRCnt::OnInitDialog() {
  CDlgBase::OnInitDialog();
  for (const char* count : kCounts) m_ComboCount.AddString(count);
  // The field starts empty: the prompt does not show the current count.
  m_ComboCount.SetCurSel(-1);
  m_ComboCount.SetWindowText("");
  return true;
}

void CDlgPopBRCnt::OnOK() {
  if (count_ != nullptr) *count_ = ParseCountText(m_ComboCount.GetWindowText().c_str());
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
