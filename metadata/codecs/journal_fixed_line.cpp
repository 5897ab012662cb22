#include "metadata/codecs/journal_fixed_line.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/api/metadata_manager.h"
#include "md/__dat_act_segment.h"
#include "md_model/md_field_text.h"
#include "md_model/md_walk.h"
#include "md_model/xml_value_text.h"

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n";
constexpr std::string_view kActionStart = "<DatActionIns t_action = \"";
constexpr std::string_view kInsCode = "\" ins_code = \"";
constexpr std::string_view kOperand = "\" operand = \"";
constexpr std::string_view kActionEnd = "\" />";
// The operand's own marks as they stand escaped in the line.
constexpr std::string_view kEscapedDeclaration =
    "&lt;?xml version=&quot;1.0&quot; encoding=&quot;GB2312&quot;?&gt;\r\n&lt;";
constexpr std::string_view kEscapedValueStart = " = &quot;";
constexpr std::string_view kEscapedQuote = "&quot;";
constexpr std::string_view kEscapedRecordEnd = " /&gt;\r\n";

// A cursor over the line that only moves past what it expects.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool Skip(std::string_view expected) {
    if (text_.size() < expected.size() || std::memcmp(text_.data(), expected.data(), expected.size()) != 0) {
      return false;
    }
    text_.remove_prefix(expected.size());
    return true;
  }
  // The text up to the next `end` (not taken); false when there is none.
  bool Until(char end, std::string_view* taken) {
    const size_t at = text_.find(end);
    if (at == std::string_view::npos) return false;
    *taken = text_.substr(0, at);
    text_.remove_prefix(at);
    return true;
  }
  // Takes a plain value up to `end` (not taken); see TakePlainValue.
  bool Value(char end, bool breaks);
  // The same, the value written unescaped to `out`.
  bool Value(char end, bool breaks, CJournalFixedLineReader::ValueText* out);
  std::string_view rest() const { return text_; }

 private:
  std::string_view text_;
};

// What a byte of a value is to TakePlainValue.
enum ByteKind : uint8_t { kPlain, kLead, kBreak, kReference, kEnd, kRefused };

constexpr std::array<uint8_t, 256> kByteKinds = [] {
  std::array<uint8_t, 256> kinds{};
  for (size_t byte = 0; byte < kinds.size(); ++byte) {
    if (byte >= 0x81 && byte <= 0xFE) {
      kinds[byte] = kLead;
    } else if (byte < 0x20 || byte > 0x7E) {
      kinds[byte] = kRefused;
    }
  }
  for (unsigned char byte : {'\r', '\n', '\t'}) kinds[byte] = kBreak;
  kinds['>'] = kRefused;
  kinds['\''] = kRefused;
  kinds['"'] = kEnd;  // ends an attribute's value, else refused
  kinds['<'] = kEnd;  // ends an element's text, else refused
  kinds['&'] = kReference;
  return kinds;
}();

// The length of the reference at `text` (which starts with '&') when it is
// one of the five the writer writes, with its character; else 0.
size_t ReferenceAt(std::string_view text, char* character) {
  const auto is = [&text](std::string_view reference, char meant, char* out) -> size_t {
    if (!text.starts_with(reference)) return 0;
    *out = meant;
    return reference.size();
  };
  if (text.size() < 4) return 0;
  switch (text[1]) {
    case 'l': return is("&lt;", '<', character);
    case 'g': return is("&gt;", '>', character);
    case 'q': return is("&quot;", '"', character);
    case 'a': return text[2] == 'm' ? is("&amp;", '&', character) : is("&apos;", '\'', character);
    default: return 0;
  }
}

