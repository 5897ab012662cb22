#pragma once
// The texts of the result codes 0 to 17 that every business operation and table
// answers (GBK); the codes the program names are the constants of
// biz_fa_src/runtime/biz_fa_base.h and tables/xml_table/table_result.h. One
// instance per process, made on first use by any thread; it never changes
// afterwards.

#include <cstdint>
#include <map>
#include <string>

class CResultTextTable {
 public:
  // The table with its eighteen entries, in code order.
  CResultTextTable();
  CResultTextTable(const CResultTextTable&) = delete;
  CResultTextTable& operator=(const CResultTextTable&) = delete;

  // The process's instance.
  static const CResultTextTable& Get();

  // The text of `code`; "" for a code without an entry (never a failure).
  const char* Lookup(int32_t code) const;

 private:
  std::map<int32_t, std::string> texts_;
};
