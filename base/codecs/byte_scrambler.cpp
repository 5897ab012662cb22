/*
 * Scrambles bytes reversibly with one of two fixed keys, and applies such a transform to whole
 * files. Scrambling XORs the data with the key and then substitutes each byte through a table;
 * unscrambling applies the inverse table first and the XOR second. Both work either on the
 * caller's bytes or on a malloc copy, and report through the TransformResult they are given. The
 * file functions map a file one view at a time and run the transform in place on each view. The
 * remaining functions are simple in-place byte operations that return the length handled, or 0 for
 * rejected arguments.
 */
#include "base/codecs/byte_scrambler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/mapped/map_file_reader.h"
#include "platform/disk_calls.h"
#include "platform/path_normalize.h"

namespace base {
namespace {

using Table = std::array<uint32_t, 256>;

// A variant's fixed data: the key word for whole little-endian 4-byte groups,
// the key sequence for the last 0..3 bytes, and the substitution tables
// (low byte of each word).
struct ScrambleKey {
  uint32_t word;
  uint8_t tail[4];
  Table forward;
  Table inverse;
};

// x -> (x * multiplier + offset) mod 256 is a permutation for an odd multiplier.
constexpr Table Permutation(uint32_t multiplier, uint32_t offset) {
  Table table{};
  for (uint32_t x = 0; x < 256; ++x) table[x] = (x * multiplier + offset) & 0xFF;
  return table;
}

constexpr Table Inverse(const Table& forward) {
  Table table{};
  // Fills every slot only because `forward` is a permutation; with a repeated value, one slot
  // would be overwritten and another would stay 0.
  for (uint32_t x = 0; x < 256; ++x) table[forward[x] & 0xFF] = x;
  return table;
}

constexpr Table kForwardA = Permutation(167, 0x5B);
constexpr Table kForwardB = Permutation(29, 0xC3);
constexpr ScrambleKey kKeyA = {0x9E3779B9u, {0x3C, 0xA5, 0x17, 0x00}, kForwardA, Inverse(kForwardA)};
constexpr ScrambleKey kKeyB = {0x7F4A7C15u, {0xD2, 0x6E, 0x81, 0x00}, kForwardB, Inverse(kForwardB)};

void XorKey(const ScrambleKey& key, uint8_t* bytes, int32_t length) {
  int32_t at = 0;
  for (; length - at >= 4; at += 4) {
    // Building the word by shifts makes the result independent of the machine's byte order: byte 0
    // of a group always meets the lowest key byte, 0xB9 for key A.
    uint32_t word = static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                    static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    word ^= key.word;
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(word >> (8 * i));
  }
  // At most three bytes are left here, so the fourth entry of `tail` is never read.
  for (int i = 0; at < length; ++at, ++i) bytes[at] ^= key.tail[i];
}

void Substitute(const Table& table, uint8_t* bytes, int32_t length) {
  for (int32_t at = 0; at < length; ++at) bytes[at] = static_cast<uint8_t>(table[bytes[at]]);
}

// The bytes to work on: the caller's, or a new copy. False when the copy fails.
bool WorkingBytes(TransformResult* result, uint8_t* bytes, int32_t length, bool in_place) {
  // A negative length is handled as empty, and the result then reports length 0.
  if (length < 0) length = 0;
  uint8_t* work = bytes;
  if (!in_place) {
    // Asks for at least one byte, so that a null return means failure even for empty input. The
    // copy is handed over in `result->data` and is not freed here; it comes from malloc and has to
    // be released with free.
    work = static_cast<uint8_t*>(std::malloc(length > 0 ? static_cast<size_t>(length) : 1));
    if (work == nullptr) {
      *result = {nullptr, 0, kTransformNoMemory};
      return false;
    }
    if (length > 0) std::memcpy(work, bytes, static_cast<size_t>(length));
  }
  *result = {work, length, 0};
  return true;
}

// With key A, a 0x00 at the start of a 4-byte group becomes 0xB9 by the XOR, then (185 * 167 + 91)
// mod 256 = 0x0A by the table.
TransformResult* Scramble(const ScrambleKey& key, TransformResult* result, uint8_t* bytes, int32_t length,
                          bool in_place) {
  if (!WorkingBytes(result, bytes, length, in_place)) return result;
  XorKey(key, result->data, result->length);
  Substitute(key.forward, result->data, result->length);
  return result;
}

// Undoes the two steps in reverse order: for key A, 0x0A at the start of a group maps back to
// 0xB9, and the XOR makes it 0x00. Swapping the steps would not restore the data.
TransformResult* Unscramble(const ScrambleKey& key, TransformResult* result, uint8_t* bytes, int32_t length,
                            bool in_place) {
  if (!WorkingBytes(result, bytes, length, in_place)) return result;
  Substitute(key.inverse, result->data, result->length);
  XorKey(key, result->data, result->length);
  return result;
}

// Has to stay a multiple of 4: the key restarts with each view, so only then does scrambling a
// file by views give the same bytes as scrambling it in one call. It must also fit the int32_t
// length a transform takes.
constexpr uint32_t kViewSize = 0x100000;

bool CopyFileToNew(const std::string& source, const std::string& target) {
  int in = platform::OpenPath(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return false;
  }
  // O_EXCL makes an existing target fail here, so the unlink below can only remove a file this
  // call created.
  int out = platform::OpenPath(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    ssize_t got = read(in, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < got;) {
      ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
      // An interrupted write is tried again, and a partial one continues from `done`.
      if (put < 0 && errno != EINTR) ok = false;
      if (put > 0) done += put;
    }
    if (!ok) break;
  }
  // A write error may be reported only at close, so its result counts towards success.
  if (close(out) != 0) ok = false;
  close(in);
  if (!ok) platform::UnlinkPath(target.c_str());
  return ok;
}

}  // namespace
}  // namespace base

