#pragma once
// Result codes of the table operations, shared with the business objects
// that hand them on to the user (each code has its text in the result table).

constexpr int kTableOk = 0;
constexpr int kTableForbidden = 6;   // refused by the record's entity_flag
constexpr int kTableInUse = 7;       // another record still refers to it
constexpr int kTableBadParam = 8;    // invalid input
constexpr int kTableNameTaken = 9;   // the name exists in the table's scope
constexpr int kTableNotFound = 10;   // no such record
constexpr int kTableTreeLoop = 11;   // the new parent lies below the record
constexpr int kTableNoChild = 12;    // the parent takes no child
constexpr int kTableFileError = 15;  // a table file was not read or written
