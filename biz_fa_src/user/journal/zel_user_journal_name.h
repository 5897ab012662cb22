#pragma once
// The name of a login's change journal, made from the start data's format:
// one "%s" (the set folder), then integer conversions ("%d" with an
// optional "0" flag and width) for the action number and the UTC year,
// month, day, hour, minute and second, in that order. The format comes
// from a file, so it is filled by hand and never handed to printf whole.

#include <cstdint>
#include <string>
#include <vector>

// The file name in a set file's `path`: what follows its last '/', or the
// whole of it. Only '/' separates: a name on disk may hold any other byte,
// a backslash included.
std::string SetFileNameOf(const std::string& path);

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
// The same for a journal that may have been retired into the history: it
// is read by its file name alone, which a retired journal keeps from its
// place in `folder`.
bool RetiredJournalActionNumber(const std::string& format, const std::string& folder, const std::string& path,
                                int64_t* number);

// The largest action number of the journals at `journals` that `format`
// names for `folder`, each read by its file name alone (as
// RetiredJournalActionNumber reads it); `floor` when none is larger.
int64_t LargestJournalNumber(const std::string& format, const std::string& folder,
                             const std::vector<std::string>& journals, int64_t floor);

// True when `name` (a file name, no folder) is one `format` gives a
// journal: the name a journal has in its set folder and keeps in the
// history folder.
bool IsJournalFileName(const std::string& format, const std::string& name);

// Appends to *journals the path of every journal (".act" file) lying
// directly in `folder`, in no set order.
void ListJournalFiles(const std::string& folder, std::vector<std::string>* journals);

// The journals set aside in `folder` ("<journal>.act.set-aside-<time>" and
// "<journal>.act.replayed-<time>", as older builds named some).
void ListSetAsideJournalFiles(const std::string& folder, std::vector<std::string>* aside);

// The action number of a new journal of `folder`: one above `counter` (the
// set's last action id) and above the number of every journal that
// `format` names lying in `folder` (set aside too) or in `history` ("" for
// none), by file name. A counter that was lost or reset (a copy of the set
// put back) so never gives a new journal the number of an older one, in
// the folder, set aside or retired. Past the last 32-bit
// number, numbering starts again one above the journals still pending in
// `folder` (at 1 when none is): a new journal must only replay after them.
// Always a number from 1 to INT32_MAX.
int32_t NextJournalNumber(const std::string& format, const std::string& folder, const std::string& history,
                          int32_t counter);

// Sorts the journal paths into replay order: ascending action number, names
// the format does not fit first (in byte order: they come from an older
// format), equal numbers in byte order.
void SortJournalsForReplay(const std::string& format, const std::string& folder, std::vector<std::string>* journals);
