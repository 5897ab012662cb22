#pragma once
// The check the script harnesses make of their lexers.

#include "base/lr/lr_scan_state.h"
#include "fuzz/fuzz_check.h"

namespace zel_fuzz {

// Scans `text` with `lex` (its result block a `Result`) to the end or the
// first error: every token must be a terminal below `end_of_file`, not
// empty, and inside the text.
template <class Result>
void CheckLexerTokens(LRLexer lex, int end_of_file, const char* text, int length) {
  Result result;
  CLRScanState state{text, length, 0, 0, reinterpret_cast<intptr_t>(&result)};
  while (state.scan_remaining > 0) {
    state.token_length = 0;
    state.skip_token = 0;
    const int id = lex(&state);
    if (id < 0) return;
    Check(id < end_of_file, "the lexer answers a terminal of the grammar");
    Check(state.token_length > 0 && state.token_length <= state.scan_remaining,
          "a token is not empty and lies inside the text");
    state.scan_cursor += state.token_length;
    state.scan_remaining -= state.token_length;
  }
}

}  // namespace zel_fuzz
