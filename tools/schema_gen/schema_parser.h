#pragma once
// Reads the text of one schema file.
//
//   # a comment runs to the end of the line
//   package accounting_db_def version 64 pack 4;
//   import other_package;                  types and enumerations of another package
//   include "metadata/some_header.h";      a hand-written header the records need
//   enum EntityFlag bits { FLAG_A = 1; FLAG_B = 2; }
//   enum PenStyle unsorted { PEN_SOLID = 0; }
//   record TB_BillRecord table "bill_record" size 92 {
//     long id @0 check(never);             @N: the offset the layout must give
//     unsigned short position;             descriptor flag 1
//     char comment[32] check(len > 4);
//     long project -> TB_Project.id;       foreign key
//     EntityFlag entity_flag;
//     vector<BRABill> vec_history_br;
//     runtime "void*" list_ctrl;           in memory only, no descriptor
//   }
//   record StyleZone ctor extern dtor extern init { ... }
//
// Base types: char bool short int long float double time_t string.

#include <string>

#include "tools/schema_gen/schema_model.h"

namespace schema_gen {

// Parses `text` (read from `file`) into *schema. False with a message of the
// form "file:line: what" in *error at the first fault.
bool ParseSchema(const std::string& file, const std::string& text, Schema* schema, std::string* error);

// Reads and parses the file at `path`; false with *error when it cannot be
// read or does not parse.
bool ParseSchemaFile(const std::string& path, Schema* schema, std::string* error);

}  // namespace schema_gen
