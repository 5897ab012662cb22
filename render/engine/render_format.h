#pragma once
// Filling a render script format with record values.
//
// Conversions: "%%", "%s", "%d"/"%i" and "%f"/"%e"/"%g" (each may carry an
// "l"), with the flags "-+ #0", a width and a precision; numbers are
// written as in the C locale whatever the process locale. A text value is
// written with '"' and '\' escaped (GBK characters stepped over, a lone
// lead byte at its end dropped), so a value stays inside the quoted string
// the format puts it in.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The longest script the engine takes: its length must fit an int.
inline constexpr size_t kMaxRenderScriptBytes = std::numeric_limits<int32_t>::max();

struct RenderFormatValue {
  enum Type { kText, kInteger, kDouble };
  RenderFormatValue(const char* value) : type(kText), text(value) {}
  RenderFormatValue(std::string value) : type(kText), text(std::move(value)) {}
  RenderFormatValue(int value) : type(kInteger), integer(value) {}
  RenderFormatValue(int64_t value) : type(kInteger), integer(value) {}
  RenderFormatValue(double value) : type(kDouble), number(value) {}
  Type type;
  std::string text;
  int64_t integer = 0;
  double number = 0;
};

// Writes `format` filled with `values` to `out`. False (and `out`
// unspecified) on a conversion not listed above, a value of another type
// than its conversion wants, more conversions than values, or a result
// longer than kMaxRenderScriptBytes (checked before a wide conversion is
// written); values left over are ignored.
bool FormatRenderScript(std::string_view format, const std::vector<RenderFormatValue>& values, std::string* out);

// `text` with '"' and '\' preceded by '\'; double-byte GBK characters are
// copied whole and a lone lead byte at the end is dropped, so the result
// always ends inside the quoted string it is put in.
std::string EscapeRenderText(std::string_view text);
