/*
 * Turns the raw bytes of a response head into an HttpResponseHead without copying them. The status
 * line is walked byte by byte; after it the bytes are split at CR LF, and each line is looked up
 * in the header table and either applied to the record or kept as an other line. Between calls
 * only the state survives: it says how far back the unfinished line began, and the parser reaches
 * back to that point in the caller's buffer.
 */
#include "base/net/http_response_head.h"

#include <cstring>

namespace base {
namespace {

// State layout: bits 0-1 the kind of line being read, bits 2 and up the
// bytes of that line that lie before the current portion.
constexpr int32_t kStatusLine = 1;
constexpr int32_t kHeaderLine = 2;
// A carried count shares an int32_t with the two kind bits: the largest one allowed, 268435455,
// becomes 1073741820 when shifted, so the state stays positive.
constexpr int32_t kMaxCarried = 1 << 28;

// kIgnored marks a header that is recognised but stores nothing; its line takes none of the four
// other-line places.
enum class HeaderKind { kConnection, kContentEncoding, kContentLength, kContentType, kLocation, kTransfer, kIgnored };

struct KnownHeader {
  const char* name;
  HeaderKind kind;
  bool exact_case;
  bool separator_optional;
};

// clang-format off
const KnownHeader kKnownHeaders[] = {
    {"Accept-Ranges", HeaderKind::kIgnored, false, false},
    {"Age", HeaderKind::kIgnored, false, false},
    {"Allow", HeaderKind::kIgnored, false, false},
    {"Cache-Control", HeaderKind::kIgnored, true, false},
    {"Connection", HeaderKind::kConnection, false, false},
    {"Content-Encoding", HeaderKind::kContentEncoding, false, false},
    {"Content-Language", HeaderKind::kIgnored, false, false},
    {"Content-Length", HeaderKind::kContentLength, false, false},
    {"Content-Location", HeaderKind::kIgnored, false, false},
    {"Content-MD5", HeaderKind::kIgnored, false, false},
    {"Content-Range", HeaderKind::kIgnored, false, false},
    {"Content-Type", HeaderKind::kContentType, false, false},
    {"Date", HeaderKind::kIgnored, false, false},
    {"ETag", HeaderKind::kIgnored, false, false},
    {"Expires", HeaderKind::kIgnored, false, false},
    {"Keep-Alive", HeaderKind::kIgnored, false, false},
    {"Last-Modified", HeaderKind::kIgnored, false, false},
    {"Location", HeaderKind::kLocation, false, false},
    {"Powered-By", HeaderKind::kIgnored, true, true},
    {"Pragma", HeaderKind::kIgnored, false, false},
    {"Proxy-Authenticate", HeaderKind::kIgnored, false, false},
    {"Retry-After", HeaderKind::kIgnored, false, false},
    {"Server", HeaderKind::kIgnored, false, false},
    {"Set-Cookie", HeaderKind::kIgnored, false, false},
    {"Set-Cookie2", HeaderKind::kIgnored, false, false},
    {"Trailer", HeaderKind::kIgnored, false, false},
    {"Transfer-Encoding", HeaderKind::kTransfer, false, false},
    {"Upgrade", HeaderKind::kIgnored, false, false},
    {"Vary", HeaderKind::kIgnored, false, false},
    {"Via", HeaderKind::kIgnored, false, false},
    {"Warning", HeaderKind::kIgnored, false, false},
    {"WWW-Authenticate", HeaderKind::kIgnored, false, false},
};
// clang-format on

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHex(char c) { return IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'f'); }
bool IsSeparator(char c) { return c == '\t' || c == ' ' || c == ',' || c == ':' || c == ';'; }

bool IsValueChar(char c) {
  if (c < ' ' || c > '~') return false;
  return strchr("%<>@\\{}", c) == nullptr;
}

// True when [begin, end) holds value characters, "%" only as an escape.
bool IsValueText(const char* begin, const char* end) {
  for (const char* p = begin; p < end; ++p) {
    if (*p == '%') {
      // The length test comes first so that p[1] and p[2] are read only inside the text: in "/a%2"
      // two bytes are left at the percent sign and the text is refused.
      if (end - p < 3 || !IsHex(p[1]) || !IsHex(p[2])) return false;
      p += 2;
    } else if (!IsValueChar(*p)) {
      return false;
    }
  }
  return true;
}

bool EqualsNoCase(const char* begin, const char* end, const char* word) {
  size_t length = strlen(word);
  if (static_cast<size_t>(end - begin) != length) return false;
  for (size_t i = 0; i < length; ++i) {
    if (Lower(begin[i]) != Lower(word[i])) return false;
  }
  return true;
}

// True when some allowed status code begins with the `count` digits.
bool IsCodePrefix(const char* digits, int count) {
  static const int kRanges[][2] = {{100, 101}, {200, 206}, {300, 305}, {307, 307}, {400, 417}, {500, 505}};
  int value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + (digits[i] - '0');
  int scale = count == 1 ? 100 : count == 2 ? 10 : 1;
  for (const auto& range : kRanges) {
    // A prefix stands for a span of codes, and one shared code is enough: "30" covers 300 to 309
    // and passes, "42" covers 420 to 429 and fails, so 429 is refused at its second digit.
    if (value * scale + scale - 1 >= range[0] && value * scale <= range[1]) return true;
  }
  return false;
}

// Outcome of walking a status line.
struct StatusWalk {
  enum { kIncomplete, kComplete, kError } outcome;
  int32_t at;    // the offending byte, or the length through the LF
  int32_t code;  // the status code once the space after it was read, else -1
};

// Walks a status line of `available` bytes from its start.
StatusWalk WalkStatusLine(const char* line, int32_t available) {
  static const char kPrefix[] = "HTTP/1.";
  StatusWalk walk{StatusWalk::kIncomplete, available, -1};
  for (int32_t i = 0; i < available; ++i) {
    char c = line[i];
    bool fits;
    if (i < 7) {
      fits = c == kPrefix[i];
    } else if (i == 7) {
      fits = c == '0' || c == '1' || c == 'X' || c == 'x';
    } else if (i == 8 || i == 12) {
      fits = c == ' ';
    } else if (i < 12) {
      fits = IsDigit(c) && IsCodePrefix(line + 9, i - 8);
    } else if (i == 13) {
      // A CR is not accepted here, which makes the reason at least one byte long.
      fits = IsLetter(c) || c == ' ';
    } else if (line[i - 1] == '\r') {
      fits = c == '\n';
      if (fits) return {StatusWalk::kComplete, i + 1, walk.code};
    } else {
      fits = IsLetter(c) || c == ' ' || c == '\r';
    }
    if (!fits) return {StatusWalk::kError, i, walk.code};
    // From here on the code is returned even with an error: "HTTP/1.1 404 " followed by a CR fails
    // at index 13 but still yields 404.
    if (i == 12) walk.code = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
  }
  return walk;
}

// Returns the first entry whose name begins the line and, unless the entry waives it, is followed
// by a separator. That test lets one name be the start of another: for "Set-Cookie2: a" the entry
// "Set-Cookie" meets a '2' and the search goes on.
const KnownHeader* FindHeader(const char* line, const char* cr) {
  for (const KnownHeader& header : kKnownHeaders) {
    size_t length = strlen(header.name);
    if (static_cast<size_t>(cr - line) < length) continue;
    bool same =
        header.exact_case ? memcmp(line, header.name, length) == 0 : EqualsNoCase(line, line + length, header.name);
    if (!same) continue;
    if (header.separator_optional || (line + length < cr && IsSeparator(line[length]))) return &header;
  }
  return nullptr;
}

// Where the value of a known header starts (the last separator when the
// value is empty), or null when the value does not have the required form.
char* FindValue(const KnownHeader& header, char* line, char* cr) {
  char* p = line + strlen(header.name);
  int separators = 0;
  for (; p < cr && IsSeparator(*p); ++p) ++separators;
  if (separators == 0 && !header.separator_optional) return nullptr;
  // An empty value counts only after two or more separators, the last not a tab: "Age: " gives the
  // one-byte value " ", while "Age:" gives null and ends up as an other line.
  if (p == cr) return separators >= 2 && p[-1] != '\t' ? p - 1 : nullptr;
  return IsValueText(p, cr) ? p : nullptr;
}

enum class LineOutcome { kRecorded, kOther, kError };

// Applies a known header's value; kOther when the value has the wrong form.
LineOutcome ApplyHeader(const KnownHeader& header, char* value, char* cr, HttpResponseHead* head) {
  switch (header.kind) {
    case HeaderKind::kConnection:
      if (EqualsNoCase(value, cr, "close"))
        head->keep_alive = 0;
      else if (EqualsNoCase(value, cr, "keep-alive"))
        head->keep_alive = 1;
      else
        return LineOutcome::kOther;
      return LineOutcome::kRecorded;
    case HeaderKind::kContentEncoding:
      if (EqualsNoCase(value, cr, "deflate"))
        head->content_coding = 1;
      else if (EqualsNoCase(value, cr, "gzip"))
        head->content_coding = 2;
      else
        return LineOutcome::kOther;
      return LineOutcome::kRecorded;
    case HeaderKind::kContentLength: {
      int64_t length = 0;
      for (const char* p = value; p < cr; ++p) {
        if (!IsDigit(*p)) return LineOutcome::kOther;
        length = length * 10 + (*p - '0');
        // Checked after every digit, so the int64_t never grows past eleven digits however long
        // the number is. 2147483648 exceeds the limit at its last digit; "5 " stops at the space
        // and leaves content_length as it was.
        if (length > INT32_MAX) return LineOutcome::kError;
      }
      head->content_length = static_cast<int32_t>(length);
      return LineOutcome::kRecorded;
    }
    case HeaderKind::kContentType:
    case HeaderKind::kLocation:
      *cr = '\0';
      (header.kind == HeaderKind::kContentType ? head->content_type : head->location) = value;
      return LineOutcome::kRecorded;
    case HeaderKind::kTransfer:
      if (!EqualsNoCase(value, cr, "chunked")) return LineOutcome::kOther;
      head->chunked = 1;
      return LineOutcome::kRecorded;
    // The value has still passed FindValue, so "Server: a@b" never gets here and is kept as an
    // other line.
    case HeaderKind::kIgnored: return LineOutcome::kRecorded;
  }
  return LineOutcome::kOther;
}

// Handles one complete header line [line, cr) followed by CR LF.
LineOutcome HandleHeaderLine(char* line, char* cr, HttpResponseHead* head) {
  if (*line == 'H') {
    StatusWalk walk = WalkStatusLine(line, static_cast<int32_t>(cr + 2 - line));
    // The code is taken even when the rest of the line does not fit: "HTTP/1.1 201 Created!" sets
    // 201 and is kept as "HTTP/1.1 201".
    if (walk.code >= 0) head->status_code = walk.code;
    if (walk.outcome == StatusWalk::kComplete) return LineOutcome::kRecorded;
    if (walk.code >= 0) line[12] = '\0';  // the code was taken: the line is cut after it
    return LineOutcome::kOther;
  }
  const KnownHeader* header = FindHeader(line, cr);
  char* value = header != nullptr ? FindValue(*header, line, cr) : nullptr;
  return value != nullptr ? ApplyHeader(*header, value, cr, head) : LineOutcome::kOther;
}

HttpParseResult Failed(int32_t at) { return {0, 0, at}; }

// The state for a line of `kind` that began `carried` bytes before the end.
HttpParseResult OutOfBytes(int32_t kind, int64_t carried, int32_t length) {
  if (carried >= kMaxCarried) return Failed(length - 1);
  // Five bytes of a header line give 5 << 2 | 2 = 22, from which the next call recovers kind 2 and
  // 5 carried bytes.
  return {0, static_cast<int32_t>(carried << 2) | kind, length};
}

}  // namespace
}  // namespace base

