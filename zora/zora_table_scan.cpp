// Reading table files: the header, the column line and the record lines.

#include <cstring>

#include "zora/zora_table_codec.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameByte(char c) { return IsLetter(c) || IsDigit(c); }

// A cursor over the header: tokens are names, numbers and single
// punctuation bytes, with any blanks before them.
class HeaderReader {
 public:
  HeaderReader(const char* text, const char* end) : p_(text), end_(end) {}

  // Reads a name into [begin, end); false when none stands next.
  bool Name(const char** begin, const char** end) {
    SkipBlanks();
    if (p_ == end_ || !IsLetter(*p_)) return false;
    *begin = p_;
    while (p_ < end_ && IsNameByte(*p_)) ++p_;
    *end = p_;
    return true;
  }
  // Reads the name `word` exactly.
  bool Word(const char* word) {
    const char* b = nullptr;
    const char* e = nullptr;
    return Name(&b, &e) && static_cast<size_t>(e - b) == strlen(word) && memcmp(b, word, e - b) == 0;
  }
  // Reads a number without a leading zero; false on overflow of 32 bits
  // (when `value` is not null) or when none stands next.
  bool Number(int32_t* value) {
    SkipBlanks();
    if (p_ == end_ || *p_ < '1' || *p_ > '9') return false;
    int64_t v = 0;
    while (p_ < end_ && IsDigit(*p_)) {
      if (value != nullptr) {
        v = v * 10 + (*p_ - '0');
        if (v > INT32_MAX) return false;
      }
      ++p_;
    }
    if (p_ < end_ && IsLetter(*p_)) return false;  // "1a" is neither a number nor a name
    if (value != nullptr) *value = static_cast<int32_t>(v);
    return true;
  }
  bool Punct(char c) {
    SkipBlanks();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool Peek(char c) {
    SkipBlanks();
    return p_ < end_ && *p_ == c;
  }
  void SkipBlanks() {
    while (p_ < end_ && IsBlank(*p_)) ++p_;
  }
  const char* pos() const { return p_; }

 private:
  const char* p_;
  const char* end_;
};

// Type code of a keyword; -1 when it is none.
int32_t TypeOfWord(const char* b, const char* e) {
  for (int32_t type = ZORA_BOOL; type <= ZORA_MEMORY; ++type) {
    const char* word = ZORATypeName(type);
    if (static_cast<size_t>(e - b) == strlen(word) && memcmp(b, word, e - b) == 0) return type;
  }
  return -1;
}

bool ReadFieldDecl(HeaderReader* in, std::vector<ZORAFieldEntry>* fields) {
  const char* b = nullptr;
  const char* e = nullptr;
  if (!in->Name(&b, &e)) return false;
  ZORAFieldEntry field{};
  field.type = TypeOfWord(b, e);
  if (field.type < 0) return false;
  if (field.type == ZORA_STRING || field.type == ZORA_MEMORY) {
    if (!in->Punct('[') || !in->Number(&field.size) || !in->Punct(']')) return false;
  }
  if (!in->Name(&b, &e) || !in->Punct(';')) return false;
  CopyTokenText(field.name, sizeof(field.name), b, e);
  fields->push_back(field);
  return true;
}

// The header up to its closing "};"; false on any fault.
bool ReadHeader(HeaderReader* in, std::vector<ZORAFieldEntry>* fields) {
  const char* b = nullptr;
  const char* e = nullptr;
  if (!in->Word("entity") || !in->Name(&b, &e) || !in->Word("version") || !in->Number(nullptr) || !in->Punct('{')) {
    return false;
  }
  while (!in->Peek('}')) {
    if (!ReadFieldDecl(in, fields)) return false;
  }
  return in->Punct('}') && in->Punct(';');
}

// The column line at `p`; answers the position past its CR LF, or null.
const char* ReadColumnLine(const char* p, const char* end) {
  for (;;) {
    if (p == end || !IsLetter(*p)) return nullptr;
    while (p < end && IsNameByte(*p)) ++p;
    if (p < end && *p == '\t') {
      ++p;
      continue;
    }
    if (end - p >= 2 && p[0] == '\r' && p[1] == '\n') return p + 2;
    return nullptr;
  }
}

// A number without a leading zero at *p, keeping the low 32 bits in *value
// (version) or refusing overflow (id, when `exact`).
bool ReadLineNumber(const char** p, const char* end, bool exact, int64_t* value) {
  const char* q = *p;
  if (q == end || *q < '1' || *q > '9') return false;
  uint64_t v = 0;
  for (; q < end && IsDigit(*q); ++q) {
    v = v * 10 + static_cast<uint64_t>(*q - '0');
    if (exact && v > INT32_MAX) return false;
    v &= 0xFFFFFFFFu;
  }
  *value = static_cast<int64_t>(v);
  *p = q;
  return true;
}

bool SkipTabs(const char** p, const char* end) {
  if (*p == end || **p != '\t') return false;
  while (*p < end && **p == '\t') ++*p;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char UnescapedByte(char c) {
  switch (c) {
    case 't': return '\t';
    case 'n': return '\n';
    case 'r': return '\r';
    case '*': return '*';
    case '\\': return '\\';
    default: return 0;
  }
}

struct LineHead {
  int16_t version;
  uint16_t flag;
  int32_t id;
  int32_t columns;
};

// Reads one record line from `line` (no further than `end`). With `out`
// each value is recorded (and unescaped in place when `unescape`). Answers
// the position past the line's CR LF, or null at the first fault.
const char* ReadRecordLine(char* line, const char* end, bool unescape, std::vector<ZORAValueSlice>* out,
                           LineHead* head) {
  const char* p = line;
  int64_t number = 0;
  if (!ReadLineNumber(&p, end, false, &number)) return nullptr;
  head->version = static_cast<int16_t>(static_cast<uint16_t>(number & 0xFFFF));
  if (!SkipTabs(&p, end) || end - p < 4) return nullptr;
  unsigned flag = 0;
  for (int i = 0; i < 4; ++i) {
    int digit = HexDigit(p[i]);
    if (digit < 0) return nullptr;
    flag = flag * 16 + static_cast<unsigned>(digit);
  }
  head->flag = static_cast<uint16_t>(flag);
  p += 4;
  if (!SkipTabs(&p, end) || !ReadLineNumber(&p, end, true, &number)) return nullptr;
  head->id = static_cast<int32_t>(number);
  head->columns = 0;
  if (p == end || *p != '\t') return nullptr;
  char* q = line + (p - line);
  while (q < end && *q == '\t') {
    char* start = ++q;
    char* w = q;
    while (q < end && *q != '\t' && *q != '\r' && *q != '\n' && *q != '*') {
      char c = *q++;
      if (c == '\\') {
        if (q == end) return nullptr;
        char plain = UnescapedByte(*q++);
        if (plain == 0) return nullptr;
        if (unescape) *w++ = plain;
      } else if (unescape) {
        *w++ = c;
      }
    }
    if (!unescape) w = q;
    ++head->columns;
    if (out != nullptr) out->push_back({static_cast<int32_t>(start - line), static_cast<int32_t>(w - start)});
  }
  while (q < end && *q == '*') ++q;
  if (end - q < 2 || q[0] != '\r' || q[1] != '\n') return nullptr;
  return q + 2;
}

// The record lines from `p` on: one index entry per well-formed line.
void ReadRecordLines(const char* text, const char* p, const char* end, std::vector<ZORAIndexEntry>* index) {
  while (p < end) {
    if (end - p >= 2 && p[0] == '\r' && p[1] == '\n') {
      p += 2;
      continue;
    }
    LineHead head{};
    // Reading without unescaping never writes, so the text stays untouched.
    const char* next = ReadRecordLine(const_cast<char*>(p), end, false, nullptr, &head);
    if (next == nullptr) {
      const char* lf = static_cast<const char*>(memchr(p, '\n', end - p));
      p = lf != nullptr ? lf + 1 : end;
      continue;
    }
    index->push_back({head.id, head.version, head.flag, head.columns, static_cast<int32_t>(p - text),
                      static_cast<int32_t>(next - text)});
    p = next;
  }
}

}  // namespace

void ScanZORATableFile(const char* text, int32_t length, std::vector<ZORAFieldEntry>* fields,
                       std::vector<ZORAIndexEntry>* index) {
  const char* end = text + (length > 0 ? length : 0);
  bool whole = length >= 2 && end[-2] == '\r' && end[-1] == '\n';
  HeaderReader header(text, end);
  const char* records = nullptr;
  if (whole && ReadHeader(&header, fields)) {
    header.SkipBlanks();
    records = ReadColumnLine(header.pos(), end);
  }
  if (records == nullptr) {
    fields->clear();
    index->clear();
    return;
  }
  ReadRecordLines(text, records, end, index);
}

bool SplitZORARecordLine(char* line, int32_t length, std::vector<ZORAValueSlice>* values, bool unescape) {
  values->clear();
  if (line == nullptr || length <= 0) return false;
  LineHead head{};
  const char* next = ReadRecordLine(line, line + length, unescape, values, &head);
  return next == line + length;
}
