/*
 * Turns a grammar's tables, given as an XML text or a stored byte image, into one memory block
 * whose entries point at each other. A text passes through stages: the Read methods fill and sort
 * record vectors, CheckRecords tests them, and BuildImage lays them out in the block and drops
 * them. The later stages use ids as array indices without testing them again, so this order must
 * be kept. A stored image skips the records and goes through TableImageFromBytes. Either way
 * image_ owns the block and the loader returns a pointer to its start.
 */
#include "base/lr/lr_infos.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/lr/lr_image_bytes.h"
#include "base/lr/lr_plain_xml.h"

namespace {

// A decimal attribute; `missing` when the attribute is absent.
template <class Element>
int32_t IntAttribute(const Element* element, const char* name, int32_t missing) {
  const char* text = element->Attribute(name);
  if (text == nullptr) return missing;
  // strtol stops at the first character that is no digit: "12x" gives 12, and a text without a
  // number gives 0, not `missing`. The clamp keeps large values from wrapping when they are
  // narrowed to 32 bits.
  long value = std::strtol(text, nullptr, 10);
  return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

template <class Element>
std::string TextAttribute(const Element* element, const char* name) {
  const char* text = element->Attribute(name);
  return text != nullptr ? std::string(text) : std::string();
}

// Each flag is set when its word occurs anywhere in the text.
int32_t FlagsOf(const std::string& input_type) {
  // The words may be combined in any order and with any separator, so
  // "TYPE_TERMINATE|TYPE_END_MARK" sets two flags. Unknown words are passed over.
  static const struct {
    const char* word;
    int32_t flag;
  } kWords[] = {{"TYPE_TERMINATE", LR_TYPE_TERMINATE},
                {"TYPE_VARIABLE", LR_TYPE_VARIABLE},
                {"TYPE_END_MARK", LR_TYPE_END_MARK},
                {"TYPE_START_SYMBOL", LR_TYPE_START_SYMBOL}};
  int32_t flags = 0;
  for (const auto& w : kWords) {
    if (input_type.find(w.word) != std::string::npos) flags |= w.flag;
  }
  return flags;
}

// The action type of a `type` text; LR_ACTION_NONE (refused) for any other text.
int32_t ActionTypeOf(const char* type) {
  if (type == nullptr) return LR_ACTION_NONE;
  if (std::strcmp(type, "SHIFT") == 0) return LR_ACTION_SHIFT;
  if (std::strcmp(type, "REDUCE") == 0) return LR_ACTION_REDUCE;
  if (std::strcmp(type, "ACCEPT") == 0) return LR_ACTION_ACCEPT;
  return LR_ACTION_NONE;
}

// -1 (none) or an index inside a table of `count` entries.
bool IsLinkOrNone(int32_t index, size_t count) {
  return index == -1 || (index >= 0 && static_cast<size_t>(index) < count);
}

bool IsIndex(int32_t index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

constexpr size_t kMaxEntries = 32767;

// Entries of the dense action table at most (4 MiB); a larger grammar is
// looked up through its state ranges.
constexpr size_t kMaxDenseEntries = size_t{1} << 20;

// Rounds up to the next multiple: with alignment 8, 13 becomes (13 + 7) / 8 * 8 = 16, and 16 stays
// 16.
size_t AlignUp(size_t n, size_t alignment) { return (n + alignment - 1) / alignment * alignment; }

}  // namespace

CLRInfos::CLRInfos() = default;

CLRInfos::~CLRInfos() { Clear(); }

// The returned pointer belongs to this object and is good until the next load, Clear or the
// destructor. Null means that the text was refused or memory ran out, and nothing is kept in that
// case.
const LRTableImage* CLRInfos::LoadFromBuffer(const char* text, int length) {
  // The previous tables go first, so a failed load does not leave them in place.
  Clear();
  if (text == nullptr || length <= 0) return nullptr;
  try {
    // The generator's plain form is read without a document tree; any other
    // text goes to the XML parser, which reads the plain form the same way.
    base::PlainXmlDocument plain;
    bool read = false;
    // Either document may end with its branch, because the records hold copies of the texts as
    // std::string and do not point into it.
    if (plain.Parse(text, static_cast<size_t>(length))) {
      read = ReadTables(plain.RootElement());
    } else {
      // Element texts (the code texts) lose leading, trailing and repeated
      // blanks, as they always have; attribute values keep theirs.
      tinyxml2::XMLDocument document(true, tinyxml2::COLLAPSE_WHITESPACE);
      document.Parse(text, static_cast<size_t>(length));
      read = !document.Error() && ReadTables(document.RootElement());
    }
    // The order matters: BuildImage indexes its arrays with values that only CheckRecords has
    // compared with the table sizes.
    if (!read || !CheckRecords() || !BuildImage()) {
      Clear();
      return nullptr;
    }
  } catch (const std::bad_alloc&) {
    Clear();
    return nullptr;
  }
  return reinterpret_cast<const LRTableImage*>(image_.get());
}

const LRTableImage* CLRInfos::LoadFromImage(const void* bytes, size_t size) {
  Clear();
  // The bytes are copied into a new block, so the caller's buffer is not needed afterwards. A
  // refused image leaves image_ null, which is also the answer.
  image_ = TableImageFromBytes(bytes, size);
  return reinterpret_cast<const LRTableImage*>(image_.get());
}

void CLRInfos::Clear() {
  image_.reset();
  ClearRecords();
}

// Leaves image_ alone, because BuildImage calls this right after storing the finished block.
void CLRInfos::ClearRecords() {
  symbols_.clear();
  productions_.clear();
  codes_.clear();
  trans_.clear();
  symbol_ids_.clear();
  min_state_id_ = 0;
  max_state_id_ = 0;
}

// Answers the symbol's input_id, or -1 for a null or unknown name. The names are dropped with the
// other records once the image is built, so this finds symbols only while a text is being loaded.
int32_t CLRInfos::FindSymbol(const char* name) const {
  if (name == nullptr) return -1;
  auto it = symbol_ids_.find(name);
  return it == symbol_ids_.end() ? -1 : it->second;
}

template <class Element>
bool CLRInfos::ReadTables(const Element* root) {
  if (root == nullptr) return false;
  const auto* alphabet = root->FirstChildElement("lr_alphabet");
  const auto* productions = root->FirstChildElement("lr_productions");
  const auto* codes = root->FirstChildElement("lr_bind_codes");
  const auto* states = root->FirstChildElement("lr_states");
  const auto* trans = root->FirstChildElement("lr_trans_area");
  // All five sections must be present, though each may be empty as far as this test goes.
  if (!alphabet || !productions || !codes || !states || !trans) return false;
  // The alphabet has to be read first, since productions and actions name their symbols and
  // FindSymbol looks them up at once. Codes are referred to by index, which CheckRecords compares
  // later, so their place is not critical.
  if (!ReadAlphabet(alphabet) || !ReadProductions(productions)) return false;
  ReadCodes(codes);
  min_state_id_ = IntAttribute(states, "min_state_id", 0);
  max_state_id_ = IntAttribute(states, "max_state_id", 0);
  return ReadTrans(trans);
}

template <class Element>
bool CLRInfos::ReadAlphabet(const Element* alphabet) {
  for (const auto* e = alphabet->FirstChildElement("lr_input"); e; e = e->NextSiblingElement("lr_input")) {
    symbols_.push_back(SymbolRecord{IntAttribute(e, "input_id", 0), FlagsOf(TextAttribute(e, "input_type")),
                                    TextAttribute(e, "name"), TextAttribute(e, "enum_def"),
                                    TextAttribute(e, "first_set"), TextAttribute(e, "follow_set")});
  }
  // The document may list its entries in any order. Sorting by id lets CheckRecords demand that
  // each id equals its position.
  std::stable_sort(symbols_.begin(), symbols_.end(),
                   [](const SymbolRecord& a, const SymbolRecord& b) { return a.input_id < b.input_id; });
  for (const SymbolRecord& s : symbols_) symbol_ids_.emplace(s.name, s.input_id);
  return true;
}

template <class Element>
bool CLRInfos::ReadProductions(const Element* productions) {
  for (const auto* e = productions->FirstChildElement("lr_production"); e; e = e->NextSiblingElement("lr_production")) {
    // A missing reduct_code_index reads as -1, no code, whereas a missing bind_code_index on a
    // right-hand symbol below reads as 0, the first code.
    ProductionRecord p{IntAttribute(e, "index", 0),
                       IntAttribute(e, "right_length", 0),
                       FindSymbol(e->Attribute("left_symbol")),
                       TextAttribute(e, "expression"),
                       IntAttribute(e, "reduct_code_index", -1),
                       {}};
    // Covers both a missing left_symbol attribute and a name that the alphabet lacks, since
    // FindSymbol answers -1 for each.
    if (p.left_symbol < 0) return false;
    for (const auto* r = e->FirstChildElement("lr_pro_right"); r; r = r->NextSiblingElement("lr_pro_right")) {
      RightRecord right{IntAttribute(r, "index", 0), FindSymbol(r->Attribute("symbol")),
                        IntAttribute(r, "bind_code_index", 0)};
      if (right.symbol < 0) return false;
      p.rights.push_back(right);
    }
    // Puts the right-hand symbols in the order of their index, which is the order BuildImage
    // copies them in.
    std::stable_sort(p.rights.begin(), p.rights.end(),
                     [](const RightRecord& a, const RightRecord& b) { return a.index < b.index; });
    productions_.push_back(std::move(p));
  }
  std::stable_sort(productions_.begin(), productions_.end(),
                   [](const ProductionRecord& a, const ProductionRecord& b) { return a.index < b.index; });
  return true;
}

template <class Element>
void CLRInfos::ReadCodes(const Element* codes) {
  for (const auto* e = codes->FirstChildElement("lr_code"); e; e = e->NextSiblingElement("lr_code")) {
    // An element without text gives null here and is kept as an empty code, so the indices of the
    // others still match their positions.
    const char* text = e->GetText();
    codes_.push_back(CodeRecord{IntAttribute(e, "index", 0), text != nullptr ? text : ""});
  }
  std::stable_sort(codes_.begin(), codes_.end(),
                   [](const CodeRecord& a, const CodeRecord& b) { return a.index < b.index; });
}

template <class Element>
bool CLRInfos::ReadTrans(const Element* trans_area) {
  for (const auto* e = trans_area->FirstChildElement("lr_trans"); e; e = e->NextSiblingElement("lr_trans")) {
    TransRecord t{IntAttribute(e, "state_from", 0), IntAttribute(e, "state_to", 0), FindSymbol(e->Attribute("input")),
                  ActionTypeOf(e->Attribute("type")), IntAttribute(e, "production", 0)};
    // An action on an unknown symbol refuses the whole document instead of being left out.
    if (t.input < 0) return false;
    trans_.push_back(t);
  }
  // By state, then symbol, a shift before a reduce or accept of the same pair.
  std::stable_sort(trans_.begin(), trans_.end(), [](const TransRecord& a, const TransRecord& b) {
    if (a.state_from != b.state_from) return a.state_from < b.state_from;
    if (a.input != b.input) return a.input < b.input;
    // Two shifts compare as equal in both directions, as a sort comparison must. Actions that tie
    // keep their order in the document.
    return a.type == LR_ACTION_SHIFT && b.type != LR_ACTION_SHIFT;
  });
  return true;
}

// Tests what BuildImage relies on: ids that equal positions, links that stay within their tables,
// and states within the declared range. It expects the vectors to be sorted already.
bool CLRInfos::CheckRecords() const {
  // Tokens keep symbol ids and code indices in 16 bits.
  if (symbols_.size() > kMaxEntries || codes_.size() > kMaxEntries) return false;
  bool has_end_mark = false;
  for (size_t i = 0; i < symbols_.size(); ++i) {
    // After the sort the ids must run 0, 1, 2 and so on. Both a gap (0, 1, 3) and a duplicate (0,
    // 1, 1) fail at position 2. This lets an id serve directly as an index into the symbol table.
    if (symbols_[i].input_id != static_cast<int32_t>(i)) return false;
    if (symbols_[i].flags & LR_TYPE_END_MARK) has_end_mark = true;
  }
  if (!has_end_mark) return false;
  for (size_t i = 0; i < codes_.size(); ++i) {
    if (codes_[i].index != static_cast<int32_t>(i)) return false;
  }
  for (size_t i = 0; i < productions_.size(); ++i) {
    const ProductionRecord& p = productions_[i];
    // A negative right_length becomes a huge size_t in the cast and so cannot match the number of
    // symbols read.
    if (p.index != static_cast<int32_t>(i) || p.rights.size() != static_cast<size_t>(p.right_length)) return false;
    for (const RightRecord& r : p.rights) {
      if (!IsLinkOrNone(r.bind_code_index, codes_.size())) return false;
    }
  }
  // Every state but the start state is the target of a shift: a document
  // cannot describe more states than it has actions, plus one.
  if (min_state_id_ != 0 || max_state_id_ < min_state_id_ || static_cast<size_t>(max_state_id_) > trans_.size()) {
    // With 10 actions the highest state id may be 10, which makes 11 states; 11 is refused. This
    // also keeps a short document from asking for an enormous state table.
    return false;
  }
  for (const TransRecord& t : trans_) {
    if (t.type == LR_ACTION_NONE) return false;
    if (t.state_from < min_state_id_ || t.state_from > max_state_id_) return false;
    // -1 passes here for a shift, which needs no production. A reduce or accept must name a real
    // one and is tested again below.
    if (!IsLinkOrNone(t.production, productions_.size())) return false;
    bool shift = t.type == LR_ACTION_SHIFT;
    // Only a shift has its target state tested; for the other types state_to is copied as it
    // stands.
    if (shift && (t.state_to < min_state_id_ || t.state_to > max_state_id_)) return false;
    if ((t.type == LR_ACTION_REDUCE || t.type == LR_ACTION_ACCEPT) && !IsIndex(t.production, productions_.size())) {
      return false;
    }
  }
  return true;
}

namespace {

// Byte offsets of the tables inside the image block, in table order.
struct ImageLayout {
  size_t symbols, codes, rights, productions, trans, states, dense, pool, total;
};

// Each table starts where the one before it ends, rounded up to the alignment of its entries. The
// header comes first, at offset 0, and the pool last, where it needs no rounding because it holds
// single characters.
ImageLayout LayOut(size_t symbols, size_t codes, size_t rights, size_t productions, size_t trans, size_t states,
                   size_t dense, size_t pool) {
  ImageLayout l;
  l.symbols = AlignUp(sizeof(LRTableImage), alignof(LRSymbolEntry));
  l.codes = AlignUp(l.symbols + symbols * sizeof(LRSymbolEntry), alignof(LRCodeEntry));
  l.rights = AlignUp(l.codes + codes * sizeof(LRCodeEntry), alignof(LRRightEntry));
  l.productions = AlignUp(l.rights + rights * sizeof(LRRightEntry), alignof(LRProductionEntry));
  l.trans = AlignUp(l.productions + productions * sizeof(LRProductionEntry), alignof(LRTransEntry));
  l.states = AlignUp(l.trans + trans * sizeof(LRTransEntry), alignof(LRStateRange));
  l.dense = AlignUp(l.states + states * sizeof(LRStateRange), alignof(int32_t));
  l.pool = l.dense + dense * sizeof(int32_t);
  l.total = l.pool + pool;
  return l;
}

// The string pool: every text with its NUL, each at the offset recorded.
class TextPool {
 public:
  // Answers an offset and not a pointer, since pool_ may move as it grows and is later copied into
  // the block. Adding "ab" and then "c" gives 0 and 3, with 5 bytes in the pool. Equal texts are
  // stored once per call.
  size_t Add(const std::string& text) {
    size_t offset = pool_.size();
    pool_.append(text);
    pool_.push_back('\0');
    return offset;
  }
  const std::string& Bytes() const { return pool_; }

 private:
  std::string pool_;
};

}  // namespace

// Needs records that CheckRecords has accepted. On failure image_ is not touched and the records
// remain, and LoadFromBuffer clears them.
bool CLRInfos::BuildImage() {
  // Texts first, so that the pool's size is known: per symbol its name,
  // enum_def, first_set and follow_set; then the codes; then the expressions.
  TextPool pool;
  std::vector<size_t> symbol_texts, code_texts, expression_texts;
  for (const SymbolRecord& s : symbols_) {
    for (const std::string* t : {&s.name, &s.enum_def, &s.first_set, &s.follow_set}) {
      symbol_texts.push_back(pool.Add(*t));
    }
  }
  for (const CodeRecord& c : codes_) code_texts.push_back(pool.Add(c.text));
  for (const ProductionRecord& p : productions_) expression_texts.push_back(pool.Add(p.expression));

  size_t right_count = 0;
  for (const ProductionRecord& p : productions_) right_count += p.rights.size();
  const size_t state_count = static_cast<size_t>(max_state_id_ - min_state_id_) + 1;
  // Dividing the limit avoids an overflow in the product. With 200 symbols, 1048576 / 200 = 5242,
  // so 5242 states still get a dense table and 5243 get none.
  const size_t dense_count =
      state_count <= kMaxDenseEntries / std::max<size_t>(symbols_.size(), 1) ? state_count * symbols_.size() : 0;
  const ImageLayout l = LayOut(symbols_.size(), codes_.size(), right_count, productions_.size(), trans_.size(),
                               state_count, dense_count, pool.Bytes().size());
  // The header records the total size in an int32_t, so a larger block could not be described.
  if (l.total > static_cast<size_t>(INT32_MAX)) return false;

  // Zeroed, so that the padding between tables is the same in every build
  // of the block (the generator writes it out whole).
  std::unique_ptr<char[]> block(new (std::nothrow) char[l.total]());
  if (!block) return false;
  char* base = block.get();
  char* text = base + l.pool;
  std::memcpy(text, pool.Bytes().data(), pool.Bytes().size());

  auto* symbols = reinterpret_cast<LRSymbolEntry*>(base + l.symbols);
  const LRSymbolEntry* end_mark = nullptr;
  for (size_t i = 0; i < symbols_.size(); ++i) {
    // Four offsets were added per symbol, so symbol 2 uses entries 8 to 11, in the order name,
    // enum_def, first_set, follow_set.
    const size_t* t = &symbol_texts[i * 4];
    new (&symbols[i])
        LRSymbolEntry{symbols_[i].input_id, symbols_[i].flags, text + t[0], text + t[1], text + t[2], text + t[3]};
    if (symbols_[i].flags & LR_TYPE_END_MARK) end_mark = &symbols[i];  // the last one wins
  }
  auto* codes = reinterpret_cast<LRCodeEntry*>(base + l.codes);
  for (size_t i = 0; i < codes_.size(); ++i) new (&codes[i]) LRCodeEntry{codes_[i].index, text + code_texts[i]};

  auto* rights = reinterpret_cast<LRRightEntry*>(base + l.rights);
  auto* productions = reinterpret_cast<LRProductionEntry*>(base + l.productions);
  size_t r = 0;
  for (size_t i = 0; i < productions_.size(); ++i) {
    const ProductionRecord& p = productions_[i];
    // All productions share one array of right-hand symbols, and `r` runs on from one to the next.
    // Lengths 2, 0 and 3 give the ranges [0, 2), [2, 2) and [2, 5), so an empty production has
    // equal begin and end links.
    const LRRightEntry* first = &rights[r];
    for (const RightRecord& right : p.rights) {
      const LRCodeEntry* code = right.bind_code_index == -1 ? nullptr : &codes[right.bind_code_index];
      new (&rights[r++]) LRRightEntry{right.index, &symbols[right.symbol], code};
    }
    new (&productions[i]) LRProductionEntry{
        p.index,   &symbols[p.left_symbol], p.right_length, text + expression_texts[i], p.reduct_code_index, first,
        &rights[r]};
  }

  auto* trans = reinterpret_cast<LRTransEntry*>(base + l.trans);
  for (size_t i = 0; i < trans_.size(); ++i) {
    const TransRecord& t = trans_[i];
    // Entries are linked by address within the block, which is why the start of the productions
    // table had to be fixed before the actions are written.
    const LRProductionEntry* production = t.production == -1 ? nullptr : &productions[t.production];
    new (&trans[i]) LRTransEntry{t.state_from, t.state_to, &symbols[t.input], t.type, production};
  }
  auto* states = reinterpret_cast<LRStateRange*>(base + l.states);
  // Reads trans_ for the state numbers but stores pointers into the block's own action table, so
  // the two must have the same order.
  FillStateRanges(states, state_count, trans);
  int32_t* dense = dense_count > 0 ? reinterpret_cast<int32_t*>(base + l.dense) : nullptr;
  if (dense != nullptr) FillDenseActions(dense, dense_count);

  // The header fills the space kept at the block's start. Each end link points one past its last
  // entry, and without a dense table both the pointer and the row width are zero.
  new (base) LRTableImage{static_cast<int32_t>(l.total),
                          end_mark,
                          symbols,
                          symbols + symbols_.size(),
                          codes,
                          codes + codes_.size(),
                          rights,
                          rights + right_count,
                          productions,
                          productions + productions_.size(),
                          trans,
                          trans + trans_.size(),
                          states,
                          states + state_count,
                          text,
                          text + pool.Bytes().size(),
                          dense,
                          dense != nullptr ? static_cast<int32_t>(symbols_.size()) : 0};
  // Moving the unique_ptr does not move the memory, so the links inside the block stay valid. The
  // records can go now because nothing in the block points into them.
  image_ = std::move(block);
  ClearRecords();
  return true;
}

void CLRInfos::FillStateRanges(LRStateRange* states, size_t state_count, const LRTransEntry* trans) const {
  // A state without actions keeps two null links, which a loop from begin to end treats as an
  // empty range.
  for (size_t i = 0; i < state_count; ++i) {
    new (&states[i]) LRStateRange{min_state_id_ + static_cast<int32_t>(i), nullptr, nullptr};
  }
  // The actions are sorted by state, so each state's run is contiguous.
  for (size_t i = 0; i < trans_.size(); ++i) {
    // Actions with state_from 0, 0, 2 give state 0 the entries [0, 2), leave state 1 empty and
    // give state 2 the entries [2, 3).
    LRStateRange& range = states[trans_[i].state_from - min_state_id_];
    if (range.begin == nullptr) {
      range.begin = &trans[i];
      range.end = range.begin + 1;
    } else {
      ++range.end;
    }
  }
}

// Fills one row per state and one column per symbol. A cell holds the index of the pair's action
// in the sorted table, or -1 when there is no single one.
void CLRInfos::FillDenseActions(int32_t* dense, size_t dense_count) const {
  std::fill(dense, dense + dense_count, -1);
  const size_t symbol_count = symbols_.size();
  // The actions are sorted by state and symbol: a pair's actions are
  // neighbours, and a pair with several has none (as a lookup by range
  // answers).
  for (size_t i = 0; i < trans_.size(); ++i) {
    const TransRecord& t = trans_[i];
    // Looking at the direct neighbours is enough, even for three or more actions on one pair,
    // because each of them has an equal one beside it.
    const bool several =
        (i > 0 && trans_[i - 1].state_from == t.state_from && trans_[i - 1].input == t.input) ||
        (i + 1 < trans_.size() && trans_[i + 1].state_from == t.state_from && trans_[i + 1].input == t.input);
    // With 5 symbols, state 2 and symbol 3 use cell 2 * 5 + 3 = 13.
    const size_t at = static_cast<size_t>(t.state_from - min_state_id_) * symbol_count + static_cast<size_t>(t.input);
    // If actions 4 and 5 share a pair, both write -1 to the same cell, so neither of them wins by
    // coming last.
    dense[at] = several ? -1 : static_cast<int32_t>(i);
  }
}
