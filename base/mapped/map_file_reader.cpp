/*
 * Maps a file, or a stretch of it, into memory as a list of blocks and walks them in fixed-size
 * units. Open maps the range in one view if it can and in several smaller ones if not, then trims
 * the blocks so that no unit is split between two of them. The lookups rely on blocks_ being in
 * ascending file order, which MapRange ensures by appending. Closing goes through CloseAt, which
 * drops the views before it may shorten the file.
 */
#include "base/mapped/map_file_reader.h"

#include <fcntl.h>

#include <algorithm>

#include "base/mapped/mapped_file_io.h"
#include "platform/path_normalize.h"

namespace {

constexpr int32_t kMinViewFloor = 0x100000;

void* SystemMapper(int fd, uint64_t offset, size_t length, bool writable) {
  return base::MapFileView(fd, offset, length, writable);
}

}  // namespace

CMapFileReader::CMapFileReader(int32_t min_view_size) : min_view_size_(std::max(min_view_size, kMinViewFloor)) {}

CMapFileReader::~CMapFileReader() { CloseAt(-1); }

int64_t CMapFileReader::Open(const char* path, bool writable, int32_t unit, uint64_t offset, uint32_t limit) {
  // A unit outside 1 to 65535 is refused before anything is closed, so a file already open stays
  // open; the later failures leave the reader closed.
  if (unit <= 0 || unit >= 0x10000) return 0;
  CloseAt(-1);
  if (!base::CopyMapPath(path, path_, sizeof(path_))) return 0;
  if (offset % base::kMapGranule != 0) return 0;
  file_ = base::OpenHeldFile(path_, writable ? O_RDWR : O_RDONLY);
  if (file_ < 0) return 0;
  int64_t size = base::HeldFileSize(file_);
  if (size <= 0 || offset >= static_cast<uint64_t>(size)) {
    CloseAt(-1);
    return 0;
  }
  unit_ = unit;
  uint64_t length = std::min<uint64_t>(limit, static_cast<uint64_t>(size) - offset);
  int64_t covered = MapRange(offset, length, unit, writable);
  if (covered == 0) CloseAt(-1);
  return covered;
}

// Maps a view of `*length` bytes at `offset`, halving the length (in whole
// granules) while that fails; null once it would fall below the minimum.
char* CMapFileReader::MapView(uint64_t offset, uint64_t* length, bool writable) {
  ViewMapper map = mapper_ != nullptr ? mapper_ : SystemMapper;
  for (;;) {
    // The first try uses the full length even if that is under the minimum. After a failure the
    // lengths are whole granules, which keeps the next view's offset a multiple of the granule, as
    // Open demands of the first.
    void* base = map(file_, offset, *length, writable);
    if (base != nullptr) return static_cast<char*>(base);
    *length = base::kMapGranule * ((*length / 2) / base::kMapGranule);
    if (*length < static_cast<uint64_t>(min_view_size_)) return nullptr;
  }
}

// Maps [offset, offset + remaining) in as few views as the address space
// allows; answers the bytes covered by the blocks.
int64_t CMapFileReader::MapRange(uint64_t offset, uint64_t remaining, int32_t unit, bool writable) {
  const uint64_t granule = base::kMapGranule;
  const bool overlap = granule % static_cast<uint64_t>(unit) != 0;
  while (remaining > 0) {
    uint64_t length = remaining;
    char* view = MapView(offset, &length, writable);
    // Views already made are kept, so the blocks then cover only the front of the range.
    if (view == nullptr) break;
    blocks_.push_back({offset, view, view + length, view, view + length});
    if (length == remaining) break;
    // With records that straddle granules, the next view starts one granule
    // early so that a record cut by this view's end is whole in the next.
    uint64_t step = length - (overlap ? granule : 0);
    offset += step;
    remaining -= step;
  }
  if (overlap && blocks_.size() > 1) AlignBlocksToUnits(unit);
  return CoveredBytes();
}

