// Field-list changes and compaction: each builds the new field list and
// rewrites the file through a temporary file beside it.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "base/text/fixed_field.h"
#include "platform/disk_calls.h"
#include "platform/sys_calls.h"
#include "zora/cbrtf_table_base.h"
#include "zora/table_names.h"
#include "zora/zora_table_codec.h"

namespace {

// The offset stays zero here; a successful rebuild reopens the file, and the table's field list is
// then taken from there.
ZORAFieldEntry MakeField(int32_t type, const char* name, int32_t size) {
  ZORAFieldEntry field{};
  field.type = type;
  base::CopyToField(field.name, name);
  field.size = size;
  return field;
}

// The table field for a descriptor; false when it has none.
bool FieldOfDescriptor(const MdFieldDef& def, ZORAFieldEntry* field) {
  // Indexed by descriptor type code, so its order must follow the MD_ codes. Two of them share
  // ZORA_DOUBLE.
  static const int32_t kFixed[] = {-1, ZORA_BOOL, ZORA_SHORT, ZORA_INT, ZORA_LONG, ZORA_DOUBLE, ZORA_DOUBLE, ZORA_TIME};
  if (def.name == nullptr || !zora::IsFieldName(def.name)) return false;
  if (def.type == MD_CHAR) {
    // A text of count 0 would be a string of width 0, which no header can
    // declare.
    if (def.count < 1) return false;
    *field = def.count == 1 ? MakeField(ZORA_BYTE, def.name, 1) : MakeField(ZORA_STRING, def.name, def.count);
    return true;
  }
  // The range check must come before the lookup in kFixed. Arrays are refused, while a count of 0
  // still passes as a single value.
  if (def.type < MD_BOOL || def.type > MD_TIME || def.count > 1) return false;
  int32_t type = kFixed[def.type];
  *field = MakeField(type, def.name, CBRTFTableBase::TypeSize(type));
  return true;
}

// Works for a file and, with O_DIRECTORY, for a folder. A new descriptor is enough because fsync
// flushes the file whichever descriptor wrote to it.
bool SyncPath(const char* path, int flags) {
  int fd = platform::OpenPath(path, flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

// "/d/t.txt" gives "/d", "t.txt" gives "." and "/t.txt" gives "/"; without its own case the last
// would come out empty.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// The name is looked up in the form in which it would be stored, by way of a temporary field, so a
// clash that arises in storing it is found too.
bool CBRTFTableBase::CanAddField(const char* name) const {
  return (open_flags_ & ZORA_OPEN_WRITE) != 0 && file_.IsOpen() && zora::IsFieldName(name) &&
         FieldPosition(MakeField(0, name, 0).name) < 0;
}

// Works on a copy, so fields_ stays as it was if the rebuild fails. A position equal to the field
// count appends.
bool CBRTFTableBase::InsertField(int32_t position, const ZORAFieldEntry& field) {
  std::vector<ZORAFieldEntry> fields = fields_;
  fields.insert(fields.begin() + position, field);
  return Rebuild(fields, position, REBUILD_FIELD_INSERTED, 1);
}

bool CBRTFTableBase::AppendFixedField(int32_t type, const char* name) {
  CLockGuard guard(lock_);
  if (type < ZORA_BOOL || type > ZORA_TIME || !CanAddField(name)) return false;
  return InsertField(static_cast<int32_t>(fields_.size()), MakeField(type, name, TypeSize(type)));
}

bool CBRTFTableBase::AppendDynamicField(int32_t type, const char* name, int32_t size) {
  CLockGuard guard(lock_);
  if ((type != ZORA_STRING && type != ZORA_MEMORY) || size <= 0 || !CanAddField(name)) return false;
  return InsertField(static_cast<int32_t>(fields_.size()), MakeField(type, name, size));
}

bool CBRTFTableBase::InsertFixedField(const char* following, int32_t type, const char* name) {
  CLockGuard guard(lock_);
  int32_t position = FieldPosition(following);
  if (type < ZORA_BOOL || type > ZORA_TIME || position < 0 || !CanAddField(name)) return false;
  // The new field takes the place of the following one, which moves right: inserting before b in
  // {a, b} uses position 1 and gives {a, new, b}.
  return InsertField(position, MakeField(type, name, TypeSize(type)));
}

bool CBRTFTableBase::InsertDynamicField(const char* following, int32_t type, const char* name, int32_t size) {
  CLockGuard guard(lock_);
  int32_t position = FieldPosition(following);
  if ((type != ZORA_STRING && type != ZORA_MEMORY) || size <= 0 || position < 0 || !CanAddField(name)) return false;
  return InsertField(position, MakeField(type, name, size));
}

bool CBRTFTableBase::DeleteField(const char* name) {
  CLockGuard guard(lock_);
  int32_t position = FieldPosition(name);
  // A closed table needs no check of its own: it has no fields, so the position is negative.
  if (!IsWritable() || position < 0) return false;
  std::vector<ZORAFieldEntry> fields = fields_;
  fields.erase(fields.begin() + position);
  return Rebuild(fields, position, REBUILD_FIELD_REMOVED, 0);
}

// The values do not change, so a plain compacting rebuild with the altered list is enough. A
// field's own current name counts as taken.
bool CBRTFTableBase::RenameField(const char* name, const char* new_name) {
  CLockGuard guard(lock_);
  int32_t position = FieldPosition(name);
  if (position < 0 || !CanAddField(new_name)) return false;
  std::vector<ZORAFieldEntry> fields = fields_;
  base::CopyToField(fields[position].name, new_name);
  return Rebuild(fields, 0, REBUILD_COMPACT, 0);
}

bool CBRTFTableBase::DefineFromMetaType(const MdClassDef* type) {
  CLockGuard guard(lock_);
  if (type == nullptr) return false;
  // The callee takes the lock again, which works because it is recursive.
  return AppendFieldsFromMeta(type->fields, type->field_count);
}

bool CBRTFTableBase::AppendFieldsFromMeta(const MdFieldDef* defs, int32_t count) {
  CLockGuard guard(lock_);
  if (defs == nullptr || !IsWritable() || !file_.IsOpen()) return false;
  std::vector<ZORAFieldEntry> fields = fields_;
  for (int32_t i = 0; i < count; ++i) {
    ZORAFieldEntry field{};
    if (!FieldOfDescriptor(defs[i], &field)) continue;
    bool taken = false;
    // Compares with the growing list, so a name repeated among the descriptors is also added once.
    for (const ZORAFieldEntry& f : fields) taken = taken || strcmp(f.name, field.name) == 0;
    if (!taken) fields.push_back(field);
  }
  // The new fields sit together at the end, so one rebuild serves them all: 2 old fields and 3 new
  // ones give position 2 and three empty values per line. With 0 added the file is still
  // rewritten.
  int32_t added = static_cast<int32_t>(fields.size() - fields_.size());
  return Rebuild(fields, static_cast<int32_t>(fields_.size()), REBUILD_FIELD_INSERTED, added);
}

bool CBRTFTableBase::Compact() {
  CLockGuard guard(lock_);
  if (!IsWritable() || !file_.IsOpen()) return false;
  // Walks the entries in id order and expects each line to start where the previous one ended. If
  // record 1 has moved behind record 2, its end does not match the start of record 2 and the file
  // is rewritten.
  int32_t expected = index_.empty() ? 0 : index_.front().line_start;
  for (const ZORAIndexEntry& entry : index_) {
    if ((entry.flag & (ZORA_LINE_DEAD | ZORA_LINE_DROP)) != 0 || entry.line_start != expected) {
      return Rebuild(fields_, 0, REBUILD_COMPACT, 0);
    }
    expected = entry.line_end;
  }
  return true;
}

// Writes the new text into the temporary file, syncs it, checks that it
// opens as a table, and renames it over the table file, then reopens. The
// table file is never deleted first: any failure before the rename (a new
// text that would not open among them) leaves it, and the table open on it,
// unchanged.
bool CBRTFTableBase::Rebuild(const std::vector<ZORAFieldEntry>& fields, int32_t position, int32_t mode,
                             int32_t new_fields) {
  // Copied, like the flags below, because both are needed again after Close.
  std::string path = path_;
  std::string temp = zora::RebuildTempPath(path);
  if (temp.size() > 255) return false;
  unlink(temp.c_str());  // a file left by an earlier failed rebuild
  CMemMapFile out;
  bool written = out.Open(temp.c_str(), true, true) && WriteRebuiltText(fields, position, mode, new_fields, &out);
  // Closed even after a failed write, and before the trial open, which would be refused while this
  // object still holds the file.
  bool closed = out.Close();
  if (!written || !closed || !SyncPath(temp.c_str(), O_RDONLY) || !OpensAsTable(temp, open_flags_)) {
    platform::UnlinkPath(temp.c_str());
    return false;
  }
  int32_t flags = open_flags_;
  Close();
  bool renamed = platform::Sys().rename(temp.c_str(), path.c_str()) == 0;
  // Flushes the folder so that the rename itself survives a crash. The result is not used, as the
  // new file is already in place.
  if (renamed) SyncPath(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (!renamed) platform::UnlinkPath(temp.c_str());
  // Open must stand first: after a failed rename it still brings the table back on the old file,
  // and the result is then false.
  return Open(path.c_str(), flags) && renamed;
}

bool CBRTFTableBase::OpensAsTable(const std::string& path, int32_t flags) {
  CBRTFTableBase trial(nullptr);
  // The create flag is cleared so that a missing file fails instead of being made. The write flag
  // is kept because a file without fields opens only as writable.
  return trial.Open(path.c_str(), flags & ~ZORA_OPEN_CREATE) && trial.Close();
}

bool CBRTFTableBase::WriteRebuiltText(const std::vector<ZORAFieldEntry>& fields, int32_t position, int32_t mode,
                                      int32_t new_fields, CMemMapFile* out) {
  if (fields.empty()) return true;  // no fields: an empty table without records
  std::string text = "entity " + zora::HeaderNameOf(name_) + " version 1\r\n{\r\n";
  char decl[128];
  for (const ZORAFieldEntry& field : fields) text += FieldDeclLine(&field, decl, sizeof(decl));
  text += "};\r\n\r\nversion\tflag\tid";
  for (const ZORAFieldEntry& field : fields) text += std::string("\t") + field.name;
  text += "\r\n";
  if (!out->Append(text.data(), text.size())) return false;
  std::vector<ZORAValueSlice> values;
  for (const ZORAIndexEntry& entry : index_) {
    if ((entry.flag & (ZORA_LINE_DEAD | ZORA_LINE_DROP)) != 0) continue;
    // The slices in values refer to this buffer, so it must stay unchanged until the new line has
    // been built.
    int32_t length = CopyLine(entry, line_buffer_.get());
    if (length < 0) return false;
    SplitZORARecordLine(line_buffer_.get(), length, &values, false);
    char head[64];
    text.assign(head, snprintf(head, sizeof(head), "%d\t%04X\t%d", entry.version, entry.flag, entry.id));
    // Runs one step past the last value so that fields can also be inserted at the end; the break
    // stops that step from reading a value.
    for (int32_t k = 0; k <= static_cast<int32_t>(values.size()); ++k) {
      // A line may hold fewer values than there are fields. Limiting the position to the value
      // count puts the new empty values at its end instead of losing them.
      if (mode == REBUILD_FIELD_INSERTED && k == std::min<int32_t>(position, values.size())) {
        text.append(new_fields, '\t');
      }
      if (k == static_cast<int32_t>(values.size())) break;
      // Skips the value together with its tab, so the later values move one column left.
      if (mode == REBUILD_FIELD_REMOVED && k == position) continue;
      text += '\t';
      text.append(line_buffer_.get() + values[k].start, values[k].length);
    }
    text += "\r\n";
    if (!out->Append(text.data(), text.size())) return false;
  }
  return true;
}
