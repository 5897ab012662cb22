/*
 * Adapts the shared token scanner to the parser's lexer contract, turning its sentinel lengths
 * into -1 and blanks and comments into skipped tokens.
 */
#include "metadata/codecs/json_lexer.h"

#include <cstdio>

#include "metadata/codecs/json_scan.h"

namespace {

// Sets the token's length from the scanner's answer; the id, or -1.
int Deliver(CLRScanState* state, int id, int length) {
  // A text ending inside a string or block comment fails without a message.
  if (length == json_scan::kUnclosed) return -1;
  if (length == json_scan::kError) {
    std::printf("lexical error\n");
    return -1;
  }
  state->token_length = length;
  if (id == json_tk::TK_OTHER) state->skip_token = 1;
  return id;
}

}  // namespace

int JsonLexer(CLRScanState* state) {
  const char* p = state->scan_cursor;
  const int n = state->scan_remaining;
  if (n <= 0) return -1;
  int length = 0;
  const int id = json_scan::ScanToken(p, n, &length);
  return Deliver(state, id, length);
}
