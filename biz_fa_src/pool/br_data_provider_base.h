#pragma once
// The conversions between table records (which name other records by id)
// and the views the windows show (which name them by text), written only
// in terms of the lookups of CBRDataLookup, so a derived class decides
// which tables answer. Each helper takes the source first and the
// destination last. A looked-up name is copied only when the lookup finds
// a record: a cleared view then keeps an empty name, a view that is not
// cleared keeps what the caller had there. Texts are cut to their field's
// width less one byte (a cut may split a two-byte character) and always
// end with a zero. No helper fails; the object holds no state.
//
// A bill view's `type` comes from its amount: 0 (income) above 0.001,
// else 1 (expense). Bills made by an automatic rule name the rule, not a
// user, as creator and modifier.

#include <cstdint>

#include "biz_fa_src/pool/br_data_lookup.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"

class CBRDataProviderBase : public CBRDataLookup {
 public:
  ~CBRDataProviderBase() override = default;

  // The bill `rule` would record at `t_time`, written over `out`'s fields
  // without clearing it: names of the rule's records, the rule named as
  // creator and modifier, id 0 and FLAG_BY_AUTOMATION.
  virtual void FillPlannedBill(const TB_BRAutomation& rule, int32_t t_time, BillRecord* out) const;
  // The rule's view, without clearing `out`: its fields, the names of the
  // records it refers to, and copies of its schedules and exclusions (not
  // its history).
  virtual void FillRuleView(const TB_BRAutomation& rule, BRAutomation* out) const;
  // The entry form from a template, without clearing `out`; the bill's
  // time becomes now.
  virtual void FillBillFromTemplate(const TB_BRTemplate& item, BillRecord* out) const;
  // The template's contents from the entry form; `out`'s id, user and name
  // stay the caller's.
  virtual void FillTemplateFromBill(const BillRecord& bill, TB_BRTemplate* out) const;
  // The person's view (cleared first), with creator and modifier names.
  virtual void FillAccPerson(const TB_AccPerson& person, AccPerson* out) const;
  // The data profile's view (cleared first); the view has no person right.
  virtual void FillDataProfile(const TB_DataProfile& profile, DataProfile* out) const;
  // The role's view (cleared first), with its parent's name.
  virtual void FillRoleInfo(const TB_Role& role, RoleInfo* out) const;
  // The project's view (cleared first), with its parent's name; its bill
  // book's name stays empty.
  virtual void FillProjectInfo(const TB_Project& project, ProjectInfo* out) const;
  // The category's view (cleared first), with its parent's name.
  virtual void FillBillType(const TB_BillType& category, BillType* out) const;
  // The account's view (cleared first), with its owner's name.
  virtual void FillAccountingAccount(const TB_AccountingAccount& account, AccountingAccount* out) const;
  // The display colours of a bill view's row (cleared first); a colour
  // whose record is not found stays 0.
  virtual void FillDisBillRecord(const BillRecord& bill, DisBillRecord* out) const;
  // The bill's view (cleared first).
  virtual void FillBillRecord(const TB_BillRecord& bill, BillRecord* out) const;
  // The bill book's id, name, comment and colour; nothing else of `out`
  // changes.
  virtual void FillBillBook(const TB_BillBook& book, BillBook* out) const;
  // The user's view without clearing: its fields, role, data profile,
  // creator and modifier names; the two times are not filled.
  virtual void FillUserInfo(const TB_User& user, UserInfo* out) const;
  // Every field of the company record, field by field; no lookups.
  virtual void FillCompanyInfo(const TB_Company& company, CompanyInfo* out) const;
};
