/*
 * Copies a token's byte range, whole or without its outer two bytes, into a per-thread buffer as a
 * terminated string of at most 10239 bytes.
 */
#include "base/lr_token.h"

#include <cstring>

namespace {

constexpr size_t kTokenTextSize = 10240;

// One buffer per thread: several threads parse at the same time.
thread_local char token_text[kTokenTextSize];

char* CopyText(const char* begin, const char* end) {
  size_t length = 0;
  // A missing or reversed range counts as empty, and the buffer still gets its terminator, so the
  // caller sees neither null nor an earlier text.
  if (begin != nullptr && end != nullptr && end > begin) length = static_cast<size_t>(end - begin);
  if (length > kTokenTextSize - 1) length = kTokenTextSize - 1;
  if (length > 0) std::memcpy(token_text, begin, length);
  token_text[length] = '\0';
  return token_text;
}

}  // namespace

char* GetTokenTxt(const CLRToken* token) {
  if (token == nullptr) return CopyText(nullptr, nullptr);
  return CopyText(token->tk_begin, token->tk_end);
}

char* GetDString(const CLRToken* token) {
  if (token == nullptr || token->tk_begin == nullptr || token->tk_end == nullptr ||
      token->tk_end - token->tk_begin < 2) {
    return CopyText(nullptr, nullptr);
  }
  return CopyText(token->tk_begin + 1, token->tk_end - 1);
}
