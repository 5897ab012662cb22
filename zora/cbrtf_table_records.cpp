// Record operations of the table object: reads by id, adds, in-place
// updates, deletes and selection, all on the mapped file and its index.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zora/cbrtf_table_base.h"
#include "zora/zora_table_codec.h"

namespace {

// Four characters, the same width that FormatLine gives the flag column with %04X, so writing it
// over a flag never shifts the rest of the line.
const char kDeadFlag[] = "0002";

// Refuses null arrays, a count below 1 and a null name or value anywhere in the list, so
// ParseValues can call strlen on each value unchecked.
bool NamedValuesOk(const char* const* names, const char* const* values, int32_t count) {
  if (names == nullptr || values == nullptr || count < 1) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (names[i] == nullptr || values[i] == nullptr) return false;
  }
  return true;
}

// Appends [text, text + length) at *pos of a buffer of `capacity` bytes,
// keeping room for the closing CR LF; false when it does not fit.
bool Put(char* out, int32_t capacity, int32_t* pos, const char* text, int32_t length) {
  if (length > capacity - 2 - *pos) return false;
  memcpy(out + *pos, text, length);
  *pos += length;
  return true;
}

}  // namespace

// A binary search, so index_ must stay sorted by ascending id; AddRecords keeps that order by
// appending only ids above the last one. The pointer leads into the vector itself and is good only
// until index_ next grows. The flag is not looked at, so a deleted entry is found too.
ZORAIndexEntry* CBRTFTableBase::FindIndexEntry(int32_t id) {
  auto it = std::lower_bound(index_.begin(), index_.end(), id,
                             [](const ZORAIndexEntry& e, int32_t wanted) { return e.id < wanted; });
  return it != index_.end() && it->id == id ? &*it : nullptr;
}

// Copies the entry's line into `buffer` (line-buffer sized) and terminates
// it; answers its length, or -1 for a line of 4 MiB or more.
int32_t CBRTFTableBase::CopyLine(const ZORAIndexEntry& entry, char* buffer) const {
  int32_t length = entry.line_end - entry.line_start;
  // A length equal to the buffer size is refused as well, because the closing zero needs one more
  // byte.
  if (buffer == nullptr || length < 0 || length >= kLineBufferSize) return -1;
  memcpy(buffer, file_.GetData() + entry.line_start, length);
  buffer[length] = '\0';
  return length;
}

// Builds the whole line in line_buffer_, replacing whatever CopyLine left there, and answers its
// length with CR LF counted, or 0 when it cannot be built. Version 1, flag 1 and id 7 start the
// line as "1", "0001" and "7" with tabs between; each field then adds a tab and its value.
int32_t CBRTFTableBase::FormatLine(int32_t version, int32_t flag, int32_t id, const void* record) {
  char* out = line_buffer_.get();
  if (out == nullptr) return 0;
  int32_t pos = snprintf(out, line_buffer_size_, "%d\t%04X\t%d", version, flag & 0xFFFF, id);
  const char* bytes = static_cast<const char*>(record);
  char value[128];
  for (const ZORAFieldEntry& field : fields_) {
    // The tab is written even for a ZORA_MEMORY field, which leaves an empty column. Readers match
    // values to fields by position, so a skipped column would shift all the later ones.
    if (!Put(out, line_buffer_size_, &pos, "\t", 1)) return 0;
    const char* at = bytes + field.offset;
    if (field.type == ZORA_STRING) {
      // A string that fills its field has no closing zero, so the scan is bounded by the field
      // size.
      int32_t length = static_cast<int32_t>(strnlen(at, field.size));
      int32_t consumed = 0;
      pos += zora::EscapeBytes(at, length, out + pos, line_buffer_size_ - 2 - pos, &consumed);
      if (consumed < length) return 0;  // never cut a value silently
    } else if (field.type != ZORA_MEMORY) {
      int32_t length = zora::FormatFixedValue(field.type, at, value);
      if (length < 0 || !Put(out, line_buffer_size_, &pos, value, length)) return 0;
    }
  }
  // The two bytes fit without a check, since Put and the limit given to EscapeBytes both hold them
  // back.
  memcpy(out + pos, "\r\n", 2);
  return pos + 2;
}

