#pragma once
// A temporary file beside a target file that takes the target's place only
// once it is complete: the new contents are written to the temporary file,
// which is then synced and renamed over the target, and the folder synced.
// Until Commit renames, the target is untouched, so a failure at any point
// leaves the old file whole.
//
// States: empty (before Create, after a failed Create or Commit, and after
// a successful Commit) and pending (a temporary file exists). Create moves
// to pending; Commit and destruction end it, removing the temporary file
// unless it took the target's place.

#include <sys/types.h>

#include <string>

class CReplacementFile {
 public:
  CReplacementFile() = default;
  // Removes the temporary file unless it was committed.
  ~CReplacementFile();
  CReplacementFile(const CReplacementFile&) = delete;
  CReplacementFile& operator=(const CReplacementFile&) = delete;

  // Creates an empty temporary file (mkstemp) in the folder of `target`
  // ('\' taken as '/'), named TempPattern gives: after the target, with a
  // leading dot so that folder listings skip one a crash leaves behind, and
  // with the program's own tag, so that the program can later tell a file
  // it left from a person's (IsTempOf, TempTargetOf). False when none can
  // be made there.
  bool Create(const char* target);
  // Like Create, but the temporary file is named `prefix` + the target's
  // whole name + "." + six random letters or digits + `suffix`, so that a
  // program giving its own prefix and suffix can later tell a file it left
  // from any other (IsMarkedTempOf). False also when that name is too long
  // for the file system.
  bool CreateMarked(const char* target, const std::string& prefix, const std::string& suffix);
  // The mkstemp pattern of a temporary file in `folder` for a target named
  // `name` (no folder): folder + "/." + the name (its first 64 bytes) +
  // ".zel-tmp-XXXXXX".
  static std::string TempPattern(const std::string& folder, const std::string& name);
  // True when the folder entry `entry` has the shape Create gives a
  // temporary file for a target named `name` (no folder): "." + the name
  // (its first 64 bytes) + ".zel-tmp-" + six letters or digits. A name
  // without the tag (".user.xml.backup") is never one.
  static bool IsTempOf(const std::string& entry, const std::string& name);
  // True when the folder entry `entry` has the shape Create gives any
  // temporary file; *name is then the target's name as the entry holds it
  // (its first 64 bytes).
  static bool TempTargetOf(const std::string& entry, std::string* name);
  // True when the folder entry `entry` has the shape CreateMarked gives a
  // temporary file for a target named `name` (no folder) with this prefix
  // and suffix.
  static bool IsMarkedTempOf(const std::string& entry, const std::string& name, const std::string& prefix,
                             const std::string& suffix);
  // The temporary file's path; empty before Create. Whoever opens it to
  // write it opens it with O_NOFOLLOW, so a link put in its place is refused.
  const std::string& TempPath() const { return temp_; }
  // Gives the temporary file the target's permission bits (`new_mode` less
  // the umask for a new target), syncs it, renames it over the target and
  // syncs the folder. False on any failure, a target whose status cannot be read
  // (other than a missing one) or a link in the temporary file's place included; the temporary file is then removed
  // and, unless the rename happened (only the folder sync failed), the
  // target is as it was.
  bool Commit(mode_t new_mode = 0666) { return CommitAs(new_mode, Durability::kSynced); }
  // As Commit, but neither the file nor the folder is synced: after a crash
  // the target holds the old bytes, the new ones, or none of the new ones
  // yet. Only for a file whose every such state reads acceptably.
  bool CommitUnsynced(mode_t new_mode = 0666) { return CommitAs(new_mode, Durability::kUnsynced); }
  // What CommitNew did.
  enum class NewCommit {
    kDone,       // the file lies at the target, its folder synced
    kNameTaken,  // something lies at the target: the temporary file stays, for another name
    kFailed,     // nothing done; the temporary file is removed
    kUnsynced,   // the file lies at the target, but the folder's sync failed
  };
  // As Commit of a new file (`new_mode` less the umask), but to `target` (a
  // path in the folder of the target given to Create) and never replacing
  // anything there (SysCalls::rename_new).
  NewCommit CommitNew(const std::string& target, mode_t new_mode = 0666);

 private:
  enum class Durability { kSynced, kUnsynced };
  bool CommitAs(mode_t new_mode, Durability durability);
  void Remove();
  // Splits `target` into target_ and folder_; answers its file name.
  std::string SetTarget(const char* target);

  std::string target_;
  std::string folder_;
  std::string temp_;
};
