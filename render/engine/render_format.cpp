#include "render/engine/render_format.h"

#include <locale.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

bool IsLead(char c) {
  auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}

// One conversion after its '%': flags, width, precision, length, letter.
struct Conversion {
  std::string flags;
  std::string width;
  std::string precision;  // with its '.', or empty
  char letter = 0;
};

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// Reads the conversion at `format[*at]` (just after '%'); false when it is
// not one the formatter knows.
bool ReadConversion(std::string_view format, size_t* at, Conversion* conv) {
  size_t i = *at;
  while (i < format.size() && std::strchr("-+ #0", format[i]) != nullptr && format[i] != 0) conv->flags += format[i++];
  while (i < format.size() && IsDigitChar(format[i])) conv->width += format[i++];
  if (i < format.size() && format[i] == '.') {
    conv->precision += format[i++];
    while (i < format.size() && IsDigitChar(format[i])) conv->precision += format[i++];
  }
  if (i < format.size() && format[i] == 'l') ++i;
  if (i >= format.size()) return false;
  conv->letter = format[i++];
  *at = i;
  return std::strchr("sdifeg", conv->letter) != nullptr && conv->letter != 0;
}

// The number the digits spell, saturated at SIZE_MAX; 0 for none.
size_t DigitsValue(std::string_view digits) {
  size_t value = 0;
  for (char c : digits) {
    size_t digit = static_cast<size_t>(c - '0');
    if (value > (SIZE_MAX - digit) / 10) return SIZE_MAX;
    value = value * 10 + digit;
  }
  return value;
}

size_t WidthOf(const Conversion& conv) { return DigitsValue(conv.width); }
// The precision's value; 0 for a '.' alone.
size_t PrecisionOf(const Conversion& conv) {
  return conv.precision.empty() ? 0 : DigitsValue(std::string_view(conv.precision).substr(1));
}

// Formats one number with printf in the C locale; false when printf cannot
// (a width or precision past what it counts).
template <typename Number>
bool FormatNumber(const Conversion& conv, const char* length, Number value, std::string* text) {
  std::string printf_form = "%" + conv.flags + conv.width + conv.precision + length + conv.letter;
  static locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  locale_t previous = uselocale(c_locale);
  int size = std::snprintf(nullptr, 0, printf_form.c_str(), value);
  text->assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) std::snprintf(text->data(), text->size() + 1, printf_form.c_str(), value);
  uselocale(previous);
  return size >= 0;
}

// The text cut to the precision (never inside a double-byte character),
// escaped, then padded with blanks to the width.
std::string FormatText(const Conversion& conv, const std::string& whole) {
  // A NUL ends a text value, as it ends a C text.
  std::string_view value(whole.data(), std::min(whole.size(), whole.find('\0')));
  size_t keep = value.size();
  if (!conv.precision.empty()) {
    size_t limit = PrecisionOf(conv);
    size_t i = 0;
    while (i < value.size()) {
      size_t step = IsLead(value[i]) && i + 1 < value.size() ? 2 : 1;
      if (i + step > limit) break;
      i += step;
    }
    keep = std::min(keep, i);
  }
  std::string text = EscapeRenderText(value.substr(0, keep));
  size_t width = WidthOf(conv);
  if (text.size() < width) {
    std::string pad(width - text.size(), ' ');
    text = conv.flags.find('-') != std::string::npos ? text + pad : pad + text;
  }
  return text;
}

// The fewest bytes a conversion writes: its width, and for a number but
// "%g" its precision (digits it always writes).
size_t LeastBytes(const Conversion& conv) {
  size_t least = WidthOf(conv);
  if (conv.letter != 's' && conv.letter != 'g') least = std::max(least, PrecisionOf(conv));
  return least;
}

bool FormatValue(const Conversion& conv, const RenderFormatValue& value, std::string* out) {
  // Refused before it is written when it cannot fit.
  if (LeastBytes(conv) > kMaxRenderScriptBytes - std::min(out->size(), kMaxRenderScriptBytes)) return false;
  std::string text;
  switch (conv.letter) {
    case 's':
      if (value.type != RenderFormatValue::kText) return false;
      text = FormatText(conv, value.text);
      break;
    case 'd':
    case 'i':
      if (value.type != RenderFormatValue::kInteger) return false;
      if (!FormatNumber(conv, "ll", static_cast<long long>(value.integer), &text)) return false;
      break;
    default:
      if (value.type != RenderFormatValue::kDouble) return false;
      if (!FormatNumber(conv, "", value.number, &text)) return false;
      break;
  }
  *out += text;
  return out->size() <= kMaxRenderScriptBytes;
}

}  // namespace

std::string EscapeRenderText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsLead(text[i])) {
      // A lead byte with nothing after it is dropped: the lexer would pair
      // it with the closing quote and read what follows as statements.
      if (i + 1 == text.size()) break;
      escaped += text[i];
      escaped += text[++i];
      continue;
    }
    if (text[i] == '"' || text[i] == '\\') escaped += '\\';
    escaped += text[i];
  }
  return escaped;
}

bool FormatRenderScript(std::string_view format, const std::vector<RenderFormatValue>& values, std::string* out) {
  out->clear();
  size_t next_value = 0;
  size_t i = 0;
  while (i < format.size()) {
    size_t percent = format.find('%', i);
    if (percent == std::string_view::npos) percent = format.size();
    out->append(format.substr(i, percent - i));
    if (out->size() > kMaxRenderScriptBytes) return false;
    if (percent == format.size()) break;
    if (percent + 1 < format.size() && format[percent + 1] == '%') {
      *out += '%';
      i = percent + 2;
      continue;
    }
    i = percent + 1;
    Conversion conv;
    if (!ReadConversion(format, &i, &conv) || next_value >= values.size()) return false;
    if (!FormatValue(conv, values[next_value++], out)) return false;
  }
  return true;
}
