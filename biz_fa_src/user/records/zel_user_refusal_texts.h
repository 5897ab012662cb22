#pragma once
// The words the user object gives for refusing a change of master data or a
// bill of the wrong kind: what is wrong and what the person can do. Names
// are GBK texts as stored.

#include <cstdint>
#include <string>

#include "biz_fa_src/user/object/record_uses.h"

// Why record `name` of kind `what` ("人员", "账户", "类别", "项目") with
// `uses` is not deleted, and what to do first, e.g. "人员“张三”被 3 条账单使用，不能
// 删除。请先把这些账单改用别的人员，或删除它们。"
std::string DeleteInUseText(const char* what, const char* name, const RecordUses& uses);

// Why category `name` with `uses` keeps its kind, `kind` being the one asked
// for (BT_TYPE_INCOME or BT_TYPE_EXPENSE).
std::string KindChangeInUseText(const char* name, int32_t kind, const RecordUses& uses);

// Why category `name` of kind `kind` cannot go under `parent`, a category
// of the other kind.
std::string ParentOfOtherKindText(const char* name, int32_t kind, const char* parent);

// Why project `name`, to be of bill book `book`, cannot go under `parent`,
// a project of bill book `parent_book`: a project and its parent are of one
// book.
std::string ParentInOtherBookText(const char* name, const char* book, const char* parent, const char* parent_book);

// Why project `name` of bill book `book` with `uses` (its sub-projects, and
// the bills and rules that name it, all of that book) does not move to bill
// book `to`.
std::string ProjectMoveInUseText(const char* name, const char* book, const char* to, const RecordUses& uses);

// Why an amount of `money` cannot be recorded under category `name` of kind
// `kind` (a bill or a rule's bills).
std::string AmountOfOtherKindText(const char* name, int32_t kind, double money);

// Why a record of kind `what` ("人员", "项目", "自动记账规则" ...) cannot be
// named `name`: another record of its kind has that name.
std::string NameTakenText(const char* what, const char* name);

// Why record `name` of kind `what` cannot go under `parent` (chosen in the
// field `field`, "父科目" or "父项目"), which lies below it; a null
// `parent` is the record itself.
std::string TreeLoopText(const char* what, const char* name, const char* parent, const char* field);

// Why a bill or rule finds no record for its field `field` ("人员", "账户",
// "科目"): nothing was chosen (`name` ""), or no record is named `name`
// now (renamed or deleted since the form or template named it).
std::string NoRecordText(const char* field, const char* name);

// Why a bill or rule finds no project `name` ("" for none chosen) in the
// open bill book `book`, which no other book has either.
std::string NoProjectInBookText(const char* name, const char* book);

// Why a bill or rule finds no project `name` in the open bill book `open`:
// the project is of bill book `book`.
std::string ProjectOfOtherBookText(const char* name, const char* book, const char* open);

// Why project `name` of bill book `book` is not changed while bill book
// `open` is open.
std::string ProjectNotOfOpenBookText(const char* name, const char* book, const char* open);

// Why an amount below 0.01 is not recorded.
std::string AmountTooSmallText();

// Why a login is refused: the same words for a login name no user has and
// for a wrong password, so they tell nobody which names exist.
std::string WrongLoginText();

// Why a change was not made: the file `file` (a table's file, or the
// login's change journal) could not be written.
std::string FileNotWrittenText(const char* file);

// Why a change of the records in file `file`, which could not be read at
// login (`what` names its contents, `cannot` what waits for it), is refused.
std::string DamagedFileText(const char* what, const char* file, const char* cannot);
