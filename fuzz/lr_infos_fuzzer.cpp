// The loader of parse-table documents over any text. A document it accepts
// compiles into one block whose every link lands inside the block, in the
// table it names, and whose every text ends inside the string pool. A text
// that the loader's plain reader takes reads as the XML parser reads it.

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/lr/lr_infos.h"
#include "base/lr/lr_plain_xml.h"
#include "base/lr/lr_table_image.h"
#include "fuzz/fuzz_check.h"

namespace {

using zel_fuzz::Check;

// True when `p` is null (and `nullable`) or points at an entry of [begin, end).
template <class T>
bool In(const T* p, const T* begin, const T* end, bool nullable) {
  // The range is half open: a pointer equal to `end` is refused, as no entry lies there.
  return p == nullptr ? nullable : (begin <= p && p < end);
}

// A start inside the pool is not enough: the zero must also come before `pool_end`, or reading the
// text would run out of the pool.
bool InPool(const LRTableImage& image, const char* text) {
  return text != nullptr && image.pool_begin <= text && text < image.pool_end &&
         std::memchr(text, '\0', static_cast<size_t>(image.pool_end - text)) != nullptr;
}

// The order matters: a failed check ends the process, so each table's pointers are tested before a
// later loop follows them.
void CheckImage(const LRTableImage& image) {
  const char* block = reinterpret_cast<const char*>(&image);
  // The block begins at the image header itself, so `total_size` is counted from the address of
  // `image`.
  Check(image.pool_end <= block + image.total_size, "the string pool ends inside the block");
  Check(In(image.end_mark, image.symbols_begin, image.symbols_end, false), "the end mark is a symbol");
  for (const LRSymbolEntry* s = image.symbols_begin; s != image.symbols_end; ++s) {
    Check(InPool(image, s->name) && InPool(image, s->enum_def) && InPool(image, s->first_set) &&
              InPool(image, s->follow_set),
          "a symbol's texts lie in the pool");
  }
  for (const LRCodeEntry* c = image.codes_begin; c != image.codes_end; ++c) {
    Check(InPool(image, c->text), "a code's text lies in the pool");
  }
  for (const LRProductionEntry* p = image.productions_begin; p != image.productions_end; ++p) {
    Check(In(p->left, image.symbols_begin, image.symbols_end, false), "a production's left side is a symbol");
    Check(InPool(image, p->expression), "a production's expression lies in the pool");
    // Equal bounds are allowed, for a production with an empty right-hand side. This must hold
    // before the loop below reads the entries between the bounds.
    Check(image.rights_begin <= p->right_begin && p->right_begin <= p->right_end && p->right_end <= image.rights_end,
          "a production's right-hand side lies in the right-hand table");
    Check(p->right_end - p->right_begin == p->right_length, "a production has right_length right-hand entries");
    for (const LRRightEntry* r = p->right_begin; r != p->right_end; ++r) {
      Check(In(r->symbol, image.symbols_begin, image.symbols_end, false), "a right-hand entry is a symbol");
      // Unlike the symbol, the code may be null: a right-hand entry need not carry one.
      Check(In(r->code, image.codes_begin, image.codes_end, true), "a right-hand code is a code or none");
    }
  }
  for (const LRTransEntry* t = image.trans_begin; t != image.trans_end; ++t) {
    Check(In(t->symbol, image.symbols_begin, image.symbols_end, false), "an action's symbol is a symbol");
    Check(In(t->production, image.productions_begin, image.productions_end, true),
          "an action's production is a production or none");
    // The check above lets any action go without a production; these two types may not.
    if (t->type == LR_ACTION_REDUCE || t->type == LR_ACTION_ACCEPT) {
      Check(t->production != nullptr, "a reduce or accept names its production");
    }
  }
  const int32_t state_count = static_cast<int32_t>(image.states_end - image.states_begin);
  for (const LRStateRange* s = image.states_begin; s != image.states_end; ++s) {
    // This makes a state's number its index, so a shift's `state_to` can be checked against
    // `state_count` alone.
    Check(s->state == s - image.states_begin, "state i is entry i");
    // A state without actions has two null bounds. An empty range with non-null bounds is refused
    // further down by `begin < end`.
    Check((s->begin == nullptr) == (s->end == nullptr), "a state's actions are both bounds or none");
    if (s->begin == nullptr) continue;
    Check(image.trans_begin <= s->begin && s->begin < s->end && s->end <= image.trans_end,
          "a state's actions lie in the action table");
    for (const LRTransEntry* t = s->begin; t != s->end; ++t) {
      Check(t->state_from == s->state, "a state's actions start from it");
      // The first action has no predecessor in its state, so `t[-1]` is read from the second on.
      // Equal ids may follow each other: 3, 3, 7 passes and 3, 7, 5 fails. Both symbols are known
      // to be non-null from the loop over the action table.
      if (t != s->begin) Check(t[-1].symbol->input_id <= t->symbol->input_id, "a state's actions are sorted");
      if (t->type == LR_ACTION_SHIFT) Check(t->state_to >= 0 && t->state_to < state_count, "a shift goes to a state");
    }
  }
}

// The same elements, attributes and texts, in the same order.
bool SameTree(const tinyxml2::XMLElement* full, const base::PlainXmlElement* plain) {
  // Two missing elements are the same, one missing is a difference; past this line both can be
  // read.
  if (full == nullptr || plain == nullptr) return full == nullptr && plain == nullptr;
  if (plain->Name() != std::string(full->Name())) return false;
  size_t attributes = 0;
  for (const tinyxml2::XMLAttribute* a = full->FirstAttribute(); a != nullptr; a = a->Next(), ++attributes) {
    const char* value = plain->Attribute(a->Name());
    if (value == nullptr || std::strcmp(value, a->Value()) != 0) return false;
  }
  // The loop finds each of the parser's attributes in the plain element; the count catches one
  // that only the plain element has.
  if (attributes != plain->AttributeCount()) return false;
  const char* text = full->GetText();
  // No text and an empty text are different answers here. strcmp is reached only when both texts
  // are there.
  if ((text == nullptr) != (plain->GetText() == nullptr) ||
      (text != nullptr && std::strcmp(text, plain->GetText()) != 0))
    return false;
  const tinyxml2::XMLElement* a = full->FirstChildElement();
  const base::PlainXmlElement* b = plain->FirstChildElement();
  for (; a != nullptr && b != nullptr; a = a->NextSiblingElement(), b = b->NextSiblingElement()) {
    if (!SameTree(a, b)) return false;
  }
  // The loop stops at the end of the shorter list, so a child left over on either side shows up
  // here as a non-null pointer.
  return a == nullptr && b == nullptr;
}

void CheckPlainReading(const char* text, size_t size) {
  base::PlainXmlDocument plain;
  // The check goes one way: the plain reader may refuse any text, but what it takes it must read
  // like the parser.
  if (!plain.Parse(text, size)) return;
  // The parser decodes entities (`true`) and collapses whitespace, so the plain reader's values
  // and texts are held to those two settings.
  tinyxml2::XMLDocument full(true, tinyxml2::COLLAPSE_WHITESPACE);
  full.Parse(text, size);
  Check(!full.Error() && SameTree(full.RootElement(), plain.RootElement()),
        "a text the plain reader takes reads as the XML parser reads it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The limit also keeps `size` within the int that LoadFromBuffer takes.
  if (size > 1 << 20) return 0;
  CLRInfos infos;
  const LRTableImage* image = infos.LoadFromBuffer(reinterpret_cast<const char*>(data), static_cast<int>(size));
  // Null means the loader refused the document, which is a valid outcome for arbitrary bytes. The
  // plain reader is tried on the same bytes either way.
  if (image != nullptr) CheckImage(*image);
  CheckPlainReading(reinterpret_cast<const char*>(data), size);
  return 0;
}
