#pragma once
// Folder chains, existence, file enumeration with name patterns and path
// joining. Holds nothing: make one on the stack around a call. '\' in paths
// is taken as '/'.

#include <string>
#include <vector>

class CFileSysUtil {
 public:
  CFileSysUtil() = default;
  CFileSysUtil(const CFileSysUtil&) = delete;
  CFileSysUtil& operator=(const CFileSysUtil&) = delete;

  // Creates the folder and every missing parent. True when the folder
  // exists afterwards (an empty path counts as existing); false when a part
  // cannot be made or is not a folder.
  bool CreateDirectoryChain(const std::string& path) const;

  // True when the path exists (file or folder).
  static bool FileExists(const std::string& path);

  // Appends to `results` the paths (folder, '/' unless the folder ends in a
  // separator, name) of the files in `folder` whose names match `pattern`;
  // names beginning with '.' are skipped, names are taken in byte order, and
  // subfolders are searched depth first where met when `recursive` is set
  // (symbolic links to folders are not entered). Sleeps `pause_ms` after
  // every file when above 0. Nothing happens for a null argument or a folder
  // that cannot be searched.
  void EnumFiles(const char* folder, const char* pattern, std::vector<std::string>& results, bool recursive,
                 int pause_ms) const;
  // The same with several patterns; a file is taken once when any matches.
  void EnumFilesMulti(const char* folder, const std::vector<std::string>& patterns, std::vector<std::string>& results,
                      bool recursive, int pause_ms) const;

  // The enumerations' name test, case-sensitive: '*' at the start or end of
  // `pattern` stands for any run of bytes, a '*' elsewhere and any '!' are
  // dropped ("a*b" matches only "ab"). Null arguments give false.
  static bool MatchWildcard(const char* name, const char* pattern);

  // `relative` joined to `folder` with "." and ".." resolved in the text;
  // an absolute `relative` stands alone. Empty when both are empty.
  std::string CombinePath(const std::string& folder, const std::string& relative) const;

  // `file_name` made absolute against the working directory, with "." and
  // ".." resolved in the text; empty for an empty name, when the working
  // directory is unknown or the result exceeds 1023 characters.
  std::string GetFullPath(const std::string& file_name) const;
};
