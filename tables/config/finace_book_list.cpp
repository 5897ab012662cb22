/*
 * Keeps the list of finance sets sorted by name inside the configuration's own record, and tracks
 * the current set as an index into it. Lookups are binary searches, so SetRoot must sort the list
 * before names are looked up. Every insertion or removal also adjusts the index and then saves the
 * configuration.
 */
#include "tables/config/finace_book_list.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/files/file_path.h"
#include "base/files/file_sys_util.h"
#include "base/text/fixed_field.h"
#include "host/api/vexo_xml.h"
#include "tables/config/data_set_file_name.h"
#include "tables/config/finace_book_name.h"
#include "tables/config/vexo_config.h"
#include "tables/xml_table/table_result.h"

const char kFinaceDataRoot[] = "./acc_data";

namespace {

bool NameBefore(const FinaceFile& a, const FinaceFile& b) { return std::strncmp(a.name, b.name, sizeof(a.name)) < 0; }

bool SameBook(const FinaceFile& a, const FinaceFile& b) {
  return std::strncmp(a.name, b.name, sizeof(a.name)) == 0 && std::strncmp(a.dir, b.dir, sizeof(a.dir)) == 0;
}

// Built on kFinaceDataRoot rather than root_, so CreateBook and HasMarker use the same place
// whatever SetRoot was given.
std::string MarkerPath(const char* name) {
  return DataSetFilePath(DataSetFolder(kFinaceDataRoot, name), DataSetFileType::kSetMarker);
}

}  // namespace

CFinaceBookList::CFinaceBookList(CVexoConfig* config) : config_(config), settings_(config->Record<ZelSystemCfg>()) {}

bool CFinaceBookList::SetRoot(const char* root) {
  base::CopyToField(root_, root);
  const FinaceFile* current = GetCurrent();
  // A copy is needed because sorting moves entries under the pointer. The current set is then
  // found again by name and folder, since names may repeat.
  const FinaceFile kept = current != nullptr ? *current : FinaceFile();
  std::stable_sort(Books().begin(), Books().end(), NameBefore);
  if (current != nullptr) {
    auto found = std::find_if(Books().begin(), Books().end(), [&](const FinaceFile& b) { return SameBook(b, kept); });
    current_ = found - Books().begin();
  }
  return true;
}

ptrdiff_t CFinaceBookList::IndexOf(const char* name) const {
  FinaceFile key;
  base::CopyToField(key.name, name);
  auto found = std::lower_bound(Books().begin(), Books().end(), key, NameBefore);
  // Compares with the uncut `name`: one too long for the field was shortened in `key` and must not
  // match a set that has the shortened name.
  if (found == Books().end() || std::strncmp(found->name, name, sizeof(found->name)) != 0) return -1;
  return found - Books().begin();
}

const FinaceFile* CFinaceBookList::Find(const char* name) const {
  const ptrdiff_t index = IndexOf(name);
  return index < 0 ? nullptr : &Books()[static_cast<size_t>(index)];
}

int CFinaceBookList::CreateBook(const char* name) {
  // Checked before any path is built, so a refused name leaves nothing on disk.
  if (!IsSafeFinaceBookName(name)) return kTableBadParam;
  const std::string dir = DataSetFolder(root_, name);
  // Failures show later, when the set's files cannot be written.
  CFileSysUtil folders;
  folders.CreateDirectoryChain(dir.c_str());
  folders.CreateDirectoryChain(DataSetFilePath(dir, DataSetFileType::kHistoryFolder));
  // A file of the set's own: a link in the marker's place is replaced.
  (void)CFilePath(MarkerPath(name)).CreateEmpty();
  return ListBook(name);
}

int CFinaceBookList::ListBook(const char* name) {
  if (!IsSafeFinaceBookName(name)) return kTableBadParam;
  FinaceFile entry;
  base::CopyToField(entry.name, name);
  base::CopyToField(entry.dir, DataSetFolder(root_, name));
  // upper_bound places the entry after those of the same name, while IndexOf's lower_bound finds
  // the first of them.
  auto place = std::upper_bound(Books().begin(), Books().end(), entry, NameBefore);
  const auto inserted = Books().insert(place, entry);
  // Taken from the iterator insert returns, as `place` may be invalid after the vector grows.
  current_ = inserted - Books().begin();
  (void)Save();  // not checked, as the header says
  return kTableOk;
}

bool CFinaceBookList::DeleteBook(const char* name) {
  const ptrdiff_t index = IndexOf(name);
  if (index < 0) return false;
  Books().erase(Books().begin() + index);
  if (current_ == index) current_ = -1;
  // Entries behind the removed one move down: with index 1 removed, a current index of 3 becomes
  // 2. A current index of -1 is never above `index`, so it stays.
  if (current_ > index) --current_;
  // The list in memory is what counts; an unsaved one is written by the next save.
  (void)Save();
  return true;
}

bool CFinaceBookList::SelectCurrent(const char* name) {
  // IndexOf answers -1 for an unlisted name, which is also the value for no current set.
  current_ = IndexOf(name);
  return current_ >= 0;
}

const FinaceFile* CFinaceBookList::GetCurrent() const {
  // A reload of the configuration may have shortened the list.
  if (current_ < 0 || static_cast<size_t>(current_) >= Books().size()) return nullptr;
  // Points into the list itself, so the answer holds only until sets are added, removed or sorted.
  return &Books()[static_cast<size_t>(current_)];
}

bool CFinaceBookList::ClearCurrent() {
  current_ = -1;
  return true;
}

bool CFinaceBookList::HasMarker(const char* name) const {
  return IsSafeFinaceBookName(name) && CFileSysUtil::FileExists(MarkerPath(name));
}

bool CFinaceBookList::Save() { return config_->Save(kVexoXmlAttributeForm); }