#if defined(__SSE2__)
// A mask of the bytes of `chunk` that are not plain printable ASCII: below
// 0x20 or above 0x7E (signed, below 0x20), DEL, and the five the writer
// escapes.
int NonPlainMask(__m128i chunk) {
  const __m128i below = _mm_cmplt_epi8(chunk, _mm_set1_epi8(0x20));
  const __m128i del = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(0x7F));
  const __m128i quote = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('"'));
  const __m128i amp = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('&'));
  const __m128i apostrophe = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\''));
  const __m128i less = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('<'));
  const __m128i greater = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('>'));
  const __m128i others = _mm_or_si128(_mm_or_si128(_mm_or_si128(below, del), _mm_or_si128(quote, amp)),
                                      _mm_or_si128(apostrophe, _mm_or_si128(less, greater)));
  return _mm_movemask_epi8(others);
}
#endif

// The first byte of `bytes` from `at` on (below `size`) that is not plain
// printable ASCII, or `size`.
size_t SkipPlainBytes(const unsigned char* bytes, size_t at, size_t size) {
#if defined(__SSE2__)
  for (; at + 16 <= size; at += 16) {
    const int found = NonPlainMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)));
    if (found != 0) return at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
  }
#endif
  while (at < size && kByteKinds[bytes[at]] == kPlain) ++at;
  return at;
}

// SkipPlainBytes that also copies the plain bytes it passes to `out`. It
// may write up to sixteen bytes at `out` beyond them, never more than
// size - at in all.
size_t CopyPlainBytes(const unsigned char* bytes, size_t at, size_t size, char* out) {
#if defined(__SSE2__)
  for (; at + 16 <= size; at += 16, out += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
    const int found = NonPlainMask(chunk);
    if (found != 0) return at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
  }
#endif
  while (at < size && kByteKinds[bytes[at]] == kPlain) *out++ = static_cast<char>(bytes[at++]);
  return at;
}

// The length of the value at the start of `text`, up to `end` ('"' or '<'),
// when it is one as the writer writes it and no reader could take
// otherwise: printable ASCII but the five characters the writer escapes,
// each '&' one of the five references, whole GBK characters, and line
// breaks and tabs where `breaks` allows them; npos for anything else, which
// is the engine's to read (the fuzzer found it refuses a raw '>' and a raw
// '\'' in a value). Unless `out` is null, the value is written there
// unescaped (*written bytes; `out` has room for text.size() bytes) in the
// one pass that checks it.
size_t TakePlainValue(std::string_view text, char end, bool breaks, char* out, size_t* written) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  // The unescaped value is never longer than the text it comes from, so the
  // plain bytes can be copied sixteen at a time before they are looked at:
  // `out` has room for what is left of the text.
  char* to = out;
  size_t i = 0;
  for (;;) {
    if (out != nullptr) {
      const size_t from = i;
      i = CopyPlainBytes(bytes, i, size, to);
      to += i - from;
    } else {
      i = SkipPlainBytes(bytes, i, size);
    }
    if (i >= size) return std::string_view::npos;  // no end
    switch (kByteKinds[bytes[i]]) {
      case kLead: {  // a GBK lead byte takes its trail byte
        const unsigned char trail = i + 1 < size ? bytes[i + 1] : 0;
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return std::string_view::npos;
        if (out != nullptr) {
          *to++ = static_cast<char>(bytes[i]);
          *to++ = static_cast<char>(trail);
        }
        i += 2;
        continue;
      }
      case kBreak:
        if (!breaks) return std::string_view::npos;
        if (out != nullptr) *to++ = static_cast<char>(bytes[i]);
        ++i;
        continue;
      case kReference: {
        char character = 0;
        const size_t length = ReferenceAt(text.substr(i), &character);
        if (length == 0) return std::string_view::npos;
        if (out != nullptr) *to++ = character;
        i += length;
        continue;
      }
      case kEnd:
        if (bytes[i] != static_cast<unsigned char>(end)) return std::string_view::npos;
        if (out != nullptr) *written = static_cast<size_t>(to - out);
        return i;
      default: return std::string_view::npos;
    }
  }
}

bool Cursor::Value(char end, bool breaks) {
  const size_t length = TakePlainValue(text_, end, breaks, nullptr, nullptr);
  if (length == std::string_view::npos) return false;
  text_.remove_prefix(length);
  return true;
}