// Overwrites only the named fields of `record` and leaves the others as the caller prepared them:
// zeros for an add, the stored values for an update. A name the table does not have is skipped
// without an error, and when a name comes twice the later value is stored last.
void CBRTFTableBase::ParseValues(void* record, const char* const* names, const char* const* values, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    int32_t position = FieldPosition(names[i]);
    if (position < 0) continue;
    const ZORAFieldEntry& field = fields_[position];
    zora::StoreValueText(field.type, field.size, values[i], static_cast<int32_t>(strlen(values[i])),
                         static_cast<char*>(record) + field.offset);
  }
}

// Steps over the version digits and the tab behind them, then overwrites the four flag characters,
// turning "1 0001 7" into "1 0002 7" with the length unchanged. Only the mapped file is touched;
// the caller brings the index entry up to date.
void CBRTFTableBase::MarkLineDead(const ZORAIndexEntry& entry) {
  char* p = file_.GetData() + entry.line_start;
  while (*p >= '0' && *p <= '9') ++p;
  while (*p == '\t') ++p;
  memcpy(p, kDeadFlag, 4);
}

// Finds the smallest id above the given one, so a walk starts with 0 and ends when 0 comes back.
// Gaps in the ids do no harm, and `id` itself need not exist.
int32_t CBRTFTableBase::NextId(int32_t id) {
  CLockGuard guard(lock_);
  auto it = std::upper_bound(index_.begin(), index_.end(), id,
                             [](int32_t wanted, const ZORAIndexEntry& e) { return wanted < e.id; });
  return it != index_.end() ? it->id : 0;
}

bool CBRTFTableBase::GetFieldText(int32_t id, const char* name, std::string* text) {
  CLockGuard guard(lock_);
  int32_t position = FieldPosition(name);
  const ZORAIndexEntry* entry = FindIndexEntry(id);
  if (text == nullptr || position < 0 || entry == nullptr) return false;
  int32_t length = CopyLine(*entry, line_buffer_.get());
  if (length < 0) return false;
  std::vector<ZORAValueSlice> values;
  SplitZORARecordLine(line_buffer_.get(), length, &values, true);
  // A line can hold fewer values than the table has fields; the missing ones are reported as not
  // found instead of being read past the end.
  if (position >= static_cast<int32_t>(values.size())) return false;
  text->assign(line_buffer_.get() + values[position].start, values[position].length);
  return true;
}

bool CBRTFTableBase::GetFieldText(int32_t id, const char* name, char* buffer, int32_t size) {
  CLockGuard guard(lock_);
  std::string text;
  // The other overload takes lock_ again while this one holds it, so the lock has to be re-entrant
  // for the owning thread. ReadRecordAlloc, AddRecord and the updates nest the same way.
  if (buffer == nullptr || size < 1 || !GetFieldText(id, name, &text)) return false;
  CopyTokenText(buffer, size, text.data(), text.data() + text.size());
  return true;
}

// Answers one zero-terminated string for each field, with an empty string where the line has no
// value. The caller owns both levels: the strings are released with FreeRecordArray, then the
// array itself.
char** CBRTFTableBase::GetRecordValues(int32_t id) {
  CLockGuard guard(lock_);
  const ZORAIndexEntry* entry = FindIndexEntry(id);
  if (entry == nullptr) return nullptr;
  // Works on a copy of its own, sized to the line, so the limit of the shared line buffer does not
  // apply here.
  std::vector<char> line(static_cast<size_t>(entry->line_end - entry->line_start) + 1);
  memcpy(line.data(), file_.GetData() + entry->line_start, line.size() - 1);
  std::vector<ZORAValueSlice> values;
  SplitZORARecordLine(line.data(), static_cast<int32_t>(line.size() - 1), &values, true);
  size_t count = fields_.size();
  // At least one slot is requested, because calloc may answer null for zero elements and that
  // would look like a failure.
  char** array = static_cast<char**>(calloc(count > 0 ? count : 1, sizeof(char*)));
  if (array == nullptr) return nullptr;
  for (size_t k = 0; k < count; ++k) {
    int32_t length = k < values.size() ? values[k].length : 0;
    array[k] = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (array[k] == nullptr) {
      // Only the first k strings exist at this point, so only those are released before the array.
      FreeRecordArray(array, static_cast<int32_t>(k));
      free(array);
      return nullptr;
    }
    if (length > 0) memcpy(array[k], line.data() + values[k].start, length);
    array[k][length] = '\0';
  }
  return array;
}

