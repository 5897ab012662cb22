// CZELUser: the calls that work on the object's state directly, each
// handed to CZELUserImpl, the only kind of user object there is.

#include "biz_fa_src/user/object/zel_user_impl.h"

namespace {

CZELUserImpl& Impl(CZELUser* user) { return *static_cast<CZELUserImpl*>(user); }
const CZELUserImpl& Impl(const CZELUser* user) { return *static_cast<const CZELUserImpl*>(user); }

}  // namespace

bool CZELUser::IsKindHidden(int32_t kind) const { return Impl(this).IsKindHidden(kind); }

bool CZELUser::LastAddRefusalTold() const { return Impl(this).LastAddRefusalTold(); }

void CZELUser::RefreshBillRecordViews() { Impl(this).RefreshBillRecordViews(); }

void CZELUser::FillBillRecordLists(VEC_BillRecord* const* items, int32_t count) {
  Impl(this).FillBillRecordLists(items, count);
}

void CZELUser::RefreshSingleAccountPages() { Impl(this).RefreshSingleAccountPages(); }
void CZELUser::RefreshSinglePersonPages() { Impl(this).RefreshSinglePersonPages(); }
void CZELUser::RefreshSingleBillTypePages() { Impl(this).RefreshSingleBillTypePages(); }
void CZELUser::RefreshSingleProjectPages() { Impl(this).RefreshSingleProjectPages(); }