bool Cursor::Value(char end, bool breaks, CJournalFixedLineReader::ValueText* out) {
  size_t written = 0;
  const size_t length = TakePlainValue(text_, end, breaks, out->Room(text_.size()), &written);
  if (length == std::string_view::npos) return false;
  out->SetLength(written);
  text_.remove_prefix(length);
  return true;
}

// The length of the text at the start of `text` up to its first '&', when
// every byte before it is plain printable ASCII or part of a whole GBK
// character: such a value reads the same escaped as unescaped. npos when
// there is no '&' or another byte comes first.
size_t UnescapedPlainLength(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  for (size_t i = SkipPlainBytes(bytes, 0, size); i < size; i = SkipPlainBytes(bytes, i, size)) {
    switch (kByteKinds[bytes[i]]) {
      case kLead: {
        const unsigned char trail = i + 1 < size ? bytes[i + 1] : 0;
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return std::string_view::npos;
        i += 2;
        continue;
      }
      case kReference: return i;
      default: return std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

// True for a vector of single values (not texts, not records), which the
// attribute form writes as one child element per value.
bool ValueVector(const MdFieldDef& field) {
  return MdIsVector(field) && field.type != MD_CHAR && field.type != MD_CLASS && field.type <= MD_ENUM;
}

bool AllDigits(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

CJournalFixedLineReader::~CJournalFixedLineReader() { DropRecord(); }

void CJournalFixedLineReader::DropRecord() {
  if (record_ != nullptr) record_type_->destroy(record_);
  record_ = nullptr;
  record_type_ = nullptr;
}

const MdClassDef* CJournalFixedLineReader::TypeNamed(std::string_view name) {
  if (type_ != nullptr && name == type_name_) return type_;
  type_name_.assign(name);
  CMdClass* found = types_ != nullptr ? MdFindClassInPackages(types_, type_name_.c_str()) : nullptr;
  type_ = found != nullptr ? found->GetDef() : nullptr;
  return type_;
}

bool CJournalFixedLineReader::ActionTypeKnown() {
  if (action_type_known_ < 0) {
    CMdClass* found = types_ != nullptr ? MdFindClassInPackages(types_, "DatActionIns") : nullptr;
    action_type_known_ = found != nullptr && found->GetDef() == MdClassOf<DatActionIns>() ? 1 : 0;
  }
  return action_type_known_ == 1;
}

bool CJournalFixedLineReader::Read(std::string_view line, int* ins_code, const MdClassDef** type, void** record) {
  DropRecord();
  if (!ActionTypeKnown()) return false;
  Cursor outer(line);
  std::string_view code;
  if (!outer.Skip(kDeclaration) || !outer.Skip(kActionStart) || !outer.Value('"', false) || !outer.Skip(kInsCode) ||
      !outer.Until('"', &code) || !AllDigits(code) || !outer.Skip(kOperand)) {
    return false;
  }
  const MdClassDef* found = ReadEscapedRecord(outer.rest());
  if (found == nullptr) {
    DropRecord();
    if (!outer.Value('"', true, &operand_) || !outer.Skip(kActionEnd)) return false;
    if (!outer.rest().empty() && outer.rest() != "\r\n") return false;
    Cursor inner(operand_.view());
    std::string_view name;
    if (!inner.Skip(kDeclaration) || !inner.Skip("<") || !inner.Until(' ', &name)) return false;
    found = TypeNamed(name);
    if (found == nullptr || found->create == nullptr || found->destroy == nullptr) return false;
    if (!ReadRecord(found, inner.rest())) return false;
  }
  *ins_code = XmlParseInteger(code);
  *type = found;
  *record = record_;
  return true;
}

const MdClassDef* CJournalFixedLineReader::ReadEscapedRecord(std::string_view text) {
  Cursor cursor(text);
  std::string_view name;
  if (!cursor.Skip(kEscapedDeclaration) || !cursor.Until(' ', &name) ||
      SkipPlainBytes(reinterpret_cast<const unsigned char*>(name.data()), 0, name.size()) != name.size()) {
    return nullptr;
  }
  const MdClassDef* type = TypeNamed(name);
  if (type == nullptr || type->create == nullptr || type->destroy == nullptr) return nullptr;
  record_ = type->create();
  if (record_ == nullptr) return nullptr;
  record_type_ = type;
  try {
    for (const EscapedAttribute& attribute : EscapedAttributesOf(type)) {
      const MdFieldDef& field = *attribute.field;
      if (!cursor.Skip(attribute.start)) return nullptr;
      const size_t length = UnescapedPlainLength(cursor.rest());
      if (length == std::string_view::npos) return nullptr;
      const std::string_view value = cursor.rest().substr(0, length);
      cursor = Cursor(cursor.rest().substr(length));
      if (!cursor.Skip(kEscapedQuote)) return nullptr;
      MdSetAttributeText(field, record_, value);
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!cursor.Skip(kEscapedRecordEnd) || !cursor.Skip(kActionEnd)) return nullptr;
  return cursor.rest().empty() || cursor.rest() == "\r\n" ? type : nullptr;
}

const std::vector<CJournalFixedLineReader::EscapedAttribute>& CJournalFixedLineReader::EscapedAttributesOf(
    const MdClassDef* type) {
  if (attributes_type_ != type) {
    attributes_.clear();
    for (int32_t i = 0; i < type->field_count; ++i) {
      const MdFieldDef& field = type->fields[i];
      if (MdIsAttributeField(field))
        attributes_.push_back({&field, " " + std::string(field.name) + std::string(kEscapedValueStart)});
    }
    attributes_type_ = type;
  }
  return attributes_;
}

bool CJournalFixedLineReader::ReadRecord(const MdClassDef* type, std::string_view text) {
  record_ = type->create();
  if (record_ == nullptr) return false;
  record_type_ = type;
  Cursor cursor(text);
  try {
    for (int32_t i = 0; i < type->field_count; ++i) {
      const MdFieldDef& field = type->fields[i];
      if (!MdIsAttributeField(field)) continue;
      if (!cursor.Skip(" ") || !cursor.Skip(field.name) || !cursor.Skip(" = \"") ||
          !cursor.Value('"', false, &value_) || !cursor.Skip("\"")) {
        DropRecord();
        return false;
      }
      MdSetAttributeText(field, record_, value_.view());
    }
  } catch (const std::bad_alloc&) {
    DropRecord();
    return false;
  }
  if (cursor.rest() == " />\r\n") return true;
  bool children = false;
  try {
    children = cursor.Skip(">\r\n") && ReadChildren(type, cursor.rest());
  } catch (const std::bad_alloc&) {
    children = false;
  }
  if (children) return true;
  DropRecord();
  return false;
}

bool CJournalFixedLineReader::ReadChildren(const MdClassDef* type, std::string_view text) {
  Cursor cursor(text);
  for (int32_t i = 0; i < type->field_count; ++i) {
    const MdFieldDef& field = type->fields[i];
    if (MdIsAttributeField(field)) continue;
    if (!ValueVector(field) || field.vec_append == nullptr || field.vec_size == nullptr || field.vec_at == nullptr) {
      return false;
    }
    void* storage = static_cast<char*>(record_) + field.offset;
    const std::string_view name = field.name;
    for (Cursor next = cursor; next.Skip("\t<") && next.Skip(name) && next.Skip(">"); next = cursor) {
      cursor = next;
      // An element's text as the writer writes a value: plain, one line, not
      // empty and without blanks, so no reading of surrounding space differs.
      if (!cursor.Value('<', false, &value_) || value_.view().empty() ||
          value_.view().find(' ') != std::string_view::npos || !cursor.Skip("</") || !cursor.Skip(name) ||
          !cursor.Skip(">\r\n")) {
        return false;
      }
      if (!field.vec_append(storage)) throw std::bad_alloc();
      MdSetFieldText(field, field.vec_at(storage, field.vec_size(storage) - 1), value_.view());
    }
  }
  return cursor.Skip("</") && cursor.Skip(type->name) && cursor.rest() == ">\r\n";
}
