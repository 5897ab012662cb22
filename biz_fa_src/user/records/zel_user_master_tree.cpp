// CZELUser: the income and expense category trees.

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

// The public methods only pack their arguments into a frame and pass it with a call id to
// CallChanging; the work is in the matching _act methods below. Each of those casts the frame back
// without a check, so the argument type named here and the one in the cast must change together.
// The record travels as a pointer, which is how add_bill_type_act hands the new id back to the
// caller.
int32_t CZELUser::add_bill_type(BillType* r) {
  return CallChanging(kUserAddBillType, BizFrame<UserRecordArgs<BillType>>(r));
}
int32_t CZELUser::update_bill_type(BillType* r) {
  return CallChanging(kUserUpdateBillType, BizFrame<UserRecordArgs<BillType>>(r));
}
int32_t CZELUser::delete_bill_type(int32_t id) { return CallChanging(kUserDeleteBillType, BizFrame<UserIdArgs>(id)); }
int32_t CZELUser::shift_bill_type(int32_t id, int16_t offset) {
  return CallChanging(kUserShiftBillType, BizFrame<UserShiftArgs>(id, offset));
}

namespace {

// The category named `name`, or null for no name or an unknown one.
const TB_BillType* ParentCategory(const CTBBillType& table, const char (&name)[32]) {
  // Both null cases end as a top-level category, since TakeView turns a null parent into parent_id
  // 0.
  return name[0] == '\0' ? nullptr : table.FindByName(name);
}

// The flag is read on the parent, not on the category being placed. Without a parent there is
// nothing to forbid, so a top-level category passes.
bool TakesNoChild(const TB_BillType* parent) {
  return parent != nullptr && (parent->entity_flag & FLAG_NONE_CHILD) != 0;
}

// A tree holds one kind: a category under a parent of the other kind is
// left out of its kind's tree, its pickers and its statistics.
bool OfOtherKind(const TB_BillType* parent, const TB_BillType& category) {
  // Only income or not income is compared, so two different types that are both not income count
  // as one kind. A top-level category passes whatever its type.
  return parent != nullptr && (parent->type == BT_TYPE_INCOME) != (category.type == BT_TYPE_INCOME);
}

// Copies the fields a category view changes into `category`.
void TakeView(const BillType& view, const TB_BillType* parent, TB_BillType* category) {
  // 0 stands for no parent, and the loop check in update_bill_type_act reads it that way too. The
  // id, the flags and the creation stamps are not touched, so an update that starts from the
  // stored record keeps them.
  category->parent_id = parent != nullptr ? parent->id : 0;
  CopyToField(category->name, view.name);
  CopyToField(category->image, view.image);
  CopyToField(category->comment, view.comment);
  category->type = view.type;
  category->color = view.color;
}

}  // namespace

int32_t CZELUserImpl::add_bill_type_act(BizFAArgs* args) {
  BillType* view = static_cast<UserRecordArgs<BillType>*>(args)->record;
  if (!MayChange(kRightKindBillType, RIGHT_ADD)) return Conclude(kBizResultRefused);
  // The null test must stand first, because trimming reads and changes the caller's record.
  // TrimFieldBlanks works in place: "银行卡 " goes on as 银行卡, and a name of blanks alone is refused
  // here.
  if (view == nullptr || !base::TrimFieldBlanks(view->name)) return Conclude(kTableBadParam);
  const TB_BillType* parent = ParentCategory(bill_types_, view->parent_bill_type);
  if (TakesNoChild(parent)) return Conclude(kTableNoChild);
  // Zeroed, so whatever the view does not carry, such as entity_flag, starts at 0.
  TB_BillType category{};
  TakeView(*view, parent, &category);
  if (OfOtherKind(parent, category)) return RefuseParentOfOtherKind(*parent, category);
  category.t_create = category.t_last_modify = base::LocalNow();
  category.create_by = category.last_modify_by = cur_user_.id;
  // No name lookup is made here; a taken name comes back as the code of Add. The id is still 0
  // before this call and is read from the same record after it, hence the address.
  const int code = bill_types_.Add(&category, LargestIdNamed(kRefBillType));
  if (code != 0) return ConcludeNamed(code, "类别", category.name);
  view->id = category.id;
  return Conclude(kBizResultOk);
}

