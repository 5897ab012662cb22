/*
 * Writes login, bill book and template state into the GUI data pool. The four login and book calls
 * share one helper that opens a batch, fetches the LogContext item, applies a small change and
 * closes the batch. The templates follow the same steps on their own item. An item that cannot be
 * had is skipped, but the batch is still ended.
 */
#include "biz_fa_src/zel_user_publish.h"

#include <cstdio>

#include "biz_fa_src/gui_data_pool.h"
#include "biz_fa_src/zel_user.h"

namespace {

// Runs `change` on the pool's LogContext inside one batch.
template <class Change>
void ChangeLogContext(Change change) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  auto* context = static_cast<LogContext*>(pool->ModifyData(batch, MdClassOf<LogContext>(), "LogContext", nullptr));
  if (context != nullptr) change(context);
  pool->EndUpdate(batch);
}

}  // namespace

void PublishLogin(const char* user_name) {
  ChangeLogContext([user_name](LogContext* context) {
    context->b_is_login = true;
    // snprintf cuts a long name to fit and always ends it with a zero byte.
    std::snprintf(context->cur_user, sizeof(context->cur_user), "%s", user_name);
  });
}

void PublishLogout() {
  // Only the flag changes: cur_user keeps the last name, so readers must check b_is_login first.
  ChangeLogContext([](LogContext* context) { context->b_is_login = false; });
}

void PublishBillBookOpen(const char* book_name) {
  ChangeLogContext([book_name](LogContext* context) {
    context->b_is_bill_book_open = true;
    std::snprintf(context->cur_bill_book, sizeof(context->cur_bill_book), "%s", book_name);
  });
}

void PublishBillBookClosed() {
  ChangeLogContext([](LogContext* context) { context->b_is_bill_book_open = false; });
}

void PublishTemplates(const std::vector<TB_BRTemplate>& templates) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  auto* item =
      static_cast<VEC_BRTemplate*>(pool->ModifyData(batch, MdClassOf<VEC_BRTemplate>(), "VEC_BRTemplate", nullptr));
  // The whole list is replaced, so templates missing from the new one disappear.
  if (item != nullptr) item->vec_br_template = templates;
  pool->EndUpdate(batch);
}
