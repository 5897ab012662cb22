#pragma once
// One mapped view of a CMapFileReader.

#include <cstdint>

// The bytes [begin, end) are the block's share of the file; they lie inside
// the view [view_base, view_end), which starts at `file_offset` in the file.
// The blocks of one reader cover the mapped part of the file exactly once,
// in file order.
struct MapBlock {
  uint64_t file_offset = 0;
  char* begin = nullptr;
  char* end = nullptr;
  char* view_base = nullptr;
  char* view_end = nullptr;
};
