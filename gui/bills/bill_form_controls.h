#pragma once
// The controls the bill entry page and the bill pop-up share (ids in
// bill_form_fields.h) and the moving of a bill's values into them and back:
// the book, the person, account, project and category pickers, the kind,
// the colour, the amount, the time and the memo.

#include <functional>
#include <string>

#include "gui/bills/bill_form_fields.h"
#include "gui/controls/combos/check_combo_box.h"
#include "gui/controls/combos/style_combo_box.h"
#include "gui/controls/palette/color_palette_button.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_edit.h"
#include "ui/controls/ui_static.h"

class CGuiDataPool;

namespace ui {
class CUiDdx;
}  // namespace ui

class CBillFormControls {
 public:
  CBillFormControls();

  void Bind(ui::CUiDdx& dx);
  // Once the controls exist: the memo takes what a bill keeps of it.
  void LimitTyping();
  // The pickers' pool items; `kind_item` holds the category picker's kind.
  void Subscribe(CGuiDataPool& pool, const char* kind_item);
  void Unsubscribe(CGuiDataPool& pool);

  // Shows `bill`: the open book's name, the colour (white for a new bill or
  // one without), the person, account and project pickers' choices, the
  // kind's radios, the time (unless `keep_time`: the time picker is left as
  // it is), the amount and the memo. The category picker is left to
  // SwitchKind, which the caller runs next with the bill's kind and
  // category.
  void Show(const BillRecord& bill, bool keep_time = false);
  // The form into `bill`'s shown fields (the rest of `bill` is left alone),
  // the project and the category cut to their last label. Answers what the
  // amount field holds; when that is no amount the money is 0.
  base::AmountText Read(BillRecord* bill) const;
  // The amount field read alone, as Read reads it.
  base::AmountText ReadAmount() const;
  // The project picker read alone, as Read reads it (its last label).
  std::string ReadProject() const;
  // Whether `read` (from Read or ReadAmount) may be stored: an amount, and
  // one other than 0 unless `zero_ok`. Otherwise a box owned by `owner` says
  // why ("金额不能为0" for 0) and the answer is false.
  bool AcceptAmount(ui::CUiWindow* owner, const base::AmountText& read, bool zero_ok) const;

  // Where a form keeps the category each kind showed last, so that
  // switching back restores it.
  struct KindMemory {
    std::function<std::string(bool income)> last;
    std::function<void(bool income, const std::string& category)> keep;
  };
  // Turns the category picker, filled from pool item `kind_item`, to the
  // income or the expense categories (unless it offers them already) and
  // shows a category of that kind in it: `wanted` (null: the picker's own
  // text) when it names one, else the kind's last one from `memory` when
  // that does, else none. With `wanted_of_any_kind` the picker shows
  // `wanted` as it is: a stored bill's own category, also one of the other
  // kind. A kind left hands its category, when the picker showed one of
  // it, to `memory`.
  void SwitchKind(const char* kind_item, bool income, const char* wanted, const KindMemory& memory,
                  bool wanted_of_any_kind = false);

  // Whether the person changed the time since the form was shown.
  bool TimeSetByPerson() const;
  // Shows `t_time` in the time picker as the time it was given.
  void ShowTime(int32_t t_time);

  ui::CUiStatic book;
  CStyleComboBox person;
  CStyleComboBox account;
  CCheckComboBox project;
  CCheckComboBox category;
  ui::CUiButton income;
  ui::CUiButton expense;
  CColorPaletteButton color;
  ui::CUiEdit money;
  ui::CUiDateTime time;
  ui::CUiEdit comment;

 private:
  CShownBillValues shown_;
};
