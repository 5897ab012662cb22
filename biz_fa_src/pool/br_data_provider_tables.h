#pragma once
// The tables the bill-record data provider answers from: those of the
// logged-in user. The user object owns them and publishes this block while
// it is the current user, and withdraws it (publishes null) before its
// tables go away. Nothing here owns a table.

#include <cstdint>

#include "md/accounting_db_def.h"

class CBRAutomation;
class CTBAccPerson;
class CTBAccountingAccount;
class CTBBillBook;
class CTBBillRecord;
class CTBBillType;
class CTBDataProfile;
class CTBProject;
class CTBRole;
class CTBUser;

// A missing table answers every lookup with null.
struct BRDataTables {
  const CTBRole* roles = nullptr;
  const CTBDataProfile* data_profiles = nullptr;
  const CTBUser* users = nullptr;
  const CTBAccountingAccount* accounts = nullptr;
  const CTBBillType* bill_types = nullptr;
  const CTBBillBook* bill_books = nullptr;
  const CTBProject* projects = nullptr;
  const CTBBillRecord* bill_records = nullptr;
  const CTBAccPerson* persons = nullptr;
  const CBRAutomation* rules = nullptr;
  // The record of the bill book the user has open (id 0 when none).
  const TB_BillBook* open_bill_book = nullptr;
};

// Makes `tables` (kept alive by the caller until it publishes another
// block or null) the tables of the current user.
void PublishBRDataTables(const BRDataTables* tables);
// The tables of the current user; null while no user is logged in.
const BRDataTables* PublishedBRDataTables();
