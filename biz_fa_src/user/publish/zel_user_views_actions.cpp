// CZELUser: the publishing steps of its chains. Each writes its lists into
// the GUI data pool in a batch of its own, then names the next step by the
// state the chain is entering. A kind of data the user's profile may not
// view is published as an empty list.

#include <vector>

#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rights.h"
#include "biz_fa_src/user/publish/zel_user_publish.h"

namespace {

// Every record of `records` converted by `fill` into a view made fresh.
template <class View, class Record, class Fill>
std::vector<View> ViewsOf(const std::vector<Record>& records, Fill fill) {
  std::vector<View> views(records.size());
  for (size_t i = 0; i < records.size(); ++i) fill(records[i], &views[i]);
  return views;
}

}  // namespace

int32_t CZELUserImpl::uu_open_bill_book(BizFAArgs* /*args*/) {
  PublishBillBookOpen(open_book_.name);
  return kUserUuAccPerson;
}

int32_t CZELUserImpl::uu_close_bill_book(BizFAArgs* /*args*/) {
  PublishBillBookClosed();
  return 0;
}

int32_t CZELUserImpl::uu_company(BizFAArgs* /*args*/) {
  std::vector<TB_Company> all;
  if (companies_.GetAll(all) > 0) {
    // Written over the item as it is, field by field.
    PublishItem<CompanyInfo>("CompanyInfo",
                             [&all](CompanyInfo* item) { CBRDataProvider().FillCompanyInfo(all[0], item); });
  }
  return kUserUuUser;
}

int32_t CZELUserImpl::uu_user(BizFAArgs* /*args*/) {
  std::vector<TB_User> all;
  users_.GetAll(all);
  const CBRDataProvider provider;
  auto views = ViewsOf<UserInfo>(all, [&](const TB_User& r, UserInfo* v) { provider.FillUserInfo(r, v); });
  PublishItem<VEC_UserInfo>("VEC_UserInfo", [&views](VEC_UserInfo* item) { item->vec_user_info = std::move(views); });
  return NextOfPublishing(kUserUuUser);
}

int32_t CZELUserImpl::uu_acc_person(BizFAArgs* /*args*/) {
  std::vector<TB_AccPerson> all;
  persons_.GetAll(all);
  if (IsKindHidden(kRightKindPerson)) all.clear();
  const CBRDataProvider provider;
  auto views = ViewsOf<AccPerson>(all, [&](const TB_AccPerson& r, AccPerson* v) { provider.FillAccPerson(r, v); });
  PublishItem<VEC_AccPerson>("VEC_AccPerson",
                             [&views](VEC_AccPerson* item) { item->vec_acc_person = std::move(views); });
  return NextOfPublishing(kUserUuAccPerson);
}

int32_t CZELUserImpl::uu_accounting_acc(BizFAArgs* /*args*/) {
  PublishAccountViews();
  return NextOfPublishing(kUserUuAccountingAcc);
}

void CZELUserImpl::PublishAccountViews() {
  std::vector<TB_AccountingAccount> all;
  accounts_.GetAll(all);
  if (IsKindHidden(kRightKindAccount)) all.clear();
  const CBRDataProvider provider;
  const auto views = ViewsOf<AccountingAccount>(
      all, [&](const TB_AccountingAccount& r, AccountingAccount* v) { provider.FillAccountingAccount(r, v); });
  PublishEveryItem<VEC_AccountingAccount>([&views](VEC_AccountingAccount* item) { item->vec_acc = views; });
}

int32_t CZELUserImpl::uu_bill_book(BizFAArgs* /*args*/) {
  std::vector<TB_BillBook> all;
  bill_books_.GetAll(all);
  if (IsKindHidden(kRightKindBillBook)) all.clear();
  const CBRDataProvider provider;
  auto views = ViewsOf<BillBook>(all, [&](const TB_BillBook& r, BillBook* v) { provider.FillBillBook(r, v); });
  PublishItem<VEC_BillBook>("VEC_BillBook", [&views](VEC_BillBook* item) { item->vec_bill_book = std::move(views); });
  return NextOfPublishing(kUserUuBillBook);
}

// Every category list gets both trees, whatever the list's own bt_type.
int32_t CZELUserImpl::uu_bill_type(BizFAArgs* /*args*/) {
  std::vector<TB_BillType> all;
  bill_types_.GetAll(all);
  if (IsKindHidden(kRightKindBillType)) all.clear();
  const CBRDataProvider provider;
  const auto views = ViewsOf<BillType>(all, [&](const TB_BillType& r, BillType* v) { provider.FillBillType(r, v); });
  PublishEveryItem<VEC_BillType>([&views](VEC_BillType* item) { item->vec_bill_type = views; });
  PublishEveryItem<ComboBillType>([&views](ComboBillType* item) { item->vec_bill_type = views; });
  return NextOfPublishing(kUserUuBillType);
}

// With no bill book open (id 0) the list is empty.
int32_t CZELUserImpl::uu_project(BizFAArgs* /*args*/) {
  std::vector<TB_Project> mine;
  if (open_book_.id != 0 && !IsKindHidden(kRightKindProject)) projects_.GetByBillBook(open_book_.id, mine);
  const CBRDataProvider provider;
  auto views = ViewsOf<ProjectInfo>(mine, [&](const TB_Project& r, ProjectInfo* v) { provider.FillProjectInfo(r, v); });
  PublishItem<VEC_ProjectInfo>("VEC_ProjectInfo",
                               [&views](VEC_ProjectInfo* item) { item->vec_project = std::move(views); });
  return NextOfPublishing(kUserUuProject);
}

int32_t CZELUserImpl::uu_bill_record(BizFAArgs* /*args*/) {
  PublishBillRecordViews();
  return NextOfPublishing(kUserUuBillRecord);
}

void CZELUserImpl::PublishBillRecordViews() {
  RefreshBillRecordViews();
  RefreshSingleAccountPages();
  RefreshSinglePersonPages();
  RefreshSingleBillTypePages();
  RefreshSingleProjectPages();
}

int32_t CZELUserImpl::uu_br_template(BizFAArgs* /*args*/) {
  std::vector<TB_BRTemplate> mine;
  templates_.GetByUser(cur_user_.id, mine);
  PublishTemplates(mine);
  return NextOfPublishing(kUserUuBrTemplate);
}

int32_t CZELUserImpl::uu_br_automation(BizFAArgs* /*args*/) {
  PublishRuleViews();
  return NextOfPublishing(kUserUuBrAutomation);
}

void CZELUserImpl::PublishRuleViews() {
  std::vector<TB_BRAutomation> rules;
  rules_.GetByBillBook(open_book_.id, &rules);
  const CBRDataProvider provider;
  const auto views =
      ViewsOf<BRAutomation>(rules, [&](const TB_BRAutomation& r, BRAutomation* v) { provider.FillRuleView(r, v); });
  PublishEveryItem<VEC_BRAutomation>([&views](VEC_BRAutomation* item) { item->vec_bra = views; });
}
