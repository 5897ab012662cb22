#pragma once
// What a bill or an automatic rule names that the open set has no record
// for, in the words the user object gives with its refusal.

#include <cstdint>
#include <string>

#include "md/accounting_db_def.h"

class CTBBillBook;
class CTBProject;

// A bill's or rule's four names as the form sent them, and the ids they
// were resolved to (0: no such record; the project within the open book).
struct ResolvedNames {
  const char* person;
  const char* account;
  const char* project;
  const char* category;
  int32_t person_id;
  int32_t account_id;
  int32_t project_id;
  int32_t category_id;
};

// The words for the first name that found no record, in the order the
// forms show them (人员, 账户, 项目, 科目): a project of another bill book
// names that book, one no book has (or none chosen) the open book `open`.
// "" when every name found its record.
std::string UnresolvedNameText(const ResolvedNames& names, const CTBProject& projects, const CTBBillBook& books,
                               const TB_BillBook& open);
