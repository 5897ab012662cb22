/*
 * Gives a token's text as a terminated string in a per-thread buffer, cut to the 10239 bytes that
 * leave room for the terminator.
 */
#include "base/lr/lr_token.h"

#include <cstring>

namespace {

constexpr size_t kTokenTextSize = 10240;

// One buffer per thread: several threads parse at the same time.
thread_local char token_text[kTokenTextSize];

char* CopyText(std::string_view bytes) {
  const size_t length = bytes.size() < kTokenTextSize - 1 ? bytes.size() : kTokenTextSize - 1;
  if (length > 0) std::memcpy(token_text, bytes.data(), length);
  token_text[length] = '\0';
  return token_text;
}

}  // namespace

char* GetTokenTxt(const char* text, LRTextView view) { return CopyText(LRViewText(text, view)); }

char* GetDString(const char* text, LRTextView view) {
  std::string_view bytes = LRViewText(text, view);
  // On an empty view substr(1, ...) would throw; a quoted ab has 4 bytes and keeps 2.
  if (bytes.size() < 2) return CopyText({});
  return CopyText(bytes.substr(1, bytes.size() - 2));
}
