#pragma once
// Texts of render script tokens.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/lr/lr_token.h"

// The longest string text a script gives, as for every token text.
constexpr size_t kRenderStringTextMax = 10239;

// The text of the quoted string `view` cuts from `script`: without its
// quotes, each backslash giving the byte after it; a GBK double-byte
// character is copied whole, so its trail byte is never read as an escape.
// A longer text is cut to kRenderStringTextMax bytes, before a double-byte
// character that would not fit whole.
std::string RenderStringText(const char* script, LRTextView view);

// The decimal value of the token `view` cuts from `script`, clamped to the
// 32-bit range.
int32_t RenderIntValue(const char* script, LRTextView view);