// The caller owns the block. An unknown id or an unreadable line frees it again and gives null.
void* CBRTFTableBase::ReadRecordAlloc(int32_t id) {
  CLockGuard guard(lock_);
  void* record = calloc(record_size_ > 0 ? record_size_ : 1, 1);
  if (record != nullptr && !ReadRecord(id, record, record_size_)) {
    free(record);
    return nullptr;
  }
  return record;
}

bool CBRTFTableBase::ReadRecord(int32_t id, void* buffer, int32_t size) {
  CLockGuard guard(lock_);
  const ZORAIndexEntry* entry = FindIndexEntry(id);
  if (buffer == nullptr || size < record_size_ || entry == nullptr) return false;
  int32_t length = CopyLine(*entry, line_buffer_.get());
  if (length < 0) return false;
  std::vector<ZORAValueSlice> values;
  SplitZORARecordLine(line_buffer_.get(), length, &values, true);
  // Clearing first makes ZORA_MEMORY fields and fields without a value in the line read as zeros.
  // It comes after the last check, so a failed read leaves the caller's buffer untouched.
  memset(buffer, 0, record_size_);
  size_t count = std::min(values.size(), fields_.size());
  for (size_t k = 0; k < count; ++k) {
    const ZORAFieldEntry& field = fields_[k];
    if (field.type == ZORA_MEMORY) continue;
    zora::StoreValueText(field.type, field.size, line_buffer_.get() + values[k].start, values[k].length,
                         static_cast<char*>(buffer) + field.offset);
  }
  return true;
}

int32_t CBRTFTableBase::AddRecord(const char* const* names, const char* const* values, int32_t count) {
  CLockGuard guard(lock_);
  if (!NamedValuesOk(names, values, count) || !IsWritable() || !file_.IsOpen()) return 0;
  // Zero-filled, so fields that are not named are stored as zero or empty. The extra byte keeps
  // the vector from being empty when record_size_ is 0.
  std::vector<char> record(static_cast<size_t>(record_size_) + 1, 0);
  ParseValues(record.data(), names, values, count);
  return AddRecords(record.data(), record_size_, 1);
}

int32_t CBRTFTableBase::AddRecords(const void* buffers, int32_t total_size, int32_t count) {
  CLockGuard guard(lock_);
  if (buffers == nullptr || total_size <= 0 || count <= 0 || !IsWritable() || !file_.IsOpen()) return 0;
  // The product is taken in 64 bits, so a large count cannot wrap around to a matching size.
  if (static_cast<int64_t>(count) * record_size_ != total_size) return 0;
  // New ids continue from the last index entry, deleted or not, so an id is not given out twice
  // while its entry stays in the index.
  int32_t first = index_.empty() ? 1 : index_.back().id + 1;
  if (first <= 0 || first > INT32_MAX - count) return 0;
  // Every line is formatted before anything is written, so the records are
  // added all together or not at all.
  std::string lines;
  std::vector<ZORAIndexEntry> entries;
  int32_t start = file_.GetUsedSize();
  for (int32_t i = 0; i < count; ++i) {
    int32_t length = FormatLine(1, ZORA_LINE_LIVE, first + i,
                                static_cast<const char*>(buffers) + static_cast<int64_t>(i) * record_size_);
    // File offsets are kept as int32_t, so a batch whose end would pass INT32_MAX is refused
    // before anything is written.
    if (length <= 0 || static_cast<int64_t>(start) + lines.size() + length > INT32_MAX) return 0;
    int32_t line_start = start + static_cast<int32_t>(lines.size());
    entries.push_back(
        {first + i, 1, ZORA_LINE_LIVE, static_cast<int32_t>(fields_.size()), line_start, line_start + length});
    lines.append(line_buffer_.get(), length);
  }
  if (!file_.Append(lines.data(), lines.size())) return 0;
  // The index grows only after the append has succeeded, so it has no entry for a line that is not
  // in the file.
  index_.insert(index_.end(), entries.begin(), entries.end());
  return first;
}

