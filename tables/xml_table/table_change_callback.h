#pragma once
// The change callback every table calls before changing its records in memory,
// so that the owner can journal the change; a change the callback answers false
// for is not made and answers kTableFileError (tables/xml_table/table_result.h).

#include "md_model/md_def.h"

// What changed: 0 a record was appended, 1 a stored record was replaced,
// 2 records were removed (the record is then a DelEntity).
constexpr int kTableChangeAdd = 0;
constexpr int kTableChangeModify = 1;
constexpr int kTableChangeDelete = 2;

// The kinds named by DelEntity::et_type.
constexpr int kEntityRole = 1;
constexpr int kEntityDataProfile = 2;
constexpr int kEntityUser = 3;
constexpr int kEntityPerson = 4;
constexpr int kEntityAccount = 5;
constexpr int kEntityBillType = 7;
constexpr int kEntityBillBook = 8;
constexpr int kEntityProject = 9;
constexpr int kEntityBillRecord = 10;
constexpr int kEntityBRAutomation = 18;
constexpr int kEntityBRTemplate = 19;

// Called with the operation, the type of `record` and the record; answers
// whether the change was recorded. May be null where a table takes one.
using TableChangeCallback = bool (*)(int operation, const MdClassDef* type, const void* record);
