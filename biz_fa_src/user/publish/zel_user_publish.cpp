/*
 * Turns changes of login, open book and templates into edits of named pool items. Each function
 * hands PublishItem a lambda that sets only the fields concerned; it runs before the call returns,
 * so captured pointers and references need to live no longer.
 */
#include "biz_fa_src/user/publish/zel_user_publish.h"

#include <cstdio>

#include "base/text/fixed_field.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "md/accounting_dto.h"

CGuiDataPool* PublishingPool() { return CZELUser::GetDataPool(); }

void PublishLogin(const char* user_name) {
  PublishItem<LogContext>("LogContext", [user_name](LogContext* context) {
    context->b_is_login = true;
    base::CopyToField(context->cur_user, user_name);
  });
}

void PublishLogout() {
  PublishItem<LogContext>("LogContext", [](LogContext* context) { context->b_is_login = false; });
}

void PublishBillBookOpen(const char* book_name) {
  PublishItem<LogContext>("LogContext", [book_name](LogContext* context) {
    context->b_is_bill_book_open = true;
    base::CopyToField(context->cur_bill_book, book_name);
  });
}

void PublishBillBookClosed() {
  // Only the flag is cleared. The book's name stays in cur_bill_book, so a reader has to check the
  // flag first.
  PublishItem<LogContext>("LogContext", [](LogContext* context) { context->b_is_bill_book_open = false; });
}

void PublishTemplates(const std::vector<TB_BRTemplate>& templates) {
  PublishItem<VEC_BRTemplate>("VEC_BRTemplate",
                              [&templates](VEC_BRTemplate* item) { item->vec_br_template = templates; });
}
