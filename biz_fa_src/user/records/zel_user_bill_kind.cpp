// CZELUser: the kind every bill keeps. The bill-record table asks the gate
// below before every add and modify, whoever makes it (a bill by hand, a
// rule's run): an income category takes amounts above 0, an expense one the
// others. Loading the bill file asks nothing: a set keeps what it stored.

#include <utility>

#include "base/text/fixed_field.h"
#include "biz_fa_src/runtime/biz_fa_base.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/records/zel_user_refusal_texts.h"
#include "tables/xml_table/table_result.h"

int32_t CZELUserImpl::AdmitBill(void* context, const TB_BillRecord& bill) {
  auto* user = static_cast<CZELUserImpl*>(context);
  return user->AmountFitsCategory(bill.bill_type, bill.money) ? kTableOk : kBizResultBadRelation;
}

bool CZELUserImpl::AmountFitsCategory(int32_t category_id, double money) {
  const TB_BillType* category = bill_types_.FindById(category_id);
  if (category == nullptr) return false;
  if ((category->type == BT_TYPE_INCOME) == (money > 0)) return true;
  extend_err_ = AmountOfOtherKindText(base::FieldText(category->name).c_str(), category->type, money);
  return false;
}

int32_t CZELUserImpl::ConcludeWithReason(int32_t code, std::string reason) {
  extend_err_ = std::move(reason);
  return Conclude(code);
}
