#pragma once
// Test-only: bills and bill_record.dat files made for the tests and
// benchmarks of the bill-record table.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"

namespace zel_test {

// A bill with every field set from its id, so rows differ byte for byte.
inline TB_BillRecord MakeBill(int32_t id, int32_t project, int32_t t_time, double money) {
  TB_BillRecord bill;
  bill.id = id;
  bill.project = project;
  bill.person = 1 + id % 7;
  bill.accounting_account = 1 + id % 5;
  bill.bill_type = 1 + id % 11;
  bill.money = money;
  bill.color = id * 3;
  bill.t_time = t_time;
  std::snprintf(bill.comment, sizeof(bill.comment), "bill %d", id);
  bill.t_create = t_time;
  bill.create_by = 1;
  bill.t_last_modify = t_time;
  bill.last_modify_by = 1;
  return bill;
}

// The raw bytes of `bills`, 92 per bill, padding zero.
inline std::string BillBytes(const std::vector<TB_BillRecord>& bills) {
  std::string bytes(bills.size() * sizeof(TB_BillRecord), '\0');
  for (size_t i = 0; i < bills.size(); ++i) {
    TB_BillRecord row;
    std::memset(static_cast<void*>(&row), 0, sizeof(row));
    row = bills[i];
    std::memcpy(bytes.data() + i * sizeof(TB_BillRecord), static_cast<const void*>(&row), sizeof(row));
  }
  return bytes;
}

// The bills of raw bytes (a trailing partial row is dropped).
inline std::vector<TB_BillRecord> BillsOfBytes(const std::string& bytes) {
  std::vector<TB_BillRecord> bills(bytes.size() / sizeof(TB_BillRecord));
  for (size_t i = 0; i < bills.size(); ++i) {
    std::memcpy(static_cast<void*>(&bills[i]), bytes.data() + i * sizeof(TB_BillRecord), sizeof(TB_BillRecord));
  }
  return bills;
}

inline bool WriteBytes(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

inline std::string ReadBytes(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

// `count` bills with ids 1..count in shuffled order, spread over projects
// 1..3 and over 2010-2019, every `deleted_every`-th (0: none) flagged
// deleted; amounts are whole cents, positive and negative.
inline std::vector<TB_BillRecord> ShuffledBills(int32_t count, int32_t deleted_every, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<TB_BillRecord> bills;
  bills.reserve(static_cast<size_t>(count));
  for (int32_t id = 1; id <= count; ++id) {
    const int32_t t_time = 1262304000 + static_cast<int32_t>(random() % (10u * 365 * 86400));
    const double money = (static_cast<int32_t>(random() % 200001) - 100000) / 100.0;
    TB_BillRecord bill = MakeBill(id, 1 + static_cast<int32_t>(random() % 3), t_time, money);
    if (deleted_every > 0 && id % deleted_every == 0) bill.entity_flag |= FLAG_IS_DELETED;
    bills.push_back(bill);
  }
  std::shuffle(bills.begin(), bills.end(), random);
  return bills;
}

}  // namespace zel_test
