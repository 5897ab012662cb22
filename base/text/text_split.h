#pragma once
// Splitters that cut a text into ranges without copying it, and the
// text-copying forms of the same cuts.

#include <cstddef>
#include <string>
#include <vector>

#include "base/text/text_range.h"

namespace base {

// Empties `ranges`, then appends one range for every maximal run of ASCII
// letters, digits and '_' in `text` (`length` bytes); other bytes, GBK ones
// included, separate runs. Always true.
bool SplitIdentifiers(const char* text, size_t length, std::vector<TextRange>& ranges);

// SplitIdentifiers, then appends one text per run to `texts` (what `texts`
// held before stays in front). Always true.
bool SplitIdentifierStrings(const char* text, size_t length, std::vector<std::string>& texts);

// Empties `ranges`, then appends the non-empty lines of `text`: cuts fall at
// every CR LF and every lone LF; a lone CR stays inside its line; a last line
// without a line end counts. Always true.
bool SplitLines(const char* text, size_t length, std::vector<TextRange>& ranges);

// SplitLines, then appends one text per line to `texts`. Always true.
bool SplitLineStrings(const char* text, size_t length, std::vector<std::string>& texts);

// Empties `parts` and appends every part between '\' or '/' separators (GBK
// double-byte characters are stepped over), empty parts included, and the
// part after the last separator. Returns the number of separators.
int SplitPathParts(const std::string& text, std::vector<std::string>& parts);

// Copies what lies between the first `start_marker` of `text` and the first
// `end_marker` after it into `out` (at most `size` - 1 bytes, always
// terminated). False, with `out` untouched, when an argument is null, `size`
// is 0, `text` is shorter than both markers together or a marker is missing.
bool ExtractBetween(const char* text, const char* start_marker, const char* end_marker, char* out, size_t size);

}  // namespace base
