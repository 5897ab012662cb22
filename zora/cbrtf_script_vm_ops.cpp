// The record and condition instructions of the table script engine.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/time/time_parse.h"
#include "zora/cbrtf_script_vm.h"
#include "zora/zora_table_codec.h"

namespace {

// The pointers borrow the strings' own buffers, so they hold only while `texts` stays alive and
// unchanged. The record instructions build them right before a table call and drop them
// afterwards.
std::vector<const char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<const char*> pointers;
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  return pointers;
}

// `value` starts at 0, so text that yields no number counts as 0, as "abc" does in a condition.
int32_t IntOfText(const std::string& text) {
  int32_t value = 0;
  zora::StoreValueText(ZORA_INT, 4, text.data(), static_cast<int32_t>(text.size()), &value);
  return value;
}

double DoubleOfText(const std::string& text) {
  double value = 0;
  zora::StoreValueText(ZORA_DOUBLE, 8, text.data(), static_cast<int32_t>(text.size()), &value);
  return value;
}

// Casting a NaN or an out-of-range double to int32_t is undefined in C++, so those cases are
// settled first: NaN gives 0 and large values stick at the limits. In range the fraction is
// dropped, so -3.9 gives -3.
int32_t Truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

template <typename T>
bool Ordered(int opcode, T l, T r) {
  switch (opcode) {
    case OP_EQUAL: return l == r;
    case OP_NOT_EQUAL: return l != r;
    case OP_LESS: return l < r;
    case OP_GREATER: return l > r;
    case OP_LESS_EQUAL: return l <= r;
    default: return l >= r;
  }
}

// Two doubles closer than the tolerance count as equal, and each ordering is shifted to match.
// With r = 1, l = 1.0000001 is equal and not greater, while l = 1.00001 is greater. If either side
// is NaN, every branch answers false, including OP_NOT_EQUAL.
bool DoubleOrdered(int opcode, double l, double r) {
  const double kTolerance = 0.000001;
  switch (opcode) {
    case OP_EQUAL: return std::fabs(l - r) < kTolerance;
    case OP_NOT_EQUAL: return std::fabs(l - r) > kTolerance;
    case OP_LESS: return r - l > kTolerance;
    case OP_GREATER: return l - r > kTolerance;
    case OP_LESS_EQUAL: return r - l >= -kTolerance;
    default: return l - r > -kTolerance;
  }
}

