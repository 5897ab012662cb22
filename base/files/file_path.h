#pragma once
// One file by path, with whole-file reads and writes, line lists, its size
// and its times. Every operation opens and closes the file itself; nothing
// stays open between calls. '\' in the path is taken as '/'.

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

class CFilePath {
 public:
  explicit CFilePath(const std::string& path);

  // The path as it was given.
  const std::string& GetPath() const { return path_; }

  // Creates the file or cuts it to 0 bytes, as a file of its own: a link in
  // its place, dangling or not, is removed first, and the open refuses one
  // put there since (O_NOFOLLOW). False when it cannot be opened.
  bool CreateEmpty() const;

  // Reads up to `count` bytes from the start into `buffer`; false when the
  // file cannot be opened or a read fails.
  bool ReadInto(void* buffer, uint64_t count) const;
  // Replaces `text` with the file's bytes up to the first NUL; false when
  // the file cannot be opened or a read fails (`text` then holds what was read).
  bool ReadText(std::string& text) const;
  // Replaces `bytes` with the whole file (base::LoadFileData); false (and
  // `bytes` empty) when it cannot be opened or fewer bytes than its length
  // could be read.
  bool ReadAll(std::vector<char>& bytes) const;

  // Replaces the file with `count` bytes. With `safe` through a temporary
  // file renamed over it, so that the old file stays whole on any failure;
  // without, written in place. False on any failure.
  bool Write(const void* bytes, uint64_t count, bool safe) const;
  bool WriteAll(const std::vector<char>& bytes, bool safe) const;
  // Creates every parent folder of the path first (failures ignored), then Write.
  bool WriteCreatingDirs(const void* bytes, uint64_t count, bool safe) const;

  // Appends the bytes, creating the file when missing; false when it cannot
  // be opened or a write fails.
  bool AppendAll(const void* bytes, uint64_t count) const;
  // Appends `count` copies of `fill`; false as for AppendAll.
  bool Fill(unsigned char fill, uint64_t count) const;

  // Replaces the file with every text followed by "\r\n", in container order.
  bool WriteLines(const std::vector<std::string>& lines) const;
  bool WriteLines(const std::set<std::string>& lines) const;
  bool WriteLines(const std::list<std::string>& lines) const;

  // Replaces `lines` with the file's non-empty lines (ReadAll, then
  // SplitLines); the set form drops duplicates. False when ReadAll fails.
  bool ReadLines(std::vector<std::string>& lines) const;
  bool ReadLines(std::set<std::string>& lines) const;
  bool ReadLines(std::list<std::string>& lines) const;

  // The file's size in bytes; -1 when it cannot be opened or is a folder.
  int64_t GetSize() const;

  // Creation, last-write and last-access time as true calendar values; 0
  // when the file or the time cannot be read (not every file system keeps
  // a creation time).
  int32_t GetCreateTime() const;
  int32_t GetWriteTime() const;
  int32_t GetAccessTime() const;

  // The first '\' or '/' of `text` (GBK characters stepped over), or null.
  static const char* FindSeparator(const char* text);

 private:
  std::string FsPath() const;

  std::string path_;
};
