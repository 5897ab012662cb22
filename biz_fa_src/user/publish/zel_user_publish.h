#pragma once
// What the user object writes into the GUI data pool about the login, the
// open bill book (the item (LogContext, "LogContext")) and its lists, each
// change in a batch of its own. Without a pool (CZELUser::SetDataPool) nothing is
// written.

#include <string>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/pool/publish_acc_types.h"
#include "md/accounting_db_def.h"

// The pool the user object publishes to, or null.
CGuiDataPool* PublishingPool();

// Runs `write` (Type*) on the data of the item (Type, `name`), made when
// missing, inside one batch of its own.
template <class Type, class Write>
void PublishItem(const char* name, Write write) {
  CGuiDataPool* pool = PublishingPool();
  if (pool == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  auto* data = static_cast<Type*>(pool->ModifyData(batch, MdClassOf<Type>(), name, nullptr));
  if (data != nullptr) write(data);
  pool->EndUpdate(batch);
}

// Runs `write` (Type*) on the data of every existing item of Type, in key
// order, inside one batch of its own.
template <class Type, class Write>
void PublishEveryItem(Write write) {
  CGuiDataPool* pool = PublishingPool();
  if (pool == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  std::vector<void*> items;
  pool->ModifyDataOfType(batch, MdClassOf<Type>(), &items);
  for (void* data : items) {
    if (data != nullptr) write(static_cast<Type*>(data));
  }
  pool->EndUpdate(batch);
}

// Logged in as `user_name` (at most 31 bytes kept).
void PublishLogin(const char* user_name);
// Logged out.
void PublishLogout();
// Bill book `book_name` (at most 63 bytes kept) is open.
void PublishBillBookOpen(const char* book_name);
// No bill book is open.
void PublishBillBookClosed();
// The user's templates, as they are stored: (VEC_BRTemplate, "VEC_BRTemplate").
void PublishTemplates(const std::vector<TB_BRTemplate>& templates);
