#pragma once
// The SQLite side of the bill benchmarks: a table of bill rows with one
// column per field of TB_BillRecord, in field order.

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "md/accounting_db_def.h"

namespace sqlite_bills {

// Runs `sql`; a failure ends the benchmark.
inline void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, error);
    std::abort();
  }
}

// The statement creating bill table `table`, keyed by id when `id_is_key`.
inline std::string CreateTableSql(const char* table, bool id_is_key) {
  return std::string("CREATE TABLE ") + table + (id_is_key ? " (id INTEGER PRIMARY KEY," : " (id INTEGER,") +
         " day_idx INTEGER, project INTEGER, person INTEGER, account INTEGER, bill_type INTEGER, money REAL,"
         " color INTEGER, t_time INTEGER, comment BLOB, entity_flag INTEGER, t_create INTEGER, create_by INTEGER,"
         " t_last_modify INTEGER, last_modify_by INTEGER)";
}

// The statement inserting one bill into `table` (bound by Insert).
inline std::string InsertSql(const char* table) {
  return std::string("INSERT INTO ") + table + " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
}

// Binds `b` to the prepared insert, runs it and resets it; a failure ends
// the benchmark.
inline void Insert(sqlite3_stmt* insert, const TB_BillRecord& b) {
  const int32_t head[] = {b.id, b.day_idx, b.project, b.person, b.accounting_account, b.bill_type};
  for (int i = 0; i < 6; ++i) sqlite3_bind_int(insert, i + 1, head[i]);
  sqlite3_bind_double(insert, 7, b.money);
  sqlite3_bind_int(insert, 8, b.color);
  sqlite3_bind_int(insert, 9, b.t_time);
  sqlite3_bind_blob(insert, 10, b.comment, sizeof(b.comment), SQLITE_STATIC);
  const int32_t tail[] = {b.entity_flag, b.t_create, b.create_by, b.t_last_modify, b.last_modify_by};
  for (int i = 0; i < 5; ++i) sqlite3_bind_int(insert, i + 11, tail[i]);
  if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
  sqlite3_reset(insert);
}

// The bill of the current row of a query over every column.
inline TB_BillRecord RowOf(sqlite3_stmt* row) {
  TB_BillRecord b{};
  b.id = sqlite3_column_int(row, 0);
  b.day_idx = static_cast<int16_t>(sqlite3_column_int(row, 1));
  b.project = sqlite3_column_int(row, 2);
  b.person = sqlite3_column_int(row, 3);
  b.accounting_account = sqlite3_column_int(row, 4);
  b.bill_type = sqlite3_column_int(row, 5);
  b.money = sqlite3_column_double(row, 6);
  b.color = sqlite3_column_int(row, 7);
  b.t_time = sqlite3_column_int(row, 8);
  const void* comment = sqlite3_column_blob(row, 9);
  if (comment != nullptr && sqlite3_column_bytes(row, 9) == static_cast<int>(sizeof(b.comment))) {
    std::memcpy(b.comment, comment, sizeof(b.comment));
  }
  b.entity_flag = sqlite3_column_int(row, 10);
  b.t_create = sqlite3_column_int(row, 11);
  b.create_by = sqlite3_column_int(row, 12);
  b.t_last_modify = sqlite3_column_int(row, 13);
  b.last_modify_by = sqlite3_column_int(row, 14);
  return b;
}

}  // namespace sqlite_bills
