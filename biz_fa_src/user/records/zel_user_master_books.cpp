// CZELUser: changing and deleting bill books.

#include "base/text/blank_trim.h"
#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "biz_fa_src/user/object/zel_user_args.h"
#include "biz_fa_src/user/object/zel_user_bill_args.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rights.h"

using base::CopyToField;

int32_t CZELUser::update_bill_book(BillBook* r) {
  return CallChanging(kUserUpdateBillBook, BizFrame<UserRecordArgs<BillBook>>(r));
}
int32_t CZELUser::delete_bill_book(int32_t id) { return CallChanging(kUserDeleteBillBook, BizFrame<UserIdArgs>(id)); }

int32_t CZELUserImpl::update_bill_book_act(BizFAArgs* args) {
  BillBook* view = static_cast<UserRecordArgs<BillBook>*>(args)->record;
  if (!MayChange(kRightKindBillBook, RIGHT_MODIFY)) return Conclude(kBizResultRefused);
  // The id must be positive because 0 stands for no book: open_book_ has id 0 while none is open.
  if (view == nullptr || !base::TrimFieldBlanks(view->name) || view->id <= 0) return Conclude(kTableBadParam);
  const TB_BillBook* stored = bill_books_.FindById(view->id);
  if (stored == nullptr) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_UPDATE) != 0) return Conclude(kTableForbidden);
  // The edit is made on a copy of the stored row, which carries over the creation data and flags
  // and leaves the row alone until Modify accepts the whole change.
  TB_BillBook book = *stored;
  CopyToField(book.name, view->name);
  CopyToField(book.comment, view->comment);
  book.color = view->color;
  book.t_last_modify = base::LocalNow();
  book.last_modify_by = cur_user_.id;
  const int code = bill_books_.Modify(book);  // 9 for a name another book has
  if (code != 0) return ConcludeNamed(code, "账本", book.name);
  // open_book_ is a copy taken at opening, not a pointer into the table, so it has to be refreshed
  // after a change. Otherwise messages that print open_book_.name would go on showing the old
  // name. This comes after the failure return, so a refused name never reaches it.
  if (open_book_.id == book.id) open_book_ = book;
  return Conclude(kBizResultOk);
}

// The open bill book, and a book that still has projects (and through them
// bills and rules), stay.
int32_t CZELUserImpl::delete_bill_book_act(BizFAArgs* args) {
  const int32_t id = static_cast<UserIdArgs*>(args)->id;
  if (!MayChange(kRightKindBillBook, RIGHT_DELETE)) return Conclude(kBizResultRefused);
  const TB_BillBook* stored = bill_books_.FindById(id);
  if (stored == nullptr) return Conclude(kTableNotFound);
  // The test for the open book comes first and short-circuits, so the project file is not read for
  // a book that is refused anyway.
  if (id == open_book_.id || BookHasProjects(id)) return Conclude(kTableInUse);
  // Delete takes the name, and stored points at the very row being removed. The copy keeps the
  // name valid for the whole call.
  const TB_BillBook book = *stored;
  const int code = bill_books_.Delete(book.name);
  return Conclude(code);
}

// The project table is loaded only while a bill book is open, so the file
// is asked too.
bool CZELUserImpl::BookHasProjects(int32_t book) {
  std::vector<int32_t> ids;
  if (projects_.GetIdsOfBillBook(book, ids) > 0) return true;
  // A separate local table reads the file, so projects_ is neither filled nor replaced just to
  // answer this question. It is gone again when the method returns.
  CTBProject stored(root_, nullptr);
  return stored.Open(paths_.GetProjectFile()) && stored.GetIdsOfBillBook(book, ids) > 0;
}
