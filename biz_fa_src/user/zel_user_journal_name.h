#pragma once
// The name of a login's change journal, made from the start data's format:
// one "%s" (the set folder), then integer conversions ("%d" with an
// optional "0" flag and width) for the action number and the UTC year,
// month, day, hour, minute and second, in that order. The format comes
// from a file, so it is filled by hand and never handed to printf whole.

#include <cstdint>
#include <string>
#include <vector>

// Fills `format` with `folder` and the first integers of `numbers` (as many
// as it has conversions, at most `count`) into `out`, at most 511 bytes.
// False, `out` untouched, for any other conversion, conversions in another
// order, or a name that is not a file directly inside `folder` ending in
// ".act".
bool FormatJournalName(const std::string& format, const std::string& folder, const int32_t* numbers, int count,
                       std::string* out);

// Reads into *number the action number (the first integer) of the journal
// at `path`, whose name `format` made for `folder`; false when the name does
// not fit the format.
bool JournalActionNumber(const std::string& format, const std::string& folder, const std::string& path,
                         int64_t* number);

// Sorts the journal paths into replay order: ascending action number, names
// the format does not fit first (in byte order: they come from an older
// format), equal numbers in byte order.
void SortJournalsForReplay(const std::string& format, const std::string& folder, std::vector<std::string>* journals);
