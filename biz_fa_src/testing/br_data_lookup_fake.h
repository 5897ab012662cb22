/*
 * Stands in for the data source behind CBRDataProviderBase by overriding its lookups with linear
 * scans over public vectors. A test fills the vectors first and then calls the inherited code,
 * which reaches the records through these overrides. Nothing is indexed or cached, so a change to
 * a vector shows in the next lookup. A miss, an empty vector included, comes back as a null
 * pointer.
 */
#pragma once
// For the data provider's tests: the fill helpers over lookups answered
// from plain vectors the test fills (first match, by id or by name).

#include <cstdint>
#include <cstring>
#include <vector>

#include "biz_fa_src/pool/br_data_provider_base.h"

namespace zel_test {

// Returned pointers point into the vectors themselves, so adding to or clearing a vector can leave
// earlier results dangling; fill them before looking anything up.
class FakeBRDataLookup : public CBRDataProviderBase {
 public:
  int32_t open_bill_book = 0;
  std::vector<TB_Role> roles;
  std::vector<TB_DataProfile> profiles;
  std::vector<TB_User> users;
  std::vector<TB_AccountingAccount> accounts;
  // Answers the bill type lookups, despite its name.
  std::vector<TB_BillType> categories;
  std::vector<TB_BillBook> books;
  std::vector<TB_Project> projects;
  std::vector<TB_BillRecord> bills;
  std::vector<TB_AccPerson> persons;
  std::vector<TB_BRAutomation> rules;

  int32_t GetOpenBillBookId() const override { return open_bill_book; }
  const TB_Role* FindRoleByName(const char* name) const override { return ByName(roles, name); }
  const TB_Role* FindRoleById(int32_t id) const override { return ById(roles, id); }
  const TB_DataProfile* FindDataProfileByName(const char* name) const override { return ByName(profiles, name); }
  const TB_DataProfile* FindDataProfileById(int32_t id) const override { return ById(profiles, id); }
  // Both reserved lookups miss whatever the argument, so a test can't supply a record for them.
  const void* FindReservedByName(const char*) const override { return nullptr; }
  const void* FindReservedById(int32_t) const override { return nullptr; }
  const TB_User* FindUserByName(const char* name) const override { return ByName(users, name); }
  const TB_User* FindUserById(int32_t id) const override { return ById(users, id); }
  const TB_AccountingAccount* FindAccountByName(const char* name) const override { return ByName(accounts, name); }
  const TB_AccountingAccount* FindAccountById(int32_t id) const override { return ById(accounts, id); }
  const TB_BillType* FindBillTypeByName(const char* name) const override { return ByName(categories, name); }
  const TB_BillType* FindBillTypeById(int32_t id) const override { return ById(categories, id); }
  const TB_BillBook* FindBillBookByName(const char* name) const override { return ByName(books, name); }
  const TB_BillBook* FindBillBookById(int32_t id) const override { return ById(books, id); }
  // A project name counts only within its bill book: with "A" in book 1 and again in book 2,
  // asking for (2, "A") skips the first and returns the second.
  const TB_Project* FindProjectByName(int32_t bill_book, const char* name) const override {
    for (const TB_Project& project : projects) {
      if (project.bill_book == bill_book && std::strncmp(project.name, name, sizeof(project.name)) == 0) {
        return &project;
      }
    }
    return nullptr;
  }
  const TB_Project* FindProjectById(int32_t id) const override { return ById(projects, id); }
  const TB_BillRecord* FindBillRecordById(int32_t id) const override { return ById(bills, id); }
  const TB_AccPerson* FindPersonByName(const char* name) const override { return ByName(persons, name); }
  const TB_AccPerson* FindPersonById(int32_t id) const override { return ById(persons, id); }
  const TB_BRAutomation* FindRuleById(int32_t id) const override { return ById(rules, id); }

 private:
  template <class Record>
  static const Record* ById(const std::vector<Record>& records, int32_t id) {
    // Id 0 gets no special treatment: a record left with id 0 is found by a lookup of 0.
    for (const Record& record : records) {
      if (record.id == id) return &record;
    }
    return nullptr;
  }
  template <class Record>
  static const Record* ByName(const std::vector<Record>& records, const char* name) {
    for (const Record& record : records) {
      // The bound relies on the name field being a char array, not a pointer; it keeps the
      // comparison inside the field even when the text fills it without a terminator.
      if (std::strncmp(record.name, name, sizeof(record.name)) == 0) return &record;
    }
    return nullptr;
  }
};

}  // namespace zel_test
