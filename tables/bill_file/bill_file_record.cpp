/*
 * Turns a record into lines of text and back, and takes the fingerprint that ties it to one bill
 * file. Reading checks the size and the header, then hands the other lines to ReadLine one by one;
 * a single line that it refuses, or the lack of the file or highest id line, leaves the caller an
 * empty record and false. Writing builds the whole text first and replaces the file with it in one
 * call. The functions share no state, and comparing a record's fingerprint with the file's is left
 * to the caller.
 */
#include "tables/bill_file/bill_file_record.h"

#include <sys/stat.h>

#include <charconv>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/files/file_data.h"
#include "base/files/file_replace.h"
#include "platform/sys_calls.h"
#include "tables/bill_file/bill_record_file.h"
#include "tables/config/data_set_file_name.h"

namespace tables {
namespace {

// Compared with the whole first line, so changing a character here makes the records already on
// disk unreadable.
constexpr char kHeader[] = "zel bill file record 1";
// A record is a few lines; anything much larger is no record.
constexpr size_t kMostBytes = 1 << 20;

// The whole text must be one number: "12x" stops at the x and is refused, as are an empty text, a
// leading plus and a value beyond 64 bits. A minus is taken, so callers check the sign where it
// matters.
bool ReadNumber(std::string_view text, int64_t* number) {
  const auto read = std::from_chars(text.data(), text.data() + text.size(), *number);
  return read.ec == std::errc() && read.ptr == text.data() + text.size();
}

// "<word> <numbers...>" into `numbers`; false when the line is not that.
bool ReadNumbers(const std::string& line, const char* word, std::vector<int64_t>* numbers) {
  // Splitting at white space also drops a CR at the line's end. A line of the word alone gives
  // true and no numbers, so callers check the count.
  std::istringstream fields(line);
  std::string first;
  if (!(fields >> first) || first != word) return false;
  numbers->clear();
  std::string field;
  while (fields >> field) {
    int64_t number = 0;
    if (!ReadNumber(field, &number)) return false;
    numbers->push_back(number);
  }
  return true;
}

// "not_journal <size> <changed> <name>": the name is the rest of the line.
bool ReadNotJournal(const std::string& line, NamedNotJournal* named) {
  constexpr std::string_view kWord = "not_journal ";
  if (!line.starts_with(kWord)) return false;
  const size_t size_end = line.find(' ', kWord.size());
  // A missing first space is passed on as npos, since npos + 1 would wrap to 0 and search from the
  // line's start.
  const size_t changed_end = size_end == std::string::npos ? size_end : line.find(' ', size_end + 1);
  // At least one character must follow the third space. In "not_journal 8 99 a b.act" the spaces
  // found are at 13 and 16, and the name is all from 17 on, its own space included.
  if (changed_end == std::string::npos || changed_end + 1 >= line.size()) return false;
  int64_t size = 0;
  if (!ReadNumber(std::string_view(line).substr(kWord.size(), size_end - kWord.size()), &size) || size < 0 ||
      !ReadNumber(std::string_view(line).substr(size_end + 1, changed_end - size_end - 1),
                  &named->changed_nanoseconds)) {
    return false;
  }
  named->size = static_cast<uint64_t>(size);
  named->name = line.substr(changed_end + 1);
  return true;
}

// Tries the kinds of line in turn. A known word with a wrong count or range matches no later
// branch either, and so ends in false like an unknown word. `found` gathers bit 1 for the file
// line and bit 2 for the highest id.
bool ReadLine(const std::string& line, BillFileRecord* record, int* found) {
  std::vector<int64_t> numbers;
  NamedNotJournal named;
  // The six numbers stand in the order WriteBillFileRecord puts them; both must change together.
  if (ReadNumbers(line, "file", &numbers) && numbers.size() == 6 && numbers[1] >= 0) {
    BillFileFingerprint& file = record->file;
    file.exists = numbers[0] != 0;
    file.size = static_cast<uint64_t>(numbers[1]);
    file.changed_seconds = numbers[2];
    file.changed_nanoseconds = numbers[3];
    file.last_id = numbers[4];
    file.last_modified = numbers[5];
    *found |= 1;
  } else if (ReadNumbers(line, "highest_bill_id", &numbers) && numbers.size() == 2 && numbers[0] >= 0 &&
             numbers[0] <= INT32_MAX && (numbers[1] == 0 || numbers[1] == 1)) {
    record->highest_bill_id = static_cast<int32_t>(numbers[0]);
    record->highest_exact = numbers[1] == 1;
    *found |= 2;
  } else if (ReadNumbers(line, "never_held", &numbers) && numbers.size() == 2 && numbers[0] >= 1 &&
             numbers[0] <= numbers[1] && numbers[1] <= INT32_MAX &&
             (record->never_held.empty() || numbers[0] > int64_t{record->never_held.back().last} + 1)) {
    // The ranges stay ascending with a gap between them: after 2 to 3 the next may start at 5, not
    // at 4. The sum is made in 64 bits, as a last id of INT32_MAX plus one would overflow 32.
    record->never_held.push_back({static_cast<int32_t>(numbers[0]), static_cast<int32_t>(numbers[1])});
  } else if (ReadNumbers(line, "last_journal", &numbers) && numbers.size() == 1 && numbers[0] >= 0) {
    record->last_journal = numbers[0];
    // Tells a recorded 0 from a record without this line, which still reads.
    record->knows_last_journal = true;
  } else if (ReadNumbers(line, "highest_given", &numbers) && numbers.size() == 1 && numbers[0] >= 0 &&
             numbers[0] <= INT32_MAX) {
    record->highest_given = static_cast<int32_t>(numbers[0]);
  } else if (ReadNotJournal(line, &named)) {
    // A name that holds a line's end is never written (it would break its
    // line): one that reads so is a line ending's leftover, and is dropped.
    if (named.name.find('\r') == std::string::npos) record->not_journals.push_back(named);
  } else {
    // One unknown line refuses the whole record, so a new kind of line makes it unreadable to a
    // build that lacks its branch.
    return false;
  }
  return true;
}

}  // namespace

bool FingerprintBillFile(const std::string& path, BillFileFingerprint* fingerprint) {
  *fingerprint = BillFileFingerprint();
  BillFileEnd end;
  // On failure the fingerprint is left as that of a missing file; only the return value tells the
  // two apart.
  if (!ReadBillFileEnd(path, &end)) return false;
  if (!end.exists) return true;
  fingerprint->exists = true;
  fingerprint->size = end.size;
  fingerprint->changed_seconds = end.changed_seconds;
  fingerprint->changed_nanoseconds = end.changed_nanoseconds;
  // A file without a whole row is fingerprinted with zeros for its last row.
  fingerprint->last_id = end.last_id != INT64_MIN ? end.last_id : 0;
  fingerprint->last_modified = end.last_modified;
  return true;
}

std::string BillFileRecordPath(const std::string& folder) {
  return DataSetFilePath(folder, DataSetFileType::kBillRecordTaken);
}

bool ReadBillFileRecord(const std::string& path, BillFileRecord* record) {
  *record = BillFileRecord();
  // Sized by stat, whose size is never cut to 32 bits: a file of any size
  // above the limit is refused unread.
  struct stat info {};
  std::vector<char> bytes;
  if (platform::Sys().stat_path(path.c_str(), &info) != 0 || info.st_size > static_cast<off_t>(kMostBytes) ||
      !base::LoadFileData(path.c_str(), bytes)) {
    return false;
  }
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) return false;
  int found = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && !ReadLine(line, record, &found)) {
      *record = BillFileRecord();
      // Lines read before the bad one are already in the record, so it is cleared before
      // returning.
      return false;
    }
  }
  // Both the file and its highest id, or it tells nothing.
  if (found != 3) *record = BillFileRecord();
  return found == 3;
}

