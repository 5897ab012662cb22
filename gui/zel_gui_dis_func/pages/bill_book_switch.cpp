#include "gui/zel_gui_dis_func/pages/bill_book_switch.h"

#include <cstdio>

#include "base/text/fixed_field.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/zel_gui_dis_func/pages/user_call_result.h"

BillBook NewBillBookRecord(std::string_view name, std::string_view comment) {
  BillBook book{};
  base::CopyToField(book.name, name, kBillBookNameBytes);
  base::CopyToField(book.comment, comment, kBillBookCommentBytes);
  return book;
}

int32_t SwitchToBillBook(CZELUser& user, ui::CUiWindow* owner, const char* name) {
  int32_t result = user.is_bill_book_openned() ? user.close_bill_book() : 0;
  if (result == 0) result = user.open_bill_book(name);
  if (result != 0) {
    ShowUserCallResult(owner, result);
    return result;
  }
  // A name that did not open is never remembered: the next login would
  // look for a book that is not there.
  if (ZelUserCfg* settings = user.get_ptr_user_cfg()) {
    base::CopyToField(settings->bill_book_last_open, name, sizeof settings->bill_book_last_open - 1);
    user.save_user_cfg_global();
  }
  return 0;
}
