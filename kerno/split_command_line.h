#pragma once
// The update program's command line cut into tokens.

#include <string>
#include <vector>

// Appends the tokens of `text` to `tokens`. Blanks and tabs separate tokens;
// a token that begins with a double quote runs to the next double quote and
// is stored without the quotes, byte for byte. False for a null, empty or
// blank text, and when the text breaks a rule: a closing quote followed by
// anything but a blank, a tab or the end; a quote that follows a backslash
// inside a quoted token; a quoted token without its closing quote; a quote
// inside an unquoted token. The broken token is not stored; the tokens
// before it stay in `tokens`.
bool SplitCommandLine(const char* text, std::vector<std::string>& tokens);
