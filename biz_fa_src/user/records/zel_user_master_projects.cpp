// CZELUser: the project tree of the open bill book.

#include <string>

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
#include "biz_fa_src/user/records/zel_user_master_loop.h"
#include "biz_fa_src/user/records/zel_user_master_refs.h"
#include "biz_fa_src/user/records/zel_user_refusal_texts.h"

using base::CopyToField;

int32_t CZELUser::add_project(ProjectInfo* r) {
  return CallChanging(kUserAddProject, BizFrame<UserRecordArgs<ProjectInfo>>(r));
}
int32_t CZELUser::update_project(ProjectInfo* r) {
  return CallChanging(kUserUpdateProject, BizFrame<UserRecordArgs<ProjectInfo>>(r));
}
int32_t CZELUser::delete_project(int32_t id) { return CallChanging(kUserDeleteProject, BizFrame<UserIdArgs>(id)); }
int32_t CZELUser::shift_project(int32_t id, int16_t offset) {
  return CallChanging(kUserShiftProject, BizFrame<UserShiftArgs>(id, offset));
}

namespace {

// A null parent means the top level, which takes any project; only an existing parent can carry
// the flag.
bool TakesNoChild(const TB_Project* parent) {
  return parent != nullptr && (parent->entity_flag & FLAG_NONE_CHILD) != 0;
}

// Equal ends are valid, so a view with both times at 0 passes; only an end before the start is
// refused.
bool ValidSpan(const ProjectInfo& view) { return view.t_valid_to >= view.t_valid_from; }

// An unknown id gives an empty string. The result is used for message texts only, so a missing
// book does not stop the check that asks for its name.
std::string BookNameOf(const CTBBillBook& books, int32_t id) {
  const TB_BillBook* book = books.FindById(id);
  return book != nullptr ? base::FieldText(book->name) : std::string();
}

// Copies the fields a project view changes into `project`.
void TakeView(const ProjectInfo& view, const TB_Project* parent, int32_t bill_book, TB_Project* project) {
  // The parent is stored by id, with 0 for the top level. The project's own id, stamps and flags
  // are not touched, which lets one helper serve both a zeroed new project and a copy of a stored
  // one.
  project->parent_id = parent != nullptr ? parent->id : 0;
  project->bill_book = bill_book;
  CopyToField(project->name, view.name);
  CopyToField(project->image, view.image);
  CopyToField(project->comment, view.comment);
  project->color = view.color;
  project->t_valid_from = view.t_valid_from;
  project->t_valid_to = view.t_valid_to;
}

}  // namespace

// The parent is looked up in the open bill book; no name means none.
const TB_Project* CZELUserImpl::ParentProject(const char (&name)[32]) const {
  // The parameter is a reference to an array of exactly 32 characters, so a view field of another
  // width does not compile here.
  return name[0] == '\0' ? nullptr : projects_.FindByName(open_book_.id, name);
}

int32_t CZELUserImpl::add_project_act(BizFAArgs* args) {
  ProjectInfo* view = static_cast<UserRecordArgs<ProjectInfo>*>(args)->record;
  if (!MayChange(kRightKindProject, RIGHT_ADD)) return Conclude(kBizResultRefused);
  if (view == nullptr || !base::TrimFieldBlanks(view->name) || !ValidSpan(*view)) return Conclude(kTableBadParam);
  const TB_Project* parent = ParentProject(view->parent_project);
  if (TakesNoChild(parent)) return Conclude(kTableNoChild);
  // The book is taken from the view and need not be the open one, while the parent was looked up
  // in the open book. CheckProjectBook below catches a pair that does not match.
  const int32_t bill_book = bill_books_.GetIdByName(view->bill_book);
  if (bill_book == 0) return Conclude(kTableBadParam);
  TB_Project project{};
  TakeView(*view, parent, bill_book, &project);
  std::string reason;
  // The 0 for from_book marks a project not stored yet: only the parent's book is compared, and no
  // uses are counted.
  if (const int32_t code = CheckProjectBook(project, parent, 0, &reason); code != kBizResultOk) {
    return ConcludeWithReason(code, reason);
  }
  project.t_create = project.t_last_modify = base::LocalNow();
  project.create_by = project.last_modify_by = cur_user_.id;
  const int code = projects_.Add(&project, LargestIdNamed(kRefProject));
  if (code != 0) return ConcludeNamed(code, "项目", project.name);
  view->id = project.id;
  return Conclude(kBizResultOk);
}

