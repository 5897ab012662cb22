/*
 * Edits strings by removing, squeezing or replacing bytes and reports how much was done. The strip
 * and squeeze edits build the result in a second string and count by the difference in size; the
 * two line-break edits share RemoveLineBytes, which counts differently. Each buffer form passes
 * through EditBuffer to its string form. ReplaceAll has no buffer form, as its result can be
 * longer than the input.
 */
#include "base/text/text_edit.h"

#include <cstring>

namespace base {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Runs a text-object edit over a NUL-terminated buffer and writes the
// (never longer) result back.
template <typename Edit>
int EditBuffer(char* buffer, Edit edit) {
  if (buffer == nullptr) return 0;
  std::string text(buffer);
  const int count = edit(text);
  // Copies the terminator too. The size of the buffer is unknown here, so an edit passed in must
  // never lengthen the text.
  memcpy(buffer, text.c_str(), text.size() + 1);
  return count;
}

// Removes the bytes for which `drop(text, i, kept)` is true, where `kept` is
// the result built so far; returns how many removed bytes were followed by
// an LF.
template <typename Drop>
int RemoveLineBytes(std::string& text, Drop drop) {
  std::string kept;
  kept.reserve(text.size());
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (drop(text, i, kept)) {
      // Looks ahead in the original text, not in `kept`: of a removed CR LF pair the CR counts and
      // the LF does not, unless another LF follows it.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++count;
    } else {
      kept.push_back(text[i]);
    }
  }
  text.swap(kept);
  return count;
}

}  // namespace

std::string EscapeControls(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  for (const char* p = text; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 32 || c == 127) {
      out += '\\';
      out += std::to_string(c);
    } else {
      out += static_cast<char>(c);
    }
  }
  // Searches for the written-out pair, backslashes included, after the loop has escaped
  // everything. The replacement contains the pattern itself, which is harmless because ReplaceAll
  // goes on behind the inserted text.
  ReplaceAll(out, "\\r\\n", "\\r\\n\r\n");
  return out;
}

int RemoveAll(std::string& text, const std::string& pattern, int limit) {
  // An empty pattern would be found again and again without shortening the text, an endless loop
  // when there is no limit.
  if (pattern.empty()) return 0;
  int count = 0;
  size_t at = 0;
  // The search resumes at `at`, so a match formed across the gap is not seen: "aabb" without "ab"
  // stays "ab". A limit of 0 removes nothing.
  while ((limit < 0 || count < limit) && (at = text.find(pattern, at)) != std::string::npos) {
    text.erase(at, pattern.size());
    ++count;
  }
  return count;
}

int RemoveAll(std::string& text, const char* pattern, int limit) {
  // Null must be caught before the std::string is built from it.
  return pattern == nullptr ? 0 : RemoveAll(text, std::string(pattern), limit);
}

int RemoveAll(char* text, const char* pattern, int limit) {
  return EditBuffer(text, [&](std::string& t) { return RemoveAll(t, pattern, limit); });
}

int StripLineStarts(std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  bool line_start = true;
  for (char c : text) {
    if (line_start && IsBlank(c)) continue;
    // Only LF opens a new line; blanks after a lone CR stay.
    line_start = (c == '\n');
    kept.push_back(c);
  }
  const int count = static_cast<int>(text.size() - kept.size());
  text.swap(kept);
  return count;
}

int StripLineStarts(char* text) {
  return EditBuffer(text, [](std::string& t) { return StripLineStarts(t); });
}

int StripLineEnds(std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  size_t blanks = 0;  // pending blanks at the end of `kept`
  for (char c : text) {
    // The pending blanks are the last bytes of `kept`, so shortening it drops exactly those. In "
    // \r\n" the CR does this, and the LF finds none pending.
    if (IsLineBreak(c)) kept.resize(kept.size() - blanks);
    blanks = IsBlank(c) ? blanks + 1 : 0;
    kept.push_back(c);
  }
  // Blanks at the end of the text have no line break after them to trigger the cut.
  kept.resize(kept.size() - blanks);
  const int count = static_cast<int>(text.size() - kept.size());
  text.swap(kept);
  return count;
}

int StripLineEnds(char* text) {
  return EditBuffer(text, [](std::string& t) { return StripLineEnds(t); });
}

// Tests the end of the kept text, where dropped bytes never arrive. In "a\r\n\r\nb" the first pair
// stays; the second CR and LF both find '\n' there and go, giving a count of 1.
int RemoveBlankLines(std::string& text) {
  return RemoveLineBytes(text, [](const std::string& t, size_t i, const std::string& kept) {
    return IsLineBreak(t[i]) && (kept.empty() || kept.back() == '\n');
  });
}

int RemoveBlankLines(char* text) {
  return EditBuffer(text, [](std::string& t) { return RemoveBlankLines(t); });
}

int RemoveLineBreaks(std::string& text) {
  return RemoveLineBytes(text, [](const std::string& t, size_t i, const std::string&) { return IsLineBreak(t[i]); });
}

int RemoveLineBreaks(char* text) {
  return EditBuffer(text, [](std::string& t) { return RemoveLineBreaks(t); });
}

int SqueezeBlanks(std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  bool in_run = false;
  for (char c : text) {
    if (IsBlank(c)) {
      // A single tab becomes a space without adding to the count, since the size stays the same.
      if (!in_run) kept.push_back(' ');
      in_run = true;
    } else {
      kept.push_back(c);
      in_run = false;
    }
  }
  const int count = static_cast<int>(text.size() - kept.size());
  text.swap(kept);
  return count;
}

int SqueezeBlanks(char* text) {
  return EditBuffer(text, [](std::string& t) { return SqueezeBlanks(t); });
}

int ReplaceAll(std::string& text, const char* from, const char* to) {
  if (from == nullptr || to == nullptr || *from == '\0') return 0;
  const size_t from_length = strlen(from);
  const size_t to_length = strlen(to);
  int count = 0;
  // Stepping over the inserted text keeps the loop finite when `to` contains `from`: "aaa" with
  // "a" to "aa" matches at 0, 2 and 4.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to_length)) {
    text.replace(at, from_length, to);
    ++count;
  }
  return count;
}

}  // namespace base
