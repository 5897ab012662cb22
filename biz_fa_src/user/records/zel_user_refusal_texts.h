#pragma once
// The words the user object gives for refusing a change of master data or a
// bill of the wrong kind: what is wrong and what the person can do. Names
// are GBK texts as stored.

#include <cstdint>
#include <string>

#include "biz_fa_src/user/object/record_uses.h"

// Why record `name` of kind `what` ("人员", "账户", "类别") with `uses` is
// not deleted, and what to do first, e.g. "人员“张三”被 3 条账单使用，不能
// 删除。请先把这些账单改用别的人员，或删除它们。"
std::string DeleteInUseText(const char* what, const char* name, const RecordUses& uses);

// Why category `name` with `uses` keeps its kind, `kind` being the one asked
// for (BT_TYPE_INCOME or BT_TYPE_EXPENSE).
std::string KindChangeInUseText(const char* name, int32_t kind, const RecordUses& uses);

// Why category `name` of kind `kind` cannot go under `parent`, a category
// of the other kind.
std::string ParentOfOtherKindText(const char* name, int32_t kind, const char* parent);

// Why an amount of `money` cannot be recorded under category `name` of kind
// `kind` (a bill or a rule's bills).
std::string AmountOfOtherKindText(const char* name, int32_t kind, double money);
