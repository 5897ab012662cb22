#pragma once
// What every table of a finance set shares with its owner: the change
// callback that hears of each change (the owner's journal writer) and the
// result codes of the changing operations.

#include <cstdint>

#include "md_model/md_def.h"

// Told of each change after memory changed and before the file is saved;
// its answer is not used. `operation` is kTableOpAdded (record: the caller's
// record with its new id), kTableOpModified (the stored record after the
// change) or kTableOpDeleted (`type` is DelEntity, record a DelEntity naming
// the kind and the removed ids).
using TableChangeCallback = bool (*)(int operation, const MdClassDef* type, const void* record);

namespace tables {

// Operations told to a TableChangeCallback.
constexpr int kTableOpAdded = 0;
constexpr int kTableOpModified = 1;
constexpr int kTableOpDeleted = 2;

// Results of the tables' operations.
constexpr int32_t kTableOk = 0;
constexpr int32_t kTableRefused = 6;       // the record's entity_flag forbids the change
constexpr int32_t kTableBadParameter = 8;  // input that breaks the table's rules
constexpr int32_t kTableNameTaken = 9;     // the name exists in the table's scope
constexpr int32_t kTableNoRecord = 10;     // no such record
constexpr int32_t kTableWriteFailed = 15;  // the table file could not be written

// The kinds (DelEntity::et_type) that a deletion names.
constexpr int32_t kEtRole = 1;
constexpr int32_t kEtDataProfile = 2;
constexpr int32_t kEtUser = 3;
constexpr int32_t kEtPerson = 4;
constexpr int32_t kEtAccount = 5;
constexpr int32_t kEtBillType = 7;
constexpr int32_t kEtBillBook = 8;
constexpr int32_t kEtProject = 9;
constexpr int32_t kEtBillRecord = 10;
constexpr int32_t kEtAutomation = 18;
constexpr int32_t kEtTemplate = 19;

}  // namespace tables
