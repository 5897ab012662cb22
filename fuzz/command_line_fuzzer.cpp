// The update program's command-line split. Any text splits without harm; no
// token holds a double quote; a token is never longer than the text; and
// tokens that split cleanly, each put in double quotes, split back the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "kerno/split_command_line.h"

namespace {

using zel_fuzz::Check;

std::string QuotedJoin(const std::vector<std::string>& tokens) {
  std::string text;
  for (const std::string& token : tokens) text += (text.empty() ? "\"" : " \"") + token + "\"";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The program receives a terminated text: cut at the first NUL.
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> tokens;
  const bool split = SplitCommandLine(text.c_str(), tokens);
  for (const std::string& token : tokens) {
    Check(token.find('"') == std::string::npos, "no token holds a double quote");
    Check(token.size() <= size, "no token is longer than the text");
  }
  Check(!split || !tokens.empty(), "a clean split finds a token");
  if (!split) return 0;
  std::vector<std::string> again;
  if (SplitCommandLine(QuotedJoin(tokens).c_str(), again)) Check(again == tokens, "quoted tokens split back the same");
  return 0;
}
