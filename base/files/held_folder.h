#pragma once
// A folder the program writes into, held open so that nothing done in it
// goes through a link: it is opened with O_NOFOLLOW | O_DIRECTORY, and its
// entries are named through the open descriptor (/proc/self/fd/<n>/<name>),
// so a link put in the folder's place after it was opened is never
// followed. The folder is closed with the object.

#include <string>

namespace base {

class HeldFolder {
 public:
  // Opens the folder at `path` ('\' read as '/'). With `make`, a missing
  // folder is made (with its missing parents), and a link in its place,
  // dangling or not, is removed and a folder made instead. Without `make`,
  // or when that fails, a link, a missing folder or any other file leaves
  // it closed; a file that is no link is never removed.
  HeldFolder(const std::string& path, bool make);
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The held folder named through its descriptor; "" when closed.
  std::string Path() const;
  // The path of the entry `name` (no folder) of the held folder, through
  // its descriptor; "" when closed.
  std::string PathOf(const std::string& name) const;
  // Syncs the folder, so a rename into or out of it lasts; false when
  // closed or the sync failed.
  bool Sync() const;

 private:
  int fd_ = -1;
};

}  // namespace base
