#pragma once
// The lookups the bill-record conversions need, by id and by name, over the
// tables of one finance set. Every answer points into a table and stays
// valid only until that table next changes; null means no such record.
// Virtual operations are declared in their fixed slot order.

#include <cstdint>

#include "md/accounting_db_def.h"

class CBRDataLookup {
 public:
  virtual ~CBRDataLookup() = default;

  // The id of the bill book open for the user (0 when none).
  virtual int32_t GetOpenBillBookId() const = 0;
  // The role named `name` / with `id`.
  virtual const TB_Role* FindRoleByName(const char* name) const = 0;
  virtual const TB_Role* FindRoleById(int32_t id) const = 0;
  // The data profile named `name` / with `id`.
  virtual const TB_DataProfile* FindDataProfileByName(const char* name) const = 0;
  virtual const TB_DataProfile* FindDataProfileById(int32_t id) const = 0;
  // Two places kept for a record kind no table holds yet.
  virtual const void* FindReservedByName(const char* name) const = 0;
  virtual const void* FindReservedById(int32_t id) const = 0;
  // The user named `name` / with `id`.
  virtual const TB_User* FindUserByName(const char* name) const = 0;
  virtual const TB_User* FindUserById(int32_t id) const = 0;
  // The account named `name` / with `id`.
  virtual const TB_AccountingAccount* FindAccountByName(const char* name) const = 0;
  virtual const TB_AccountingAccount* FindAccountById(int32_t id) const = 0;
  // The category named `name` / with `id`.
  virtual const TB_BillType* FindBillTypeByName(const char* name) const = 0;
  virtual const TB_BillType* FindBillTypeById(int32_t id) const = 0;
  // The bill book named `name` / with `id`.
  virtual const TB_BillBook* FindBillBookByName(const char* name) const = 0;
  virtual const TB_BillBook* FindBillBookById(int32_t id) const = 0;
  // The project named `name` in bill book `bill_book` / with `id`.
  virtual const TB_Project* FindProjectByName(int32_t bill_book, const char* name) const = 0;
  virtual const TB_Project* FindProjectById(int32_t id) const = 0;
  // The bill with `id` among the loaded bills.
  virtual const TB_BillRecord* FindBillRecordById(int32_t id) const = 0;
  // The person named `name` / with `id`.
  virtual const TB_AccPerson* FindPersonByName(const char* name) const = 0;
  virtual const TB_AccPerson* FindPersonById(int32_t id) const = 0;
  // The automatic bill rule with `id`.
  virtual const TB_BRAutomation* FindRuleById(int32_t id) const = 0;
};
