#pragma once
// The bill-record data provider over the tables of the logged-in user (see
// br_data_provider_tables.h): each lookup forwards to the same-named
// lookup of its table, read through the published block at the time of
// the call. Without a published block, or without the table, a lookup
// answers null and GetOpenBillBookId 0. Built on the stack for one
// conversion or one refresh; it holds no state and takes no lock, so it
// is used on the thread that changes the tables.

#include <cstdint>

#include "biz_fa_src/pool/br_data_provider_base.h"

class CBRDataProvider : public CBRDataProviderBase {
 public:
  CBRDataProvider() = default;
  ~CBRDataProvider() override = default;
  CBRDataProvider(const CBRDataProvider&) = delete;
  CBRDataProvider& operator=(const CBRDataProvider&) = delete;

  int32_t GetOpenBillBookId() const override;
  const TB_Role* FindRoleByName(const char* name) const override;
  const TB_Role* FindRoleById(int32_t id) const override;
  const TB_DataProfile* FindDataProfileByName(const char* name) const override;
  const TB_DataProfile* FindDataProfileById(int32_t id) const override;
  // Always null.
  const void* FindReservedByName(const char* name) const override;
  const void* FindReservedById(int32_t id) const override;
  const TB_User* FindUserByName(const char* name) const override;
  const TB_User* FindUserById(int32_t id) const override;
  const TB_AccountingAccount* FindAccountByName(const char* name) const override;
  const TB_AccountingAccount* FindAccountById(int32_t id) const override;
  const TB_BillType* FindBillTypeByName(const char* name) const override;
  const TB_BillType* FindBillTypeById(int32_t id) const override;
  const TB_BillBook* FindBillBookByName(const char* name) const override;
  const TB_BillBook* FindBillBookById(int32_t id) const override;
  const TB_Project* FindProjectByName(int32_t bill_book, const char* name) const override;
  const TB_Project* FindProjectById(int32_t id) const override;
  const TB_BillRecord* FindBillRecordById(int32_t id) const override;
  const TB_AccPerson* FindPersonByName(const char* name) const override;
  const TB_AccPerson* FindPersonById(int32_t id) const override;
  const TB_BRAutomation* FindRuleById(int32_t id) const override;
};
