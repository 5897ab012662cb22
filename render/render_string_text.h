#pragma once
// Texts of render script tokens.

#include <cstdint>
#include <string>

#include "base/lr_token.h"

// The text of the quoted string `view` cuts from `script`: without its
// quotes, each backslash giving the byte after it; a GBK double-byte
// character is copied whole, so its trail byte is never read as an escape.
std::string RenderStringText(const char* script, LRTextView view);

// The decimal value of the token `view` cuts from `script`, clamped to the
// 32-bit range.
int32_t RenderIntValue(const char* script, LRTextView view);
