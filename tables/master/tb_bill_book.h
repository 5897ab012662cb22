#pragma once
// The bill books of a finance set (kept in bill_book.xml); deleted by name.

#include "md/accounting_db_def.h"
#include "tables/xml_table/table_of.h"

class CTBBillBook : private CTableOf<TB_BillBook, rt_TB_BillBook, &rt_TB_BillBook::vec_bill_book> {
 public:
  // An empty table whose engine comes from `root`; `callback` may be null.
  CTBBillBook(CHalcorRoot* root, TableChangeCallback callback);

  using CTableOf::Count;
  using CTableOf::FindById;
  using CTableOf::FindByName;
  using CTableOf::GetAll;
  using CTableOf::GetIdByName;
  using CTableOf::Open;

  // Appends the bill book under a new id (written into `book`), above
  // `largest_named`, the largest bill book id other records still name:
  // kTableOk, kTableNameTaken, kTableBadParam (no id left) or kTableFileError.
  [[nodiscard]] int Add(TB_BillBook* book, int32_t largest_named = 0) { return AddNamed(book, largest_named); }
  // Replaces the stored bill book with the same id: kTableOk, kTableNotFound,
  // kTableNameTaken, kTableForbidden or kTableFileError.
  [[nodiscard]] int Modify(const TB_BillBook& book) { return ModifyNamed(book); }
  // Removes the first bill book named `name`: kTableOk, kTableNotFound,
  // kTableForbidden or kTableFileError.
  [[nodiscard]] int Delete(const char* name) { return DeleteAt(IndexByName(name)); }
};