// Makes each block but the last end on a whole unit, and each later block
// start where the previous one ends, so no unit is split between blocks.
void CMapFileReader::AlignBlocksToUnits(int32_t unit) {
  // Goes forward because each block's begin depends on the trimmed end of the one before. With
  // unit 48, a first view of 1048576 bytes holds 21845 whole units, so its block ends at 1048560
  // and the next one begins at that file offset, inside the overlap.
  for (size_t i = 0; i < blocks_.size(); ++i) {
    MapBlock& block = blocks_[i];
    if (i > 0) {
      const MapBlock& prev = blocks_[i - 1];
      uint64_t prev_end = prev.file_offset + static_cast<uint64_t>(prev.end - prev.view_base);
      block.begin = block.view_base + (prev_end - block.file_offset);
    }
    if (i + 1 < blocks_.size()) {
      int64_t whole = (block.view_end - block.begin) / unit;
      block.end = block.begin + whole * unit;
    } else {
      block.end = block.view_end;
    }
  }
}

int64_t CMapFileReader::CoveredBytes() const {
  int64_t covered = 0;
  for (const MapBlock& block : blocks_) covered += block.end - block.begin;
  return covered;
}

void CMapFileReader::Close() { CloseAt(-1); }

bool CMapFileReader::CloseTruncate(int64_t size) { return CloseAt(size); }

// A negative size means no truncation, and a size not below the current one leaves the file alone.
// The views go first, since touching a mapped page past the file's new end would fault.
bool CMapFileReader::CloseAt(int64_t size) {
  for (const MapBlock& block : blocks_) {
    base::UnmapFileView(block.view_base, static_cast<size_t>(block.view_end - block.view_base));
  }
  blocks_.clear();
  bool ok = true;
  if (file_ >= 0 && size >= 0 && size < base::HeldFileSize(file_)) {
    ok = base::TruncateHeldFile(file_, size);
  }
  base::CloseHeldFile(file_);
  file_ = -1;
  unit_ = 0;
  return ok;
}

const MapBlock* CMapFileReader::FirstBlock() const { return blocks_.empty() ? nullptr : &blocks_.front(); }

const MapBlock* CMapFileReader::LastBlock() const { return blocks_.empty() ? nullptr : &blocks_.back(); }

uint64_t CMapFileReader::GetFileSize64() const {
  if (file_ < 0) return 0;
  int64_t size = base::HeldFileSize(file_);
  return size < 0 ? 0 : static_cast<uint64_t>(size);
}

void CMapFileReader::ForEachUnit(UnitProc proc, void* argument, intptr_t user_value) const {
  if (proc == nullptr || unit_ <= 0) return;
  for (const MapBlock& block : blocks_) {
    // The test leaves out a short tail: 1000 bytes with unit 300 give units at 0, 300 and 600, and
    // the last 100 bytes are not passed on.
    for (char* unit = block.begin; block.end - unit >= unit_; unit += unit_) {
      proc(unit, argument, user_value);
    }
  }
}

static bool StartsBefore(const MapBlock& block, uint64_t offset) { return block.file_offset < offset; }

// Matches only the exact start of a view, which may lie before the block's own begin after
// trimming; an offset inside a block gives null.
const MapBlock* CMapFileReader::FindBlock(uint64_t offset) const {
  auto it = std::lower_bound(blocks_.begin(), blocks_.end(), offset, StartsBefore);
  if (it == blocks_.end() || it->file_offset != offset || it->begin == it->end) return nullptr;
  return &*it;
}

// Answers a half-open index range of the blocks whose view starts inside the byte range; one that
// starts earlier and reaches into it is not counted. With views at 0, 1000 and 2000, offset 500
// and length 1600 give {1, 3}.
std::pair<size_t, size_t> CMapFileReader::BlocksInRange(uint64_t offset, uint64_t length) const {
  auto first = std::lower_bound(blocks_.begin(), blocks_.end(), offset, StartsBefore);
  auto second = std::lower_bound(first, blocks_.end(), offset + length, StartsBefore);
  return {static_cast<size_t>(first - blocks_.begin()), static_cast<size_t>(second - blocks_.begin())};
}

void CMapFileReader::NormalizePath(char* text) { platform::NormalizeSlashesInPlace(text); }

// Null brings back SystemMapper. CloseAt unmaps with base::UnmapFileView whichever mapper made the
// view, so a replacement must return memory that this call can release.
void CMapFileReader::SetViewMapper(ViewMapper mapper) { mapper_ = mapper; }