bool WriteBillFileRecord(const std::string& path, const BillFileRecord& record) {
  const BillFileFingerprint& file = record.file;
  std::ostringstream text;
  text << kHeader << "\n"
       << "file " << (file.exists ? 1 : 0) << ' ' << file.size << ' ' << file.changed_seconds << ' '
       << file.changed_nanoseconds << ' ' << file.last_id << ' ' << file.last_modified << "\n"
       << "highest_bill_id " << record.highest_bill_id << ' ' << (record.highest_exact ? 1 : 0) << "\n"
       << "last_journal " << record.last_journal << "\n"
       << "highest_given " << record.highest_given << "\n";
  // Written as they stand: ranges that touch or are out of order would make the next reading
  // refuse the record, so whoever fills the list keeps it sorted and merged.
  for (const BillIdRange& range : record.never_held) text << "never_held " << range.first << ' ' << range.last << "\n";
  for (const NamedNotJournal& named : record.not_journals) {
    // A name that would break its line is not kept: it is named again.
    if (named.name.find_first_of("\r\n") != std::string::npos) continue;
    // The name goes last because it may hold spaces.
    text << "not_journal " << named.size << ' ' << named.changed_nanoseconds << ' ' << named.name << "\n";
  }
  const std::string bytes = text.str();
  return base::ReplaceFileSafely(path, bytes.data(), bytes.size());
}

bool WriteNewSetBillFileRecord(const std::string& bill_path) {
  const size_t slash = bill_path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : bill_path.substr(0, slash);
  BillFileRecord record;
  // With the highest id left at 0, this says that no id was ever added.
  record.highest_exact = true;
  // The fingerprint is of the file on disk at this moment, so the bill file must be in place
  // first; a later write to it leaves the record describing another file.
  return FingerprintBillFile(bill_path, &record.file) && WriteBillFileRecord(BillFileRecordPath(folder), record);
}

}  // namespace tables
