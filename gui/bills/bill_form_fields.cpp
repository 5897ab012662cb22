/*
 * Reads stored bills for the forms, matches picker texts to names, and remembers the time and
 * amount a form was given. Each Show call stores the value beside the text the control then holds;
 * the Read calls compare texts and parse only when they differ, or when the amount given was 0.
 */
#include "gui/bills/bill_form_fields.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/br_data_provider.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_date_time.h"

bool ReadStoredBill(int32_t id, BillRecord* shown) {
  const CBRDataProvider provider;
  const TB_BillRecord* stored = id != 0 ? provider.FindBillRecordById(id) : nullptr;
  if (stored == nullptr) return false;
  provider.FillBillRecord(*stored, shown);
  return true;
}

void SelectComboByName(ui::CUiComboBox& combo, const char* name) {
  combo.SetCurSel(dis_func::FindComboItem(combo, name));
}

std::string LastLabel(const std::string& text, const char* separator, size_t max_bytes) {
  std::string label = text;
  const size_t sep_len = std::strlen(separator);
  // Searching for an empty separator would match at the end of the text and leave an empty label,
  // so the whole text is kept instead. With "/", 生活/餐饮 gives 餐饮.
  if (sep_len > 0) {
    const size_t at = text.rfind(separator);
    if (at != std::string::npos) label = text.substr(at + sep_len);
  }
  return base::CutGbk(label, max_bytes);
}

void CShownBillValues::Show(ui::CUiDateTime& picker, ui::CUiWindow& amount, int32_t t_time, double money) {
  ShowTime(picker, t_time);
  ShowAmount(amount, money);
}

void CShownBillValues::ShowAmount(ui::CUiWindow& amount, double money) {
  CCtrlHelper::SetWindowDouble(amount, std::fabs(money), 2);
  amount_ = std::fabs(money);
  // Read back from the control, so the later comparison is with what it really holds. Given
  // -12.346 it shows 12.35, and ReadAmount returns 12.346 while that text stands.
  amount_text_ = amount.GetWindowText();
}

void CShownBillValues::ShowTime(ui::CUiDateTime& picker, int32_t t_time) {
  CCtrlHelper::SetDateTimeLocal(picker, t_time);
  t_time_ = t_time;
  time_text_ = picker.GetWindowText();
}

bool CShownBillValues::TimeChanged(const ui::CUiDateTime& picker) const { return picker.GetWindowText() != time_text_; }

int32_t CShownBillValues::ReadTime(const ui::CUiDateTime& picker) const {
  if (!TimeChanged(picker)) return t_time_;
  return CCtrlHelper::GetWindowTime(picker);
}

base::AmountText CShownBillValues::ReadAmount(const ui::CUiWindow& amount) const {
  const std::string text = amount.GetWindowText();
  // A remembered 0 is not taken as an answer: before the first ShowAmount the remembered text is
  // empty too, and an empty field would pass as a valid 0.
  if (text == amount_text_ && amount_ != 0) return {amount_, base::AmountFault::kNone};
  base::AmountText read = base::ReadAmountText(text, true);
  read.value = std::fabs(read.value);
  return read;
}
