#pragma once
// The plain records and codes of a text table: field types, line flags,
// open flags, rebuild modes, and the entries a reader derives from a file.

#include <cstdint>

// Field type codes (the order of the field keywords).
constexpr int32_t ZORA_BOOL = 0;
constexpr int32_t ZORA_BYTE = 1;
constexpr int32_t ZORA_SHORT = 2;
constexpr int32_t ZORA_INT = 3;
constexpr int32_t ZORA_LONG = 4;
constexpr int32_t ZORA_DOUBLE = 5;
constexpr int32_t ZORA_TIME = 6;
constexpr int32_t ZORA_STRING = 7;
constexpr int32_t ZORA_MEMORY = 8;

// Line flags (the second column of a record line).
constexpr uint16_t ZORA_LINE_LIVE = 0x0001;
constexpr uint16_t ZORA_LINE_DEAD = 0x0002;
constexpr uint16_t ZORA_LINE_DROP = 0x0004;

// Open flags; other bits are kept and ignored.
constexpr int32_t ZORA_OPEN_CREATE = 1;
constexpr int32_t ZORA_OPEN_WRITE = 4;

// What a rebuild does to the values of each line.
constexpr int32_t REBUILD_FIELD_INSERTED = 64;
constexpr int32_t REBUILD_FIELD_REMOVED = 65;
constexpr int32_t REBUILD_COMPACT = 66;

// One record line of a table file.
struct ZORAIndexEntry {
  int32_t id;
  int16_t version;
  uint16_t flag;
  int32_t column_count;  // values behind the id
  int32_t line_start;    // offset of the line's first byte
  int32_t line_end;      // offset just past its LF
};

// One field of a table.
struct ZORAFieldEntry {
  int32_t type;    // ZORA_BOOL ... ZORA_MEMORY
  char name[64];   // at most 63 characters, NUL-terminated
  int32_t size;    // bytes in a record buffer (0 for a fixed type as read)
  int32_t offset;  // in a record buffer
};

// One value of a split record line: bytes [start, start + length) of it.
struct ZORAValueSlice {
  int32_t start;
  int32_t length;
};

// The information block of an open table (GetInfo).
struct ZORATableInfo {
  int32_t open_flags;
  int32_t field_count;
  int32_t record_count;  // index entries, deleted ones included
  int32_t first_id;      // 0 when there are none
  int32_t last_id;
  int32_t record_size;
  const char* name;
  const char* path;
};
