#pragma once
// Maps a whole file (or a part of it) as one or more blocks, for reading or
// for changing bytes in place. One view holds everything when the address
// space allows; otherwise views of halving size follow one another, and for
// a record size (unit) that does not divide the 64 KiB granule no record is
// split between two blocks. The reader holds the file (no other mapped-file
// object can open it, in any process) until it is closed. Not thread-safe.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/mapped/map_block.h"

class CMapFileReader {
 public:
  // Called for every whole unit: its address, then the two caller values.
  using UnitProc = void (*)(char* unit, void* argument, intptr_t user_value);
  // Maps `length` bytes of `fd` from `offset`; null on failure.
  using ViewMapper = void* (*)(int fd, uint64_t offset, size_t length, bool writable);

  // A closed reader whose views are never smaller than
  // max(min_view_size, 0x100000) bytes unless the whole rest fits.
  explicit CMapFileReader(int32_t min_view_size);
  // Unmaps and closes; the file keeps its size.
  ~CMapFileReader();
  CMapFileReader(const CMapFileReader&) = delete;
  CMapFileReader& operator=(const CMapFileReader&) = delete;

  // Maps min(limit, size - offset) bytes of `path` from `offset` (a multiple
  // of 64 KiB) in records of `unit` bytes (1..65535), writable or read-only,
  // closing any file open before. Answers the bytes covered by the blocks;
  // 0 with everything closed for a bad unit or offset, a path that does not
  // fit 255 bytes, a missing, empty, unopenable or already held file (a
  // writable open refuses a link in the file's place), or when nothing
  // could be mapped. Less than asked means views ran out.
  int64_t Open(const char* path, bool writable, int32_t unit, uint64_t offset, uint32_t limit);
  // The descriptor of the open file (-1 when closed), for reading the
  // blocks' bytes with read calls instead of touching the views.
  int HeldFile() const { return file_; }
  // Unmaps every block and closes the file; its size is unchanged.
  void Close();
  // Closes as Close, then cuts the file to `size` bytes when
  // 0 <= size < its size; false only when that cut failed.
  bool CloseTruncate(int64_t size);

  // The blocks in file order; valid until the reader is closed.
  const std::vector<MapBlock>& Blocks() const { return blocks_; }
  // The first or last block; null when none is mapped.
  const MapBlock* FirstBlock() const;
  const MapBlock* LastBlock() const;
  size_t BlockCount() const { return blocks_.size(); }
  // True while at least one block is mapped.
  bool IsOpen() const { return !blocks_.empty(); }
  // Size of the open file in bytes; 0 when closed.
  uint64_t GetFileSize64() const;
  // The unit of the open file; 0 when closed.
  int32_t GetUnit() const { return unit_; }

  // Calls `proc` for every whole unit of every block, in file order; a
  // block's trailing partial unit is skipped.
  void ForEachUnit(UnitProc proc, void* argument, intptr_t user_value) const;
  // The non-empty block whose view starts exactly at file `offset`; null when none.
  const MapBlock* FindBlock(uint64_t offset) const;
  // Indices [first, second) into Blocks(): from the first block whose view
  // starts at or after `offset` to the first that starts at or after
  // offset + length.
  std::pair<size_t, size_t> BlocksInRange(uint64_t offset, uint64_t length) const;

  // Replaces every single-byte '\' of the NUL-terminated `text` by '/'.
  static void NormalizePath(char* text);

  // Maps later views through `mapper` (null: the system's mmap); lets tests
  // make large views fail the way a crowded address space does.
  void SetViewMapper(ViewMapper mapper);

 private:
  bool CloseAt(int64_t size);
  char* MapView(uint64_t offset, uint64_t* length, bool writable);
  int64_t MapRange(uint64_t offset, uint64_t remaining, int32_t unit, bool writable);
  void AlignBlocksToUnits(int32_t unit);
  int64_t CoveredBytes() const;

  std::vector<MapBlock> blocks_;
  int file_ = -1;
  char path_[256] = {};
  int32_t min_view_size_;
  int32_t unit_ = 0;
  ViewMapper mapper_ = nullptr;
};
