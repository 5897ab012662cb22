#pragma once
// What the bill entry page and the bill pop-up share in reading and filling
// their forms: picking a combo item by a record's name, cutting a picker's
// text to the last label, and keeping the time and the amount a form was
// given while the user leaves them untouched.

#include <cstdint>
#include <optional>
#include <string>

#include "base/text/amount_text.h"

// The control ids the bill entry page and the bill pop-up share.
namespace bill_form_ids {
enum : int {
  kTextBook = 1071,
  kComboPerson = 1033,
  kComboAccount = 1034,
  kComboProject = 1036,
  kComboBillType = 1035,
  kRadioIncome = 1042,
  kRadioExpense = 1043,
  kBtnColor = 1072,
  kEditMoney = 1038,
  kTime = 1039,
  kEditComment = 1005,
};
}  // namespace bill_form_ids

struct BillRecord;

namespace ui {
class CUiComboBox;
class CUiDateTime;
class CUiWindow;
}  // namespace ui

// Stored bill `id` as the lists show it into `shown`; false when it is gone
// (or `id` is 0). Read through the published tables: a form also follows
// the store while the user object publishes a change, when it takes no
// calls.
bool ReadStoredBill(int32_t id, BillRecord* shown);

// Selects the item equal to `name` byte for byte, else none: a name no
// item carries (a template's person deleted since) shows an empty picker,
// never another record whose name begins with it.
void SelectComboByName(ui::CUiComboBox& combo, const char* name);

// The part of `text` after the last `separator` (the whole text without
// one), cut to `max_bytes` on a whole GBK character.
std::string LastLabel(const std::string& text, const char* separator, size_t max_bytes);

// The time and amount a form showed last: as long as the picker and the
// amount edit still show the texts they were given, the given values come
// back whole (seconds and cents beyond the shown ones kept).
class CShownBillValues {
 public:
  // Shows `t_time` in `picker` and |money| with "%.2lf" in `amount`.
  void Show(ui::CUiDateTime& picker, ui::CUiWindow& amount, int32_t t_time, double money);
  // Shows `t_time` in `picker` alone, as the time given.
  void ShowTime(ui::CUiDateTime& picker, int32_t t_time);
  // Shows |money| with "%.2lf" in `amount` alone, as the amount given.
  void ShowAmount(ui::CUiWindow& amount, double money);
  // Whether the picker's text is no longer the one it was given.
  bool TimeChanged(const ui::CUiDateTime& picker) const;
  // The picker's time: the given one while its text is unchanged, else
  // the text read as a time.
  int32_t ReadTime(const ui::CUiDateTime& picker) const;
  // The amount's magnitude: the given one while the text is unchanged,
  // else the text read as an amount (a leading minus taken: the form's
  // kind gives the sign), or why it is none.
  base::AmountText ReadAmount(const ui::CUiWindow& amount) const;

 private:
  std::string time_text_;
  int32_t t_time_ = 0;
  std::string amount_text_;
  double amount_ = 0;
};
