/*
 * Converts a table image between its in-memory form, where links are pointers, and a byte form
 * that can be stored, where links are offsets from the block's start. Both directions walk the
 * same links through VisitHeaderLinks and VisitTableLinks and differ only in the function they
 * pass as `visit`. A link added to an entry type must therefore be added to these walks, or it
 * would be stored as a raw address. When loading, the header links come first, because the table
 * walk follows them.
 */
#include "base/lr/lr_image_bytes.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace {

// Calls `visit` with the address of every link of the header.
template <class Header, class Visit>
void VisitHeaderLinks(Header& h, Visit visit) {
  visit(&h.end_mark);
  visit(&h.symbols_begin);
  visit(&h.symbols_end);
  visit(&h.codes_begin);
  visit(&h.codes_end);
  visit(&h.rights_begin);
  visit(&h.rights_end);
  visit(&h.productions_begin);
  visit(&h.productions_end);
  visit(&h.trans_begin);
  visit(&h.trans_end);
  visit(&h.states_begin);
  visit(&h.states_end);
  visit(&h.pool_begin);
  visit(&h.pool_end);
  visit(&h.dense_actions);
}

// Calls `visit` with the address of every link of the tables the header
// `h` bounds (its links already pointers into the block).
template <class Visit>
void VisitTableLinks(const LRTableImage& h, Visit visit) {
  // The loop ends on equality with the end link, so the distance between the two must be a whole
  // number of entries; Inside checks this before stored bytes are walked.
  for (auto* s = const_cast<LRSymbolEntry*>(h.symbols_begin); s != h.symbols_end; ++s) {
    visit(&s->name);
    visit(&s->enum_def);
    visit(&s->first_set);
    visit(&s->follow_set);
  }
  for (auto* c = const_cast<LRCodeEntry*>(h.codes_begin); c != h.codes_end; ++c) visit(&c->text);
  for (auto* r = const_cast<LRRightEntry*>(h.rights_begin); r != h.rights_end; ++r) {
    visit(&r->symbol);
    visit(&r->code);
  }
  for (auto* p = const_cast<LRProductionEntry*>(h.productions_begin); p != h.productions_end; ++p) {
    visit(&p->left);
    visit(&p->expression);
    visit(&p->right_begin);
    visit(&p->right_end);
  }
  for (auto* t = const_cast<LRTransEntry*>(h.trans_begin); t != h.trans_end; ++t) {
    visit(&t->symbol);
    visit(&t->production);
  }
  for (auto* s = const_cast<LRStateRange*>(h.states_begin); s != h.states_end; ++s) {
    visit(&s->begin);
    visit(&s->end);
  }
}

// A table bounded by `begin` and `end` lies whole inside the block.
template <class Entry>
bool Inside(const Entry* begin, const Entry* end, const char* base, size_t size) {
  // A table may not overlap the header and may end exactly at the block's end. An empty table
  // passes when both links point to the same aligned place, but null links fail because they lie
  // before the block.
  const char* b = reinterpret_cast<const char*>(begin);
  const char* e = reinterpret_cast<const char*>(end);
  return b <= e && b >= base + sizeof(LRTableImage) && e <= base + size &&
         (e - b) % static_cast<std::ptrdiff_t>(sizeof(Entry)) == 0 &&
         reinterpret_cast<uintptr_t>(b) % alignof(Entry) == 0;
}

}  // namespace

std::string TableImageBytes(const LRTableImage& image) {
  const char* base = reinterpret_cast<const char*>(&image);
  std::string bytes(base, static_cast<size_t>(image.total_size));
  auto to_offset = [&](auto* slot) {
    // Offset 0 can stand for null because the header itself lies there, so no table or text starts
    // at it.
    const auto offset = static_cast<uintptr_t>(*slot != nullptr ? reinterpret_cast<const char*>(*slot) - base : 0);
    // The offset goes to the slot's position in the copy. The image is only read, and its links
    // stay pointers throughout the walk.
    std::memcpy(bytes.data() + (reinterpret_cast<const char*>(slot) - base), &offset, sizeof offset);
  };
  VisitHeaderLinks(const_cast<LRTableImage&>(image), to_offset);
  VisitTableLinks(image, to_offset);
  return bytes;
}

std::unique_ptr<char[]> TableImageFromBytes(const void* bytes, size_t size) {
  int32_t recorded = 0;
  if (bytes == nullptr || size < sizeof(LRTableImage)) return nullptr;
  // The total size is the first field of the header, so it can be read before anything else is
  // interpreted.
  std::memcpy(&recorded, bytes, sizeof recorded);
  if (recorded < 0 || static_cast<size_t>(recorded) != size) return nullptr;
  // new[] aligns the block for every entry type, as the loader's own does.
  std::unique_ptr<char[]> block(new (std::nothrow) char[size]);
  if (!block) return nullptr;
  char* base = block.get();
  std::memcpy(base, bytes, size);
  bool inside = true;
  auto to_pointer = [&](auto* slot) {
    uintptr_t offset = 0;
    std::memcpy(&offset, static_cast<const void*>(slot), sizeof offset);
    // An offset equal to `size` is accepted because an end link may point just past the last byte.
    // A larger one is replaced by null and remembered in `inside`, so the walk can go on and the
    // block is refused afterwards.
    if (offset > size) inside = false;
    using Link = std::remove_pointer_t<decltype(slot)>;
    *slot = offset == 0 || offset > size ? nullptr : reinterpret_cast<Link>(base + offset);
  };
  auto* header = reinterpret_cast<LRTableImage*>(base);
  VisitHeaderLinks(*header, to_pointer);
  const LRTableImage& h = *header;
  // The table bounds have to be checked before VisitTableLinks, which reads and writes through
  // them.
  if (!inside || !Inside(h.symbols_begin, h.symbols_end, base, size) ||
      !Inside(h.codes_begin, h.codes_end, base, size) || !Inside(h.rights_begin, h.rights_end, base, size) ||
      !Inside(h.productions_begin, h.productions_end, base, size) || !Inside(h.trans_begin, h.trans_end, base, size) ||
      !Inside(h.states_begin, h.states_end, base, size) || !Inside(h.pool_begin, h.pool_end, base, size)) {
    return nullptr;
  }
  VisitTableLinks(h, to_pointer);
  // `inside` is tested again because the table walk may have met a bad offset after the first
  // test.
  return inside ? std::move(block) : nullptr;
}
