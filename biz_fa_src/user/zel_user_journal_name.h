#pragma once
// The name of a login's change journal, made from the start data's format:
// one "%s" (the set folder), then integer conversions ("%d" with an
// optional "0" flag and width) for the action number and the UTC year,
// month, day, hour, minute and second, in that order. The format comes
// from a file, so it is filled by hand and never handed to printf whole.

#include <cstdint>
#include <string>

// Fills `format` with `folder` and the first integers of `numbers` (as many
// as it has conversions, at most `count`) into `out`, at most 511 bytes.
// False, `out` untouched, for any other conversion, conversions in another
// order, or a name that is not a file directly inside `folder` ending in
// ".act".
bool FormatJournalName(const std::string& format, const std::string& folder, const int32_t* numbers, int count,
                       std::string* out);