// Byte by byte as signed 8-bit values; a prefix is smaller.
int CompareTexts(const std::string& l, const std::string& r) {
  size_t shorter = std::min(l.size(), r.size());
  for (size_t i = 0; i < shorter; ++i) {
    // The cast makes the order the same whether plain char is signed or not: byte 0xE9 becomes -23
    // and sorts before 'a' (97).
    signed char a = static_cast<signed char>(l[i]);
    signed char b = static_cast<signed char>(r[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return l.size() == r.size() ? 0 : (l.size() < r.size() ? -1 : 1);
}

}  // namespace

// Reads from the record that OpFirstEntity or OpNextEntity made current, so its answer changes as
// the loop moves on. The null test has to come first because a condition may be evaluated with no
// current table.
bool CBRTFScriptVM::FieldText(const std::string& name, std::string* text) {
  return cur_table_ != nullptr && cur_table_->FindField(name.c_str()) != nullptr &&
         cur_table_->GetFieldText(cur_entity_id_, name.c_str(), text);
}

// Only an identity is looked up as a field. A quoted string stands for itself, even when its text
// equals a field's name.
bool CBRTFScriptVM::OperandText(const ZORAScriptItem& item, std::string* text) {
  if (item.kind == VAL_IDENTITY) return FieldText(TextOf(item, 127), text);
  *text = TextOf(item, std::string::npos);
  return true;
}

// Starts a where loop. The table is only peeked, so the stack then holds the table with the id
// above it, the layout OpNextEntity, OpUpdateCurrent and OpDeleteWhere expect.
bool CBRTFScriptVM::OpFirstEntity() {
  CBRTFTableBase* table = nullptr;
  if (!PeekTable(&table)) return false;
  cur_entity_id_ = table->NextId(0);
  Push(VAL_INT, cur_entity_id_);
  return true;
}

// The old id must come off before the table below it can be peeked. The search goes on from the
// id's value, not from a position, so the loop can continue after OpDeleteWhere has removed that
// very record.
bool CBRTFScriptVM::OpNextEntity() {
  ZORAScriptItem i{};
  CBRTFTableBase* table = nullptr;
  if (!Pop(VAL_INT, &i) || !PeekTable(&table)) return false;
  cur_entity_id_ = table->NextId(i.value.i);
  Push(VAL_INT, cur_entity_id_);
  return true;
}

// Leaves the id in place and puts the answer above it, because the loop still needs the id. NextId
// gives 0 after the last record, which turns into false here.
bool CBRTFScriptVM::OpHasEntity() {
  if (stack_.empty() || stack_.back().kind != VAL_INT) return false;
  Push(VAL_BOOL, stack_.back().value.i > 0 ? 1 : 0);
  return true;
}

// Replaces a field name with the current record's value, read as text and converted to the kind
// that suits the field's type. That kind later decides how Compare treats the operand.
bool CBRTFScriptVM::OpGetFieldValue() {
  ZORAScriptItem f{};
  if (!Pop(VAL_IDENTITY, &f) || cur_table_ == nullptr) return false;
  std::string name = TextOf(f, 127);
  const ZORAFieldEntry* field = cur_table_->FindField(name.c_str());
  std::string text;
  if (field == nullptr || !cur_table_->GetFieldText(cur_entity_id_, name.c_str(), &text)) return false;
  ZORAScriptItem item{};
  switch (field->type) {
    case ZORA_BOOL: Push(VAL_BOOL, text == "true" ? 1 : 0); return true;
    case ZORA_DOUBLE:
      // Push takes only an int32_t value, so a double's item is filled in by hand.
      item.value.d = DoubleOfText(text);
      item.kind = VAL_DOUBLE;
      stack_.push_back(item);
      return true;
    case ZORA_TIME: Push(VAL_TIME, base::ParseDateTime(text.c_str())); return true;
    case ZORA_STRING:
    case ZORA_MEMORY: PushString(text); return true;
    default: Push(VAL_INT, IntOfText(text)); return true;
  }
}

bool CBRTFScriptVM::OpAddEntity() {
  CBRTFTableBase* table = nullptr;
  if (!PeekTable(&table)) return false;  // the table serves every entity of the statement
  std::vector<const char*> names = Pointers(ass_names_), values = Pointers(ass_values_);
  // Name i belongs to value i, and one count serves both arrays, so the two assignment lists must
  // have equal length. A new id of 0 means the record was not added.
  return table->AddRecord(names.data(), values.data(), static_cast<int32_t>(names.size())) != 0;
}

bool CBRTFScriptVM::OpUpdateAt() {
  ZORAScriptItem n{};
  CBRTFTableBase* table = nullptr;
  // The id lies above the table, so it is popped first. Both are consumed, since this statement
  // has no loop that would need them again.
  if (!Pop(VAL_INT, &n) || !PopTable(&table)) return false;
  std::vector<const char*> names = Pointers(ass_names_), values = Pointers(ass_values_);
  return table->UpdateRecord(n.value.i, names.data(), values.data(), static_cast<int32_t>(names.size()));
}

bool CBRTFScriptVM::OpUpdateAll() {
  CBRTFTableBase* table = nullptr;
  if (!PopTable(&table)) return false;
  std::vector<const char*> names = Pointers(ass_names_), values = Pointers(ass_values_);
  return table->UpdateAll(names.data(), values.data(), static_cast<int32_t>(names.size()));
}

bool CBRTFScriptVM::OpUpdateCurrent() {
  ZORAScriptItem c{}, i{};
  CBRTFTableBase* table = nullptr;
  if (!PopAny(&c) || !Pop(VAL_INT, &i) || !PeekTable(&table)) return false;
  std::vector<const char*> names = Pointers(ass_names_), values = Pointers(ass_values_);
  // Only a low byte of exactly 1 selects the record. A bare `where 2` therefore changes nothing,
  // although Truth would count 2 as true.
  if ((c.value.i & 0xFF) == 1 &&
      !table->UpdateRecord(i.value.i, names.data(), values.data(), static_cast<int32_t>(names.size()))) {
    return false;
  }
  // The id goes back on top of the table so that OpNextEntity can find the following record.
  stack_.push_back(i);
  return true;
}

bool CBRTFScriptVM::OpDeleteAt() {
  ZORAScriptItem n{};
  CBRTFTableBase* table = nullptr;
  if (!Pop(VAL_INT, &n) || !PopTable(&table)) return false;
  return table->DeleteRecord(n.value.i);
}

bool CBRTFScriptVM::OpDeleteAll() {
  CBRTFTableBase* table = nullptr;
  return PopTable(&table) && table->DeleteAll();
}

bool CBRTFScriptVM::OpDeleteWhere() {
  ZORAScriptItem c{}, i{};
  CBRTFTableBase* table = nullptr;
  if (!PopAny(&c) || !Pop(VAL_INT, &i) || !PeekTable(&table)) return false;
  if ((c.value.i & 0xFF) == 1 && !table->DeleteRecord(i.value.i)) return false;
  // The id is pushed back even when its record has just been deleted, because OpNextEntity needs
  // it as the starting point.
  stack_.push_back(i);
  return true;
}

// Strings are judged by their number: "7" is true, "0" and "abc" are false. Kinds without a case
// count as false.
bool CBRTFScriptVM::Truth(const ZORAScriptItem& item) const {
  switch (item.kind) {
    case VAL_STRING: return IntOfText(TextOf(item, 31)) != 0;
    case VAL_BOOL: return (item.value.i & 0xFF) != 0;
    case VAL_INT: return item.value.i != 0;
    default: return false;
  }
}

bool CBRTFScriptVM::OpLogic() {
  ZORAScriptItem r{}, l{};
  if (!PopAny(&r) || !PopAny(&l)) return false;
  // Both operands were already computed and popped, so a script's && or || doesn't skip its right
  // side. An unknown field there stops the run even if the left side decides the result.
  bool result = program_.instructions()[pc_].value == OP_OR ? Truth(l) || Truth(r) : Truth(l) && Truth(r);
  Push(VAL_BOOL, result ? 1 : 0);
  return true;
}

bool CBRTFScriptVM::OpNot() {
  ZORAScriptItem x{};
  if (!PopAny(&x)) return false;
  Push(VAL_BOOL, Truth(x) ? 0 : 1);
  return true;
}

bool CBRTFScriptVM::Compare(int opcode, const ZORAScriptItem& l, const ZORAScriptItem& r) const {
  // The operand with the larger kind sets how both are compared, so the numeric order of the VAL_
  // constants matters. An int field holding 10 against "9" compares as numbers, and 10 < 9 is
  // false. Two strings compare as text, and "10" < "9" is true.
  int32_t domain = std::max(l.kind, r.kind);
  auto as_int = [&](const ZORAScriptItem& x) -> int32_t {
    switch (x.kind) {
      case VAL_STRING:
        // A string compared with a time is parsed as a date, otherwise as a number.
        return domain == VAL_TIME ? base::ParseDateTime(TextOf(x, 63).c_str()) : IntOfText(TextOf(x, 63));
      case VAL_BOOL: return (x.value.i & 0xFF) != 0 ? 1 : 0;
      case VAL_TIME:
      case VAL_INT: return x.value.i;
      case VAL_DOUBLE: return Truncated(x.value.d);
      default: return 0;
    }
  };
  auto as_double = [&](const ZORAScriptItem& x) -> double {
    if (x.kind == VAL_STRING) return DoubleOfText(TextOf(x, 63));
    if (x.kind == VAL_DOUBLE) return x.value.d;
    return as_int(x);
  };
  auto as_bool = [&](const ZORAScriptItem& x) -> int {
    // Here a string is true only when it reads "true", unlike in Truth, where its number counts.
    if (x.kind == VAL_STRING) return TextOf(x, 63) == "true" ? 1 : 0;
    if (x.kind == VAL_DOUBLE) return x.value.d != 0.0 ? 1 : 0;
    return as_int(x) != 0 ? 1 : 0;
  };
  switch (domain) {
    case VAL_STRING:
      // CompareTexts gives -1, 0 or 1, and testing that against 0 applies any of the six
      // operators.
      return Ordered(opcode, CompareTexts(TextOf(l, std::string::npos), TextOf(r, std::string::npos)), 0);
    case VAL_BOOL: return Ordered(opcode, as_bool(l), as_bool(r));
    case VAL_TIME:
    case VAL_INT: return Ordered(opcode, as_int(l), as_int(r));
    case VAL_DOUBLE: return DoubleOrdered(opcode, as_double(l), as_double(r));
    default: return false;
  }
}

bool CBRTFScriptVM::OpCompare() {
  ZORAScriptItem r{}, l{};
  // The right operand was pushed last and comes off first. Swapping the two pops would turn `a <
  // 3` into `3 < a`.
  if (!PopAny(&r) || !PopAny(&l)) return false;
  Push(VAL_BOOL, Compare(program_.instructions()[pc_].value, l, r) ? 1 : 0);
  return true;
}

bool CBRTFScriptVM::OpStringTest() {
  ZORAScriptItem r{}, l{};
  std::string left;
  if (!Pop(VAL_STRING, &r) || !PopAny(&l) || !OperandText(l, &left)) return false;
  std::string right = TextOf(r, std::string::npos);
  // A number or other non-text operand on the left makes all four tests false, including
  // OP_NOT_CONTAIN.
  bool strings = l.kind == VAL_STRING || l.kind == VAL_IDENTITY;
  bool result = false;
  switch (program_.instructions()[pc_].value) {
    case OP_CONTAIN: result = strings && left.find(right) != std::string::npos; break;
    case OP_NOT_CONTAIN: result = strings && left.find(right) == std::string::npos; break;
    case OP_BEGIN_WITH:
      result = strings && left.compare(0, right.size(), right) == 0 && right.size() <= left.size();
      break;
    default:
      // The size test must run before the subtraction, which would wrap around for a longer
      // `right` and make compare throw. For "xbcd" and "cd" the comparison starts at 4 - 2 = 2.
      result =
          strings && right.size() <= left.size() && left.compare(left.size() - right.size(), right.size(), right) == 0;
      break;
  }
  Push(VAL_BOOL, result ? 1 : 0);
  return true;
}

bool CBRTFScriptVM::OpLength() {
  ZORAScriptItem x{};
  std::string text;
  if (!PopAny(&x)) return false;
  // Other kinds leave `text` empty and so have length 0. The length counts bytes, not characters.
  if (x.kind == VAL_IDENTITY || x.kind == VAL_STRING) {
    if (!OperandText(x, &text)) return false;
  }
  Push(VAL_INT, static_cast<int32_t>(text.size()));
  return true;
}
