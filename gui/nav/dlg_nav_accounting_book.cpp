// Switching the bill book from the accounting panel's combo.

#include <cstdio>
#include <memory>
#include <string>

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/zel_gui_dis_func/pages/bill_book_switch.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kAddBillBookDialog = 54;

std::string OpenBillBookName() {
  const TB_BillBook* book = g_curUser != nullptr ? g_curUser->get_openned_bill_book() : nullptr;
  return book != nullptr ? book->name : "";
}

}  // namespace

void CDlgNavAccounting::OnBillBookChanged() {
  const int chosen = m_ComboBillBook.GetCurSel();
  if (chosen < 0) return;
  if (chosen == m_ComboBillBook.GetCount() - 1) {
    // Opened by id, so without a parent window. Whatever it ends with, the
    // combo must not stay on "新增账本...": a book it opened is selected
    // already, as the open book.
    std::unique_ptr<CDlgBase> add_book(NewDialogById(kAddBillBookDialog));
    if (add_book != nullptr) add_book->DoModal();
    SelectOpenBillBook();
    return;
  }
  CZELUser* user = g_curUser;
  const std::string name = m_ComboBillBook.GetLBText(chosen);
  const std::string open = OpenBillBookName();
  if (user == nullptr || name == open) return;
  char question[256];
  std::snprintf(question, sizeof(question), "确认需要从账本: \"%s\", 跳转到账本: \"%s\" 吗?", open.c_str(),
                name.c_str());
  if (ui::UiMessageBox(this, question, "跳转账本确认", platform::MB_YESNO | platform::MB_ICONQUESTION) != ui::IDYES) {
    SelectOpenBillBook();
    return;
  }
  // A failed step shows its text; the book opened last is stored only
  // after a successful open.
  (void)SwitchToBillBook(*user, this, name.c_str());
}

void CDlgNavAccounting::SelectOpenBillBook() {
  m_ComboBillBook.SetCurSel(dis_func::FindComboItem(m_ComboBillBook, OpenBillBookName()));
}