void InitHttpResponseHead(HttpResponseHead* head) {
  memset(head, 0, sizeof *head);
  head->status_code = 2;
  head->server = "Apache";
  head->content_type = "text/html";
  head->charset = "gbk2312";
  head->cache_control = "max-age=300";
  head->keep_alive = 1;
}

void AddHeaderLine(HttpResponseHead* head, char* line, char* after_lf) {
  after_lf[-2] = '\0';
  if (head->other_line_count < 4) head->other_lines[head->other_line_count++] = line;
}

HttpParseResult ParseHttpResponseHead(char* bytes, int32_t length, HttpResponseHead* head, int32_t state) {
  using namespace base;
  int32_t kind = state & 3;
  // Zero, negative values and the kinds 0 and 3 all become a fresh start with nothing carried, so
  // the shift below never sees a negative state.
  if (state <= 1 || (kind != kStatusLine && kind != kHeaderLine)) state = kind = kStatusLine;
  // An empty portion hands back the adjusted state, so 0 comes back as 1 and is not taken for an
  // error.
  if (length <= 0 || bytes == nullptr) return {0, state, 0};
  char* line = bytes - (state >> 2);  // the unfinished line began in an earlier portion
  char* end = bytes + length;
  if (kind == kStatusLine) {
    StatusWalk walk = WalkStatusLine(line, static_cast<int32_t>(end - line));
    if (walk.code >= 0) head->status_code = walk.code;
    // Bytes of earlier portions already fitted, so the offending one lies in this portion and the
    // offset is not negative.
    if (walk.outcome == StatusWalk::kError) return Failed(static_cast<int32_t>(line + walk.at - bytes));
    if (walk.outcome == StatusWalk::kIncomplete) return OutOfBytes(kStatusLine, end - line, length);
    line += walk.at;
  }
  // The one step back is for a CR that ended the last portion and whose LF comes first in this
  // one.
  char* search = line < bytes ? bytes - 1 : line;  // the carried bytes held no CR LF
  while (true) {
    char* cr = search;
    while (cr + 1 < end && !(cr[0] == '\r' && cr[1] == '\n')) ++cr;
    // A CR as the last byte also ends here, since its LF may come with the next portion.
    if (cr + 1 >= end) return OutOfBytes(kHeaderLine, end - line, length);
    char* next = cr + 2;
    if (cr == line) return {1, kStatusLine, static_cast<int32_t>(next - bytes)};
    LineOutcome outcome = HandleHeaderLine(line, cr, head);
    if (outcome == LineOutcome::kError) return Failed(static_cast<int32_t>(cr + 1 - bytes));
    if (outcome == LineOutcome::kOther) AddHeaderLine(head, line, next);
    line = search = next;
  }
}
