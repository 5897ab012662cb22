#pragma once
// The one converter between the program's GBK text and the window toolkit's
// Unicode strings. Only this layer includes it: callers above it see GBK only.
// Each thread keeps its own glibc iconv descriptors.

#include <cstddef>
#include <string>

class QString;

namespace ui {

class UiText {
 public:
  // Converts `len` GBK bytes; a byte that starts no valid character (a lone
  // lead byte at the end included) becomes U+FFFD. Never reads past `len`.
  static QString ToQt(const char* gbk, size_t len);
  // Converts a terminated GBK text; null gives an empty string.
  static QString ToQt(const char* gbk);
  // Converts to GBK; a character GBK cannot hold becomes '?'.
  static std::string FromQt(const QString& text);
  // Copies `text` as GBK into `dst` of `cap` bytes: at most cap-1 bytes, never
  // half a double-byte character, zero-filled after them (when cap > 0). Answers
  // the bytes copied.
  static size_t CopyOut(char* dst, size_t cap, const QString& text);
  // True when `text` starts with `prefix`, ASCII letters compared without
  // case, double-byte characters compared whole.
  static bool GbkStartsWithNoCase(const char* text, const char* prefix);
  // True when every character of `text` has a GBK form.
  static bool IsGbkEncodable(const QString& text);
};

}  // namespace ui