TransformResult* ScrambleBytesA(TransformResult* result, uint8_t* bytes, int32_t length, bool in_place) {
  return base::Scramble(base::kKeyA, result, bytes, length, in_place);
}

TransformResult* UnscrambleBytesA(TransformResult* result, uint8_t* bytes, int32_t length, bool in_place) {
  return base::Unscramble(base::kKeyA, result, bytes, length, in_place);
}

TransformResult* ScrambleBytesB(TransformResult* result, uint8_t* bytes, int32_t length, bool in_place) {
  return base::Scramble(base::kKeyB, result, bytes, length, in_place);
}

TransformResult* UnscrambleBytesB(TransformResult* result, uint8_t* bytes, int32_t length, bool in_place) {
  return base::Unscramble(base::kKeyB, result, bytes, length, in_place);
}

bool TransformFileInPlace(const char* path, ByteTransform transform) {
  if (path == nullptr || transform == nullptr) return false;
  std::string file = platform::NormalizePath(path);
  struct stat st;
  if (platform::StatPath(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // An empty file succeeds here, because the loop below runs at least once and takes a covered
  // length of 0 as failure.
  if (st.st_size == 0) return true;
  CMapFileReader reader(base::kViewSize);
  uint64_t offset = 0;
  uint64_t size = 0;
  do {
    int64_t covered = reader.Open(file.c_str(), true, 1, offset, base::kViewSize);
    if (covered <= 0) return false;
    if (offset == 0) size = reader.GetFileSize64();
    const MapBlock* block = reader.FirstBlock();
    // Full views, then the remainder: a file of 0x280000 bytes is taken as 0x100000, 0x100000 and
    // 0x80000.
    uint64_t expected = size - offset < base::kViewSize ? size - offset : base::kViewSize;
    if (static_cast<uint64_t>(covered) != expected || block->file_offset != offset) return false;
    TransformResult result = {};
    transform(&result, reinterpret_cast<uint8_t*>(block->begin), static_cast<int32_t>(expected), true);
    // A failure at a later view leaves the earlier ones already passed through the transform;
    // nothing is rolled back here.
    if (result.status != 0) return false;
    offset += expected;
  } while (offset < size);
  reader.Close();
  return true;
}

bool CopyAndTransformFile(const char* source, const char* target, ByteTransform transform) {
  if (source == nullptr || target == nullptr || transform == nullptr) return false;
  std::string to = platform::NormalizePath(target);
  if (!base::CopyFileToNew(platform::NormalizePath(source), to)) return false;
  if (TransformFileInPlace(to.c_str(), transform)) return true;
  // Removes the copy, which may be transformed only in part; the source was only read.
  platform::UnlinkPath(to.c_str());
  return false;
}

int32_t InvertBytes(uint8_t* buffer, int32_t length) {
  if (buffer == nullptr || length < 1) return 0;
  for (int32_t at = 0; at < length; ++at) buffer[at] = static_cast<uint8_t>(~buffer[at]);
  return length;
}

// Clears the bits that are 0 in the key, so unlike the XOR below it can't be undone by a second
// call.
int32_t AndWithKey(uint8_t* buffer, int32_t length, const uint8_t* key, int32_t key_length) {
  if (buffer == nullptr || length < 1 || key == nullptr || key_length < 1) return 0;
  for (int32_t at = 0; at < length; ++at) buffer[at] &= key[at % key_length];
  return length;
}

// The same call again restores the data. The key starts over at `buffer[0]`, so data handled in
// pieces matches a single call only if each piece starts at a multiple of `key_length`.
int32_t XorWithKey(uint8_t* buffer, int32_t length, const uint8_t* key, int32_t key_length) {
  if (buffer == nullptr || length < 1 || key == nullptr || key_length < 1) return 0;
  for (int32_t at = 0; at < length; ++at) buffer[at] ^= key[at % key_length];
  return length;
}

int32_t RotateBytesLeft(uint8_t* buffer, int32_t length, int shift) {
  if (buffer == nullptr || length < 1) return 0;
  // Takes the shift modulo 8, negative values included: -1 becomes 7, and a left rotation by 7
  // equals a right rotation by 1.
  unsigned bits = static_cast<unsigned>(shift) & 7;
  for (int32_t at = 0; at < length; ++at) {
    buffer[at] = static_cast<uint8_t>(buffer[at] << bits | buffer[at] >> ((8 - bits) & 7));
  }
  return length;
}

int32_t RotateBytesRight(uint8_t* buffer, int32_t length, int shift) {
  if (buffer == nullptr || length < 1) return 0;
  unsigned bits = static_cast<unsigned>(shift) & 7;
  for (int32_t at = 0; at < length; ++at) {
    // The mask on the opposite shift turns 8 into 0 when `bits` is 0, so the byte is ORed with
    // itself and stays unchanged.
    buffer[at] = static_cast<uint8_t>(buffer[at] >> bits | buffer[at] << ((8 - bits) & 7));
  }
  return length;
}
