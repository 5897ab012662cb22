// CZELUser: the calls that work on the object's state directly, each
// handed to CZELUserImpl, the only kind of user object there is.

#include "biz_fa_src/user/object/zel_user_impl.h"

namespace {

CZELUserImpl& Impl(CZELUser* user) { return *static_cast<CZELUserImpl*>(user); }
const CZELUserImpl& Impl(const CZELUser* user) { return *static_cast<const CZELUserImpl*>(user); }

}  // namespace

bool CZELUser::IsKindHidden(int32_t kind) const { return Impl(this).IsKindHidden(kind); }

void CZELUser::RefreshBillRecordViews() { Impl(this).RefreshBillRecordViews(); }

void CZELUser::FillBillRecordLists(VEC_BillRecord* const* items, int32_t count) {
  Impl(this).FillBillRecordLists(items, count);
}

void CZELUser::FillBillRecordLists(VEC_BillRecord* const* items, int32_t count, const CBRDataProviderBase& provider) {
  Impl(this).FillBillRecordLists(items, count, provider);
}

void CZELUser::RefreshSingleAccountPages() { Impl(this).RefreshSingleAccountPages(); }
void CZELUser::RefreshSinglePersonPages() { Impl(this).RefreshSinglePersonPages(); }
void CZELUser::RefreshSingleBillTypePages() { Impl(this).RefreshSingleBillTypePages(); }
void CZELUser::RefreshSingleProjectPages() { Impl(this).RefreshSingleProjectPages(); }

bool CZELUser::AppendToJournal(int operation, const MdClassDef* type, const void* record) {
  return Impl(this).AppendToJournal(operation, type, record);
}

int32_t CZELUser::LostJournalLines() const { return Impl(this).LostJournalLines(); }
