/*
 * Answers id and name lookups by handing them to the master, bill and rule tables that are
 * currently published. A call passes a pointer to one member of BRDataTables and a small lambda to
 * Ask, which gets the table through TableOf and runs the lambda on it, or gives null when there is
 * nothing to ask. The published block is fetched again on each such call, so a provider follows a
 * newly published block without being rebuilt. The open bill book skips Ask, because its member
 * points straight at a record.
 */
#include "biz_fa_src/pool/br_data_provider.h"

#include "biz_fa_src/pool/br_data_provider_tables.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_book.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_data_profile.h"
#include "tables/master/tb_project.h"
#include "tables/master/tb_role.h"
#include "tables/master/tb_user.h"
#include "tables/rules/br_automation.h"

namespace {

// The published table `member`, or null.
template <class Table>
const Table* TableOf(const Table* BRDataTables::*member) {
  // The block pointer is read once into a local, so the null test and the member access see the
  // same block.
  const BRDataTables* tables = PublishedBRDataTables();
  return tables != nullptr ? tables->*member : nullptr;
}

// `find` asked of the published table `member`; null without the table.
template <class Table, class Find>
auto Ask(const Table* BRDataTables::*member, Find find) -> decltype(find(*TableOf(member))) {
  // The TableOf call inside the decltype above is never executed; it just gives the lambda's
  // result type, so the table is fetched here and nowhere else.
  const Table* table = TableOf(member);
  // The lambdas capture their arguments by reference. That holds because they run here, before the
  // lookup that created them returns.
  return table != nullptr ? find(*table) : nullptr;
}

}  // namespace

int32_t CBRDataProvider::GetOpenBillBookId() const {
  // This member points at a TB_BillBook record and not at a table; TableOf accepts it because its
  // template takes a member of any pointed-to type. Null covers both a missing block and no open
  // book.
  const TB_BillBook* book = TableOf(&BRDataTables::open_bill_book);
  return book != nullptr ? book->id : 0;
}

const TB_Role* CBRDataProvider::FindRoleByName(const char* name) const {
  return Ask(&BRDataTables::roles, [&](const CTBRole& table) { return table.FindByName(name); });
}

const TB_Role* CBRDataProvider::FindRoleById(int32_t id) const {
  return Ask(&BRDataTables::roles, [&](const CTBRole& table) { return table.FindById(id); });
}

const TB_DataProfile* CBRDataProvider::FindDataProfileByName(const char* name) const {
  return Ask(&BRDataTables::data_profiles, [&](const CTBDataProfile& table) { return table.FindByName(name); });
}

const TB_DataProfile* CBRDataProvider::FindDataProfileById(int32_t id) const {
  return Ask(&BRDataTables::data_profiles, [&](const CTBDataProfile& table) { return table.FindById(id); });
}

// No table is consulted for this kind, so the answer is null whatever is published; the override
// is needed because the base operation is pure virtual.
const void* CBRDataProvider::FindReservedByName(const char*) const { return nullptr; }

const void* CBRDataProvider::FindReservedById(int32_t) const { return nullptr; }

const TB_User* CBRDataProvider::FindUserByName(const char* name) const {
  return Ask(&BRDataTables::users, [&](const CTBUser& table) { return table.FindByName(name); });
}

const TB_User* CBRDataProvider::FindUserById(int32_t id) const {
  return Ask(&BRDataTables::users, [&](const CTBUser& table) { return table.FindById(id); });
}

const TB_AccountingAccount* CBRDataProvider::FindAccountByName(const char* name) const {
  return Ask(&BRDataTables::accounts, [&](const CTBAccountingAccount& table) { return table.FindByName(name); });
}

const TB_AccountingAccount* CBRDataProvider::FindAccountById(int32_t id) const {
  return Ask(&BRDataTables::accounts, [&](const CTBAccountingAccount& table) { return table.FindById(id); });
}

const TB_BillType* CBRDataProvider::FindBillTypeByName(const char* name) const {
  return Ask(&BRDataTables::bill_types, [&](const CTBBillType& table) { return table.FindByName(name); });
}

const TB_BillType* CBRDataProvider::FindBillTypeById(int32_t id) const {
  return Ask(&BRDataTables::bill_types, [&](const CTBBillType& table) { return table.FindById(id); });
}

const TB_BillBook* CBRDataProvider::FindBillBookByName(const char* name) const {
  return Ask(&BRDataTables::bill_books, [&](const CTBBillBook& table) { return table.FindByName(name); });
}

const TB_BillBook* CBRDataProvider::FindBillBookById(int32_t id) const {
  return Ask(&BRDataTables::bill_books, [&](const CTBBillBook& table) { return table.FindById(id); });
}

// The book id goes to the table unchanged, including the 0 that GetOpenBillBookId gives when no
// book is open.
const TB_Project* CBRDataProvider::FindProjectByName(int32_t bill_book, const char* name) const {
  return Ask(&BRDataTables::projects, [&](const CTBProject& table) { return table.FindByName(bill_book, name); });
}

const TB_Project* CBRDataProvider::FindProjectById(int32_t id) const {
  return Ask(&BRDataTables::projects, [&](const CTBProject& table) { return table.FindById(id); });
}

const TB_BillRecord* CBRDataProvider::FindBillRecordById(int32_t id) const {
  return Ask(&BRDataTables::bill_records, [&](const CTBBillRecord& table) { return table.FindById(id); });
}

const TB_AccPerson* CBRDataProvider::FindPersonByName(const char* name) const {
  return Ask(&BRDataTables::persons, [&](const CTBAccPerson& table) { return table.FindByName(name); });
}

const TB_AccPerson* CBRDataProvider::FindPersonById(int32_t id) const {
  return Ask(&BRDataTables::persons, [&](const CTBAccPerson& table) { return table.FindById(id); });
}

// FillBillRecord comes here for automatic bills, whose create_by and last_modify_by hold rule ids.
const TB_BRAutomation* CBRDataProvider::FindRuleById(int32_t id) const {
  return Ask(&BRDataTables::rules, [&](const CBRAutomation& table) { return table.FindById(id); });
}