int32_t CZELUserImpl::update_bill_type_act(BizFAArgs* args) {
  BillType* view = static_cast<UserRecordArgs<BillType>*>(args)->record;
  if (!MayChange(kRightKindBillType, RIGHT_MODIFY)) return Conclude(kBizResultRefused);
  // The id is tested along with the name because 0 means no parent and can't name a stored
  // category.
  if (view == nullptr || !base::TrimFieldBlanks(view->name) || view->id <= 0) return Conclude(kTableBadParam);
  const TB_BillType* parent = ParentCategory(bill_types_, view->parent_bill_type);
  if (TakesNoChild(parent)) return Conclude(kTableNoChild);
  const TB_BillType* stored = bill_types_.FindById(view->id);
  if (stored == nullptr) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_UPDATE) != 0) return Conclude(kTableForbidden);
  // All checks run on this copy. The stored record stays as it was until Modify, so a refusal
  // needs no undoing, and stored->type still holds the old type for the comparison below.
  TB_BillType category = *stored;
  TakeView(*view, parent, &category);
  // The lookup may find the category itself when the name is unchanged, so only a hit with another
  // id is a clash. Renaming 餐饮 to 早餐 is refused if 早餐 is a second record.
  const TB_BillType* named = bill_types_.FindByName(category.name);
  if (named != nullptr && named->id != category.id) return ConcludeNamed(kTableNameTaken, "类别", category.name);
  // The lambda gives the stored parent of an id, and 0 for a top-level or unknown one. With 早餐
  // under 餐饮, moving 餐饮 under 早餐 leads from 早餐 back to 餐饮, a loop.
  const bool loop = ClosesTreeLoop(category.id, category.parent_id, [this](int32_t id) {
    const TB_BillType* at = bill_types_.FindById(id);
    return at != nullptr ? at->parent_id : 0;
  });
  if (loop) {
    // Held in a local so that the pointer from c_str() stays valid during the call below. A null
    // in its place selects the wording for a category made its own parent.
    const std::string below = base::FieldText(parent->name);
    return ConcludeWithReason(kTableTreeLoop,
                              TreeLoopText("类别", base::FieldText(category.name).c_str(),
                                           parent->id == category.id ? nullptr : below.c_str(), "父科目"));
  }
  // Such a link an older set holds is dropped at load; none is made anew.
  if (OfOtherKind(parent, category)) return RefuseParentOfOtherKind(*parent, category);
  // Uses are counted only when the type changes, so renaming or recolouring a category in use is
  // still allowed.
  if (category.type != stored->type) {
    // Its bills and rules would be of the other kind, its children under a
    // parent of the other kind.
    const RecordUses uses = CountUses(kRefBillType, category.id);
    if (uses.Any()) {
      return ConcludeWithReason(kBizResultBadRelation,
                                KindChangeInUseText(base::FieldText(stored->name).c_str(), category.type, uses));
    }
  }
  category.t_last_modify = base::LocalNow();
  category.last_modify_by = cur_user_.id;
  const int code = bill_types_.Modify(category);
  return ConcludeNamed(code, "类别", category.name);
}

int32_t CZELUserImpl::delete_bill_type_act(BizFAArgs* args) {
  const int32_t id = static_cast<UserIdArgs*>(args)->id;
  if (!MayChange(kRightKindBillType, RIGHT_DELETE)) return Conclude(kBizResultRefused);
  const TB_BillType* stored = bill_types_.FindById(id);
  if (stored == nullptr) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_DELETE) != 0) return Conclude(kTableForbidden);
  // Delete goes by name, and this copy keeps the name outside the table's own record while that
  // record is removed.
  const TB_BillType category = *stored;
  // Its bills would name no category; its children would name no parent.
  const RecordUses uses = CountUses(kRefBillType, id);
  if (uses.Any())
    return ConcludeWithReason(kTableInUse, DeleteInUseText("类别", base::FieldText(category.name).c_str(), uses));
  const int code = bill_types_.Delete(category.name);
  return Conclude(code);
}

// Shared by add and update, so both refuse with the same code and the same words. Neither has
// changed the table when it gets here.
int32_t CZELUserImpl::RefuseParentOfOtherKind(const TB_BillType& parent, const TB_BillType& category) {
  return ConcludeWithReason(kBizResultBadRelation,
                            ParentOfOtherKindText(base::FieldText(category.name).c_str(), category.type,
                                                  base::FieldText(parent.name).c_str()));
}

// Moving a category needs the right to modify, not one of its own. The id and the offset are not
// checked here; Shift judges them and its code is passed on.
int32_t CZELUserImpl::shift_bill_type_act(BizFAArgs* args) {
  const auto* shift = static_cast<UserShiftArgs*>(args);
  if (!MayChange(kRightKindBillType, RIGHT_MODIFY)) return Conclude(kBizResultRefused);
  const int code = bill_types_.Shift(shift->id, shift->offset);
  return Conclude(code);
}
