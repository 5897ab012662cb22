// CZELUser: the data profile's rights on the changing operations and the
// kinds of data it hides.

#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rights.h"

bool CZELUserImpl::MayChange(int32_t kind, int32_t right) const {
  return ProfileAllows(profiles_.FindById(cur_user_.data_profile), kind, right);
}

bool CZELUserImpl::IsKindHidden(int32_t kind) const {
  return kind >= 0 && kind < kRightKindCount && (hidden_kinds_ & (1u << kind)) != 0;
}

namespace {

// The kind of data a get_ptr_* method hands out; -1 for the others.
int32_t KindOfGetter(int32_t method) {
  switch (method) {
    case kUserGetPtrAccPerson: return kRightKindPerson;
    case kUserGetPtrAccountingAc: return kRightKindAccount;
    case kUserGetPtrBillType: return kRightKindBillType;
    case kUserGetPtrProject: return kRightKindProject;
    case kUserGetPtrBillRecord: return kRightKindBillRecord;
    default: return -1;
  }
}

}  // namespace

int32_t CZELUserImpl::get_visible_table_act(BizFAArgs* args) {
  const int32_t method = runner_.GetInvoker(nullptr);
  args->result = IsKindHidden(KindOfGetter(method)) ? 0 : reinterpret_cast<intptr_t>(TableOfMethod(method));
  return 0;
}

void CZELUserImpl::HideKindsWithoutViewRight() {
  hidden_kinds_ = HiddenKindsOf(profiles_.FindById(cur_user_.data_profile));
}
