// The table object's life: construction, open, close, information and the
// small queries.

#include "zora/cbrtf_table_base.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/text/fixed_field.h"
#include "host/api/halcor_root.h"
#include "platform/disk_calls.h"
#include "zora/table_names.h"
#include "zora/zora_table_codec.h"

namespace {

CLockFactory* LockFactoryOf(CHalcorRoot* root) { return root != nullptr ? root->GetLockFactory() : nullptr; }

// Makes a missing table file holding one zero byte; true when the file
// exists afterwards.
bool EnsureFileExists(const char* path, bool create) {
  struct stat info {};
  if (platform::StatPath(path, &info) == 0) return true;
  // Only a path that does not exist may be created; any other stat error, such as denied access,
  // counts as failure.
  if (!create || errno != ENOENT) return false;
  // O_EXCL makes the call fail if the file has appeared since the check, so an existing file is
  // never overwritten here.
  int fd = platform::OpenPath(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const char zero = 0;
  bool written = write(fd, &zero, 1) == 1;
  close(fd);
  return written;
}

}  // namespace

CBRTFTableBase::CBRTFTableBase(CHalcorRoot* root) : lock_(LockFactoryOf(root), "CBRTFTableBase", 5), root_(root) {}

CBRTFTableBase::~CBRTFTableBase() {
  // Close takes the same lock again, so lock_ must let one thread enter it more than once.
  CLockGuard guard(lock_);
  Close();
}

// Works on local lists and moves them into the object only after every check has passed, so a
// failed open leaves the table closed. A file created along the way stays on disk.
bool CBRTFTableBase::Open(const char* path, int32_t open_flags) {
  CLockGuard guard(lock_);
  if (file_.IsOpen() || path == nullptr) return false;
  std::string file_path = zora::SlashPath(path);
  if (file_path.empty() || file_path.size() > 255) return false;
  bool writable = (open_flags & ZORA_OPEN_WRITE) != 0;
  if (!EnsureFileExists(file_path.c_str(), (open_flags & ZORA_OPEN_CREATE) != 0)) return false;
  if (!file_.Open(file_path.c_str(), writable, true)) return false;
  std::vector<ZORAFieldEntry> fields;
  std::vector<ZORAIndexEntry> index;
  if (file_.GetUsedSize() > 0) ScanZORATableFile(file_.GetData(), file_.GetUsedSize(), &fields, &index);
  // The sum is kept in 64 bits so that oversized fields can't overflow it before the INT32_MAX
  // check below.
  int64_t record_size = 0;
  for (ZORAFieldEntry& field : fields) {
    // Lays the fields out one after another without padding. Sizes of 4 and 16 give offsets 0 and
    // 4 and a record size of 20. The minimum from TypeSize covers fixed types, whose size may be
    // given as 0.
    field.size = std::max(field.size, TypeSize(field.type));
    field.offset = static_cast<int32_t>(record_size);
    record_size += field.size;
  }
  // Without any field the file is accepted only if it is empty and opened for writing, as a new
  // table is. A file with other content is refused.
  bool usable = fields.empty() ? writable && file_.GetUsedSize() == 0 : record_size <= INT32_MAX;
  if (!usable || !EnsureLineBuffer()) {
    file_.Close();
    return false;
  }
  // Drops lines that are not live or whose column count differs from the field list, so the index
  // holds only usable records.
  std::erase_if(index, [&](const ZORAIndexEntry& e) {
    return e.column_count != static_cast<int32_t>(fields.size()) || (e.flag & ZORA_LINE_LIVE) == 0;
  });
  // The index must be in id order, since GetInfo takes the first and last id from its ends. The
  // stable sort keeps lines with equal ids in file order.
  std::stable_sort(index.begin(), index.end(),
                   [](const ZORAIndexEntry& a, const ZORAIndexEntry& b) { return a.id < b.id; });
  fields_ = std::move(fields);
  index_ = std::move(index);
  record_size_ = static_cast<int32_t>(record_size);
  open_flags_ = open_flags;
  base::CopyToField(path_, file_path);
  base::CopyToField(name_, zora::TableNameOf(file_path));
  return true;
}

bool CBRTFTableBase::Close() {
  CLockGuard guard(lock_);
  if (!file_.IsOpen()) return false;
  file_.Close();
  // Name, path, fields and index are emptied along with the file, so the same object can be opened
  // again and pointers from FindField are no longer valid.
  path_[0] = '\0';
  name_[0] = '\0';
  open_flags_ = 0;
  record_size_ = 0;
  fields_.clear();
  index_.clear();
  line_buffer_.reset();
  line_buffer_size_ = 0;
  return true;
}

bool CBRTFTableBase::EnsureLineBuffer() {
  if (line_buffer_ != nullptr) return true;
  // The nothrow form returns null when memory runs out, which lets Open fail normally instead of
  // throwing. The trailing parentheses zero the buffer.
  line_buffer_.reset(new (std::nothrow) char[kLineBufferSize]());
  if (line_buffer_ == nullptr) return false;
  line_buffer_size_ = kLineBufferSize;
  return true;
}

// Frees the entries but not the array itself, which stays with the caller. The entries must come
// from malloc, and null ones are harmless to free.
void CBRTFTableBase::FreeRecordArray(char** array, int32_t count) {
  if (array == nullptr) return;
  for (int32_t i = 0; i < count; ++i) free(array[i]);
}

void CBRTFTableBase::FreeRecord(void* block) { free(block); }

bool CBRTFTableBase::IsWritable() {
  CLockGuard guard(lock_);
  return (open_flags_ & ZORA_OPEN_WRITE) != 0;
}

const char* CBRTFTableBase::GetName() {
  CLockGuard guard(lock_);
  return name_;
}

// The pointer leads into fields_ and the lock ends on return, so it must not be kept across a call
// that changes the fields or closes the table.
const ZORAFieldEntry* CBRTFTableBase::FindField(const char* name) {
  CLockGuard guard(lock_);
  int32_t position = FieldPosition(name);
  return position >= 0 ? &fields_[position] : nullptr;
}

// Takes no lock itself, so callers must hold it, as FindField does. Names match by exact case, and
// -1 means not found.
int32_t CBRTFTableBase::FieldPosition(const char* name) const {
  if (name == nullptr) return -1;
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (strcmp(fields_[i].name, name) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t CBRTFTableBase::GetFields(std::vector<ZORAFieldEntry>* list) {
  CLockGuard guard(lock_);
  if (list != nullptr) *list = fields_;
  return static_cast<int32_t>(fields_.size());
}

// Each call refills the one info_ member, so an earlier result changes too. Its name and path
// point at the table's own buffers, which Close empties. An empty table reports 0 for both ids.
const ZORATableInfo* CBRTFTableBase::GetInfo() {
  CLockGuard guard(lock_);
  info_.open_flags = open_flags_;
  info_.field_count = static_cast<int32_t>(fields_.size());
  info_.record_count = static_cast<int32_t>(index_.size());
  info_.first_id = index_.empty() ? 0 : index_.front().id;
  info_.last_id = index_.empty() ? 0 : index_.back().id;
  info_.record_size = record_size_;
  info_.name = name_;
  info_.path = path_;
  return &info_;
}

int32_t CBRTFTableBase::ReservedA(int32_t, int32_t) {
  CLockGuard guard(lock_);
  return 0;
}

bool CBRTFTableBase::ReservedB() {
  CLockGuard guard(lock_);
  return false;
}

bool CBRTFTableBase::ReservedC() {
  IsWritable();
  return false;
}

bool CBRTFTableBase::ReservedD(int32_t) {
  CLockGuard guard(lock_);
  return false;
}

void CBRTFTableBase::ReservedE() {}

int32_t CBRTFTableBase::EscapeText(const char* text, char* out, int32_t capacity) {
  if (text == nullptr || out == nullptr) return 0;
  return zora::EscapeBytes(text, static_cast<int32_t>(strlen(text)), out, capacity, nullptr);
}

char* CBRTFTableBase::FieldDeclLine(const ZORAFieldEntry* field, char* buffer, int32_t capacity) {
  if (field == nullptr) {
    if (capacity > 0) buffer[0] = '\0';
    return buffer;
  }
  return zora::FormatFieldDecl(*field, buffer, capacity);
}

// The array is indexed by type number, so its order must follow the ZORA_ type constants, with
// ZORA_MEMORY last. Numbers outside it give 0.
int32_t CBRTFTableBase::TypeSize(int32_t type) {
  static const int32_t kSizes[] = {1, 1, 2, 4, 4, 8, 4, 1, 1};
  return type >= 0 && type <= ZORA_MEMORY ? kSizes[type] : 0;
}
