// CZELUser: bill books (create, open, close).

#include <cstdio>

#include "base/text/blank_trim.h"
#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "biz_fa_src/runtime/result_text_table.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/user/object/user_error_log.h"
#include "biz_fa_src/user/object/zel_user_args.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rights.h"
#include "biz_fa_src/user/records/zel_user_master_refs.h"

using base::CopyToField;

int32_t CZELUserImpl::create_bill_book_act(BizFAArgs* args) {
  BillBook* view = static_cast<UserRecordArgs<BillBook>*>(args)->record;
  if (!MayChange(kRightKindBillBook, RIGHT_ADD)) return Conclude(kBizResultRefused);
  if (view == nullptr || !base::TrimFieldBlanks(view->name)) return Conclude(kTableBadParam);
  if (bill_books_.FindByName(view->name) != nullptr) {
    return ConcludeNamed(kTableNameTaken, "账本", base::FieldText(view->name).c_str());
  }
  // The project table is loaded when a book opens; before that the first
  // project would get a taken id and no file to be saved in.
  if (open_book_.id == 0 && !projects_.Open(paths_.GetProjectFile())) {
    TellTableNotLoaded(paths_.GetProjectFile(), "账本没有建立", "bill book not created");
    return Conclude(kTableFileError);
  }
  const int32_t now = base::LocalNow();
  TB_BillBook book{};
  CopyToField(book.name, view->name);
  CopyToField(book.comment, view->comment);
  book.color = view->color;
  book.t_create = book.t_last_modify = now;
  book.create_by = book.last_modify_by = cur_user_.id;
  const int code = bill_books_.Add(&book, LargestIdNamed(kRefBillBook));
  if (code != 0) return ConcludeNamed(code, "账本", book.name);
  view->id = book.id;
  const ZelInitRoot* init = g_sysContext != nullptr ? g_sysContext->init_root : nullptr;
  TB_Project first = init != nullptr ? init->default_entity.def_prj : TB_Project();
  first.id = 0;
  first.bill_book = book.id;
  first.t_create = first.t_last_modify = now;
  first.create_by = first.last_modify_by = cur_user_.id;
  (void)projects_.Add(&first, LargestIdNamed(kRefProject));  // a failed first project does not undo the book
  return Conclude(kBizResultOk);
}

int32_t CZELUserImpl::open_bill_book_act(BizFAArgs* args) {
  const char* name = static_cast<UserNameArgs*>(args)->name;
  const TB_BillBook* book = bill_books_.FindByName(name);
  if (book == nullptr) return Conclude(kTableBadParam);
  open_book_ = *book;
  return Conclude(kBizResultOk);
}

// A failure leaves no bill book open.
int32_t CZELUserImpl::load_cur_bb_data(BizFAArgs* /*args*/) {
  shown_bills_.Clear();  // project names are looked up in the open book
  if (!projects_.Open(paths_.GetProjectFile())) {
    open_book_ = TB_BillBook();
    TellTableNotLoaded(paths_.GetProjectFile(), "账本没有打开", "bill book not opened");
    return Conclude(kTableFileError);
  }
  std::vector<TB_Project> book_projects;
  projects_.GetByBillBook(open_book_.id, book_projects);
  std::vector<int32_t> ids;
  for (const TB_Project& project : book_projects) ids.push_back(project.id);
  if (!bill_records_.Open(paths_.GetBillRecordFile(), &ids)) {
    open_book_ = TB_BillBook();
    return Conclude(kTableFileError);
  }
  // Rules are optional: a missing file leaves the book without rules, and a
  // damaged one runs none and takes no changes.
  OpenRules(false);
  return Conclude(kBizResultOk);
}

// The chain has no result step: closing always succeeds.
int32_t CZELUserImpl::close_bill_book_act(BizFAArgs* /*args*/) {
  SetLastResult(kBizResultOk);
  open_book_ = TB_BillBook();
  return kUserCleanCurBbData;
}

int32_t CZELUserImpl::clean_cur_bb_data(BizFAArgs* /*args*/) {
  shown_bills_.Clear();
  open_book_ = TB_BillBook();
  bill_records_.Close();
  return kUserUuCloseBillBook;
}

// Records the due bills of every rule of the open book. A rule that cannot
// record (its data are gone, or its category is of the other kind) records
// nothing and the opening goes on; the error log names the rule and the
// reason, as a run by hand would say it. The book's lists were published
// before: the bills recorded here, and the balances they moved, are
// published now, so the book opens with them in every list.
int32_t CZELUserImpl::execute_bra_of_bill_book(BizFAArgs* /*args*/) {
  std::vector<TB_BRAutomation> book_rules;
  rules_.GetByBillBook(open_book_.id, &book_rules);
  // A profile that may not add bills records none through a rule either.
  if (!MayChange(kRightKindBillRecord, RIGHT_ADD)) return 0;
  bool recorded = false;
  for (const TB_BRAutomation& rule : book_rules) {
    extend_err_.clear();
    const int32_t code = ExecuteRule(rule);
    if (code != 0) {
      LogUserError(root_, "rule recorded nothing at the book's opening: %s (%d %s%s%s)",
                   base::FieldText(rule.name).c_str(), code, CResultTextTable::Get().Lookup(code),
                   extend_err_.empty() ? "" : ": ", extend_err_.c_str());
    }
    recorded = recorded || rules_.GetLastRunCount(rule.id) > 0;
  }
  // The opening itself went through: no rule's reason is left for a box.
  extend_err_.clear();
  if (recorded) {
    PublishBillRecordViews();
    PublishAccountViews();
  }
  return 0;
}