int32_t CZELUserImpl::update_project_act(BizFAArgs* args) {
  ProjectInfo* view = static_cast<UserRecordArgs<ProjectInfo>*>(args)->record;
  if (!MayChange(kRightKindProject, RIGHT_MODIFY)) return Conclude(kBizResultRefused);
  if (view == nullptr || !base::TrimFieldBlanks(view->name) || view->id <= 0) return Conclude(kTableBadParam);
  const TB_Project* stored = projects_.FindById(view->id);
  if (stored == nullptr || !ValidSpan(*view)) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_UPDATE) != 0) return Conclude(kTableForbidden);
  // Only the open book's projects are changed (and moved from it): a form
  // still showing a project of the book open before would pull it in.
  if (stored->bill_book != open_book_.id) {
    return ConcludeWithReason(kBizResultBadRelation,
                              ProjectNotOfOpenBookText(base::FieldText(stored->name).c_str(),
                                                       BookNameOf(bill_books_, stored->bill_book).c_str(),
                                                       base::FieldText(open_book_.name).c_str()));
  }
  const TB_Project* parent = ParentProject(view->parent_project);
  if (TakesNoChild(parent)) return Conclude(kTableNoChild);
  // A project without a bill book would belong to no book at all.
  const int32_t bill_book = bill_books_.GetIdByName(view->bill_book);
  if (bill_book == 0) return Conclude(kTableBadParam);
  // Names are unique in the book the project goes to.
  const TB_Project* named = projects_.FindByName(bill_book, view->name);
  // Finding the project itself is no clash: saving project 5 under its unchanged name finds id 5
  // and goes on. Only another id with that name is refused.
  if (named != nullptr && named->id != view->id) return ConcludeNamed(kTableNameTaken, "项目", named->name);
  TB_Project project = *stored;
  TakeView(*view, parent, bill_book, &project);
  std::string reason;
  // A parent found in the open book rules out a move. Going from open book 1 to book 2, the
  // parent's row has book 1 and the project now has 2, so the answer is kBizResultBadRelation.
  if (const int32_t code = CheckProjectBook(project, parent, stored->bill_book, &reason); code != kBizResultOk) {
    return ConcludeWithReason(code, reason);
  }
  // The walk reads the stored parents, while the new link comes in as project.parent_id. With 3
  // stored under 5, putting 5 under 3 starts with 5 met, adds 3, then reaches 5 again: a loop. A
  // parent id that is not in the table counts as 0 and ends the walk.
  const bool loop = ClosesTreeLoop(project.id, project.parent_id, [this](int32_t id) {
    const TB_Project* at = projects_.FindById(id);
    return at != nullptr ? at->parent_id : 0;
  });
  if (loop) {
    // parent cannot be null here: without one parent_id is 0, the walk ends at once, and no loop
    // is reported.
    const std::string below = base::FieldText(parent->name);
    // A project chosen as its own parent passes nullptr instead of a name, which sets that case
    // apart from a loop through a sub-project.
    return ConcludeWithReason(kTableTreeLoop,
                              TreeLoopText("项目", base::FieldText(project.name).c_str(),
                                           parent->id == project.id ? nullptr : below.c_str(), "父项目"));
  }
  project.t_last_modify = base::LocalNow();
  project.last_modify_by = cur_user_.id;
  const int code = projects_.Modify(project);
  return ConcludeNamed(code, "项目", project.name);
}

// A project is of one bill book with its parent and, once stored, with its
// sub-projects and the bills and rules that name it: the next load raises a
// project whose parent is of another book to the top of its own, and a
// bill is recorded only under a project of its book.
int32_t CZELUserImpl::CheckProjectBook(const TB_Project& project, const TB_Project* parent, int32_t from_book,
                                       std::string* reason) {
  // During an update the project passed in already has the new values, so name and book are those
  // it would get, while from_book is the book it still belongs to.
  const std::string name = base::FieldText(project.name);
  const std::string book = BookNameOf(bill_books_, project.bill_book);
  if (parent != nullptr && parent->bill_book != project.bill_book) {
    *reason = ParentInOtherBookText(name.c_str(), book.c_str(), base::FieldText(parent->name).c_str(),
                                    BookNameOf(bill_books_, parent->bill_book).c_str());
    return kBizResultBadRelation;
  }
  // Without a move there is nothing to check further. Returning here also spares an ordinary edit
  // the reading of all bills in CountUses.
  if (from_book == 0 || from_book == project.bill_book) return kBizResultOk;
  // Sub-projects, bills and rules would stay behind in the old book, so only a project that
  // nothing names may move. One sub-project gives children = 1 and is enough to be counted.
  const RecordUses uses = CountUses(kRefProject, project.id);
  if (!uses.Any()) return kBizResultOk;
  *reason = ProjectMoveInUseText(name.c_str(), BookNameOf(bill_books_, from_book).c_str(), book.c_str(), uses);
  return kTableInUse;
}

int32_t CZELUserImpl::delete_project_act(BizFAArgs* args) {
  const int32_t id = static_cast<UserIdArgs*>(args)->id;
  if (!MayChange(kRightKindProject, RIGHT_DELETE)) return Conclude(kBizResultRefused);
  if (const TB_Project* project = projects_.FindById(id); project != nullptr) {
    const std::string name = base::FieldText(project->name);
    // Sub-projects count as uses, so a branch is deleted from its lowest projects upwards; nothing
    // is removed along with its parent here.
    const RecordUses uses = CountUses(kRefProject, id);
    if (uses.Any()) return ConcludeWithReason(kTableInUse, DeleteInUseText("项目", name.c_str(), uses));
  }
  const int code = projects_.Delete(open_book_.id, id);
  return Conclude(code);
}

int32_t CZELUserImpl::shift_project_act(BizFAArgs* args) {
  const auto* shift = static_cast<UserShiftArgs*>(args);
  if (!MayChange(kRightKindProject, RIGHT_MODIFY)) return Conclude(kBizResultRefused);
  // The id and offset are passed on as given: an unknown id or an offset past the ends is for the
  // table to judge, and its code is the result.
  const int code = projects_.Shift(shift->id, shift->offset);
  return Conclude(code);
}
