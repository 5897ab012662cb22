// The master-data conversions of CBRDataProviderBase: persons, profiles,
// roles, projects, categories, accounts, bill books, users and the company.

#include <cstring>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/br_data_provider_base.h"
#include "biz_fa_src/runtime/fixed_text.h"

using base::CopyToField;
using fixed_text::CopyNameOf;

namespace {

// What every master record's view takes alike: id, name, colour, comment,
// flags, the two times and the names of who made and last changed it.
template <class Stored, class Shown>
void CopyEntity(const CBRDataLookup& lookup, const Stored& stored, Shown* out) {
  // Works for any pair of types that have these field names; a type that lacks one fails to
  // compile. It does not clear the view, so callers do that first, or a name that is not found
  // would leave old text behind.
  out->id = stored.id;
  CopyToField(out->name, stored.name);
  out->color = stored.color;
  CopyToField(out->comment, stored.comment);
  out->entity_flag = stored.entity_flag;
  out->t_create = stored.t_create;
  out->t_last_modify = stored.t_last_modify;
  // The lookups come in as a parameter because this is a free function; callers pass *this, so the
  // derived class's tables answer.
  CopyNameOf(out->creator, lookup.FindUserById(stored.create_by));
  CopyNameOf(out->modifier, lookup.FindUserById(stored.last_modify_by));
}

}  // namespace

void CBRDataProviderBase::FillAccPerson(const TB_AccPerson& person, AccPerson* out) const {
  *out = AccPerson();
  // The shared fields are all that is filled; others in the view, such as t_last_access, stay at
  // their cleared value.
  CopyEntity(*this, person, out);
}

void CBRDataProviderBase::FillDataProfile(const TB_DataProfile& profile, DataProfile* out) const {
  *out = DataProfile();
  CopyEntity(*this, profile, out);
  // The flags and rights are copied as stored. Nothing is combined here, so an administrator's
  // profile still shows its own individual rights.
  out->b_is_admin = profile.b_is_admin;
  out->b_is_net_user = profile.b_is_net_user;
  out->right_acc = profile.right_acc;
  out->right_bill_type = profile.right_bill_type;
  out->right_bill_book = profile.right_bill_book;
  out->right_project = profile.right_project;
  out->right_bill_record = profile.right_bill_record;
  out->right_report = profile.right_report;
}

void CBRDataProviderBase::FillRoleInfo(const TB_Role& role, RoleInfo* out) const {
  *out = RoleInfo();
  CopyEntity(*this, role, out);
  out->parent_id = role.parent_id;
  out->position = role.position;
  // A role with no parent record keeps the empty name from the clearing above. For example, role
  // 14 with parent_id 13 shows the name of role 13.
  CopyNameOf(out->parent_role, FindRoleById(role.parent_id));
}

void CBRDataProviderBase::FillProjectInfo(const TB_Project& project, ProjectInfo* out) const {
  *out = ProjectInfo();
  CopyEntity(*this, project, out);
  // The parent's id is copied even when its record is gone, so a view may hold a parent_id
  // together with an empty parent_project.
  out->parent_id = project.parent_id;
  out->position = project.position;
  CopyToField(out->image, project.image);
  out->t_valid_from = project.t_valid_from;
  out->t_valid_to = project.t_valid_to;
  CopyNameOf(out->parent_project, FindProjectById(project.parent_id));
}

void CBRDataProviderBase::FillBillType(const TB_BillType& category, BillType* out) const {
  *out = BillType();
  CopyEntity(*this, category, out);
  out->parent_id = category.parent_id;
  out->position = category.position;
  // A category's kind is stored data and is copied as it is, unlike a bill's type, which is worked
  // out from the amount.
  out->type = category.type;
  CopyToField(out->image, category.image);
  CopyNameOf(out->parent_bill_type, FindBillTypeById(category.parent_id));
}

void CBRDataProviderBase::FillAccountingAccount(const TB_AccountingAccount& account, AccountingAccount* out) const {
  *out = AccountingAccount();
  CopyEntity(*this, account, out);
  // Here type is a text field, so it is copied with a cut to the view's width and not assigned
  // like the category's number.
  CopyToField(out->type, account.type);
  CopyToField(out->image, account.image);
  out->initial_money = account.initial_money;
  // The balance and totals are the stored figures; nothing is added up from bills here, so they
  // are as current as the record passed in.
  out->balance = account.balance;
  out->total_income = account.total_income;
  out->total_expense = account.total_expense;
  out->transfer_in = account.transfer_in;
  out->transfer_out = account.transfer_out;
  CopyNameOf(out->person, FindPersonById(account.person));
}

// CopyEntity is not used because the view is not cleared and its flags, times, creator and
// modifier must stay the caller's.
void CBRDataProviderBase::FillBillBook(const TB_BillBook& book, BillBook* out) const {
  out->id = book.id;
  CopyToField(out->name, book.name);
  CopyToField(out->comment, book.comment);
  out->color = book.color;
}

// This writes over the caller's view, so CopyEntity, which also sets the two times, does not fit.
// A caller that reuses a view for another user must clear it, or a missing role would leave the
// previous user's role name.
void CBRDataProviderBase::FillUserInfo(const TB_User& user, UserInfo* out) const {
  out->id = user.id;
  CopyToField(out->name, user.name);
  CopyToField(out->login_name, user.login_name);
  // No form of the password ever reaches a view: views are published to the
  // windows and dumped to "./gui_xml".
  std::memset(out->password, 0, sizeof(out->password));
  out->color = user.color;
  CopyToField(out->comment, user.comment);
  out->entity_flag = user.entity_flag;
  // When the role was deleted, the view keeps the role text it had before this call.
  CopyNameOf(out->role, FindRoleById(user.role));
  CopyNameOf(out->data_profile, FindDataProfileById(user.data_profile));
  CopyNameOf(out->creator, FindUserById(user.create_by));
  CopyNameOf(out->modifier, FindUserById(user.last_modify_by));
}

void CBRDataProviderBase::FillCompanyInfo(const TB_Company& company, CompanyInfo* out) const {
  out->id = company.id;
  CopyToField(out->name, company.name);
  CopyToField(out->country, company.country);
  CopyToField(out->province, company.province);
  CopyToField(out->city, company.city);
  CopyToField(out->adress, company.adress);
  CopyToField(out->email, company.email);
  CopyToField(out->phone, company.phone);
  CopyToField(out->comment, company.comment);
  out->entity_flag = company.entity_flag;
  out->t_reg_date = company.t_reg_date;
  out->t_last_access = company.t_last_access;
  out->t_last_modify = company.t_last_modify;
  // The modifier stays a numeric id in this view, which is why no user lookup is made.
  out->last_modify_by = company.last_modify_by;
}