// Rewrites the line in place when the new text fits the old extent, otherwise appends a new line
// and retires the old one. Version, flag and id carry over in both cases.
bool CBRTFTableBase::WriteRecord(int32_t id, const void* buffer, int32_t size) {
  CLockGuard guard(lock_);
  ZORAIndexEntry* entry = FindIndexEntry(id);
  if (buffer == nullptr || size != record_size_ || !IsWritable() || entry == nullptr) return false;
  int32_t length = FormatLine(entry->version, entry->flag, id, buffer);
  int32_t old_length = entry->line_end - entry->line_start;
  if (length <= 0) return false;
  if (length <= old_length) {
    char* line = file_.GetData() + entry->line_start;
    memcpy(line, line_buffer_.get(), length - 2);
    // Fills the freed space with stars up to the old CR LF, which stays where it was. A 20-byte
    // line replaced by a 15-byte one gets 13 bytes of text, 5 stars and the old line end. The
    // extent in the index does not shrink, so a later, longer value can use the space again.
    memset(line + length - 2, '*', old_length - length);
    return true;
  }
  int32_t start = file_.GetUsedSize();
  if (static_cast<int64_t>(start) + length > INT32_MAX || !file_.Append(line_buffer_.get(), length)) return false;
  // Done only after the append has succeeded; if that fails, the old line is still live and the
  // record unchanged.
  MarkLineDead(*entry);
  entry->line_start = start;
  entry->line_end = start + length;
  return true;
}

bool CBRTFTableBase::UpdateRecord(int32_t id, const char* const* names, const char* const* values, int32_t count) {
  CLockGuard guard(lock_);
  if (!NamedValuesOk(names, values, count) || !IsWritable()) return false;
  // The whole record is read, changed and written back, which is how fields that are not named
  // keep their values.
  std::vector<char> record(static_cast<size_t>(record_size_) + 1, 0);
  if (!ReadRecord(id, record.data(), record_size_)) return false;
  ParseValues(record.data(), names, values, count);
  return WriteRecord(id, record.data(), record_size_);
}

bool CBRTFTableBase::UpdateAll(const char* const* names, const char* const* values, int32_t count) {
  CLockGuard guard(lock_);
  if (!NamedValuesOk(names, values, count) || !IsWritable()) return false;
  bool all = true;
  std::vector<char> record(static_cast<size_t>(record_size_) + 1, 0);
  // WriteRecord may move a line within the file but never adds or removes index entries, so
  // walking by position stays valid.
  for (size_t i = 0; i < index_.size(); ++i) {
    if ((index_[i].flag & ZORA_LINE_LIVE) == 0) continue;
    int32_t id = index_[i].id;
    bool done = ReadRecord(id, record.data(), record_size_);
    if (done) {
      ParseValues(record.data(), names, values, count);
      done = WriteRecord(id, record.data(), record_size_);
    }
    // A failed record does not stop the loop: the rest are still updated, and changes already made
    // stay.
    all = all && done;
  }
  return all;
}

bool CBRTFTableBase::DeleteRecord(int32_t id) {
  CLockGuard guard(lock_);
  ZORAIndexEntry* entry = FindIndexEntry(id);
  if (!IsWritable() || entry == nullptr) return false;
  MarkLineDead(*entry);
  // The entry stays in the index with its flag changed: its id remains taken, and UpdateAll passes
  // over it.
  entry->flag = ZORA_LINE_DEAD;
  return true;
}

bool CBRTFTableBase::DeleteAll() { return false; }

// Calls the predicate with the lock held, on one scratch record that the next read overwrites, so
// it must not keep the pointer. Matches are packed one after another, record_size_ bytes apart and
// in id order, into a block the caller must free.
void* CBRTFTableBase::Select(ZORASelectPredicate predicate, int32_t* count) {
  if (predicate == nullptr || count == nullptr) return nullptr;
  CLockGuard guard(lock_);
  *count = 0;
  std::vector<char> record(static_cast<size_t>(record_size_) + 1, 0);
  std::vector<char> matches;
  for (size_t i = 0; i < index_.size(); ++i) {
    if (ReadRecord(index_[i].id, record.data(), record_size_) && predicate(record.data()) != 0) {
      matches.insert(matches.end(), record.begin(), record.begin() + record_size_);
      ++*count;
    }
  }
  if (*count == 0 || matches.empty()) return nullptr;
  void* block = malloc(matches.size());
  if (block != nullptr) memcpy(block, matches.data(), matches.size());
  return block;
}
