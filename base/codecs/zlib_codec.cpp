#include "base/codecs/zlib_codec.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/system/huge_pages.h"

namespace {

constexpr size_t kMaxInflated = size_t{1} << 30;
constexpr size_t kMaxChunk = 0x40000000;  // zlib counts in 32-bit units
constexpr size_t kMeasureBuffer = size_t{64} << 10;

// Every mode inflates with zlib's largest window, also a zlib stream whose
// header declares a smaller one: zlib lets a distance reach past the
// header's window into the output of the current inflate call, so judged
// against the header's window the answer would depend on the size of each
// output step. With the largest window a distance is judged against all
// that was inflated before it, whatever the steps.
int InflateWindowBits(int mode) {
  if (mode == 1) return -15;
  if (mode == 3) return 15 + 32;  // zlib or gzip, by the header
  return 15;                      // a zlib stream, any window up to 32 KiB
}

int DeflateWindowBits(int mode) {
  if (mode == 1) return -15;
  if (mode == 3) return 10;
  return 0;
}

// Points the stream's output at the free part of `out` from `used`.
template <typename Bytes>
void SetOutput(z_stream& stream, Bytes& out, size_t used) {
  stream.next_out = out.data() + used;
  stream.avail_out = static_cast<uInt>(std::min(out.size() - used, kMaxChunk));
}

// Makes `out` `size` bytes long keeping its first `used`: a larger block
// asks for huge pages before its first touch, and only the `used` bytes
// move over (not the room after them). A base::ByteBuffer leaves the room
// unset for the inflation to write.
template <typename Bytes>
void GrowOutput(Bytes& out, size_t used, size_t size) {
  if (size > out.capacity()) {
    Bytes grown;
    grown.reserve(size);
    base::AdviseHugePages(grown.data(), grown.capacity());
    grown.resize(used);
    if (used > 0) std::memcpy(grown.data(), out.data(), used);
    out.swap(grown);
  }
  out.resize(size);
}

enum class InflateEnd { kEnded, kTooLong, kBroken };

// The size the trailer of a gzip stream gives (its last four bytes, little
// endian), or SIZE_MAX when the bytes do not begin like a gzip stream. It
// counts modulo 2^32 and may lie: a hint, checked by inflating.
size_t GzipToldSize(const void* bytes, size_t count) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  if (count < 18 || b[0] != 0x1f || b[1] != 0x8b) return SIZE_MAX;
  const uint8_t* t = b + count - 4;
  return size_t{t[0]} | size_t{t[1]} << 8 | size_t{t[2]} << 16 | size_t{t[3]} << 24;
}

// Inflates the stream into `out`, made `size` bytes (and one more, to see a
// stream that goes on) at once and never grown: kEnded with `out` holding
// the output when the stream ends within `size` bytes, kTooLong when it
// goes on, kBroken when zlib rejects it or the input ends first.
InflateEnd InflateInto(const void* bytes, size_t count, int mode, size_t size, base::ByteBuffer& out) {
  z_stream stream{};
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
  stream.avail_in = static_cast<uInt>(count);
  if (inflateInit2(&stream, InflateWindowBits(mode)) != Z_OK) return InflateEnd::kBroken;
  GrowOutput(out, 0, size + 1);
  size_t used = 0;
  int rc = Z_OK;
  while (rc == Z_OK && used < out.size()) {
    SetOutput(stream, out, used);
    const uInt before = stream.avail_out;
    rc = inflate(&stream, Z_NO_FLUSH);
    used += before - stream.avail_out;
  }
  inflateEnd(&stream);
  if (used > size) return InflateEnd::kTooLong;
  if (rc != Z_STREAM_END) return InflateEnd::kBroken;
  out.resize(used);
  return InflateEnd::kEnded;
}

// Runs the stream to its end through a small buffer, keeping only the
// count of bytes it inflates to (in *size), and stops once it passes `most`.
InflateEnd MeasureInflated(const void* bytes, size_t count, int mode, size_t most, size_t* size) {
  z_stream stream{};
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
  stream.avail_in = static_cast<uInt>(count);
  if (inflateInit2(&stream, InflateWindowBits(mode)) != Z_OK) return InflateEnd::kBroken;
  std::vector<uint8_t> scratch(kMeasureBuffer);
  size_t total = 0;
  int rc = Z_OK;
  while (rc == Z_OK && total <= most) {
    stream.next_out = scratch.data();
    stream.avail_out = static_cast<uInt>(scratch.size());
    rc = inflate(&stream, Z_NO_FLUSH);
    total += scratch.size() - stream.avail_out;
  }
  inflateEnd(&stream);
  if (total > most) return InflateEnd::kTooLong;
  if (rc != Z_STREAM_END) return InflateEnd::kBroken;
  *size = total;
  return InflateEnd::kEnded;
}

}  // namespace

bool CZlibCodec::ZlibUncompress(const void* bytes, size_t count, int mode, std::vector<uint8_t>& out) {
  return ZlibUncompress(bytes, count, mode, out, kMaxInflated);
}

bool CZlibCodec::ZlibUncompress(const void* bytes, size_t count, int mode, std::vector<uint8_t>& out, size_t max_out) {
  out.clear();
  // One byte of room past the limit tells a stream that ends there from one that goes on.
  const size_t room = std::min(max_out, kMaxInflated) + 1;
  if (bytes == nullptr || count == 0 || count > kMaxChunk) return false;
  z_stream stream{};
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
  stream.avail_in = static_cast<uInt>(count);
  if (inflateInit2(&stream, InflateWindowBits(mode)) != Z_OK) return false;
  GrowOutput(out, 0, std::min(std::max<size_t>(count * 4, 4096), room));
  size_t used = 0;
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (used == out.size()) {
      if (used >= room) break;
      GrowOutput(out, used, std::min(used * 2, room));
    }
    SetOutput(stream, out, used);
    uInt before = stream.avail_out;
    rc = inflate(&stream, Z_NO_FLUSH);
    used += before - stream.avail_out;
    // Z_BUF_ERROR with output room left means the input ended early.
  }
  inflateEnd(&stream);
  if (used == room) {  // past the limit
    out.resize(room - 1);
    return false;
  }
  out.resize(used);
  return rc == Z_STREAM_END;
}

bool CZlibCodec::InflateWithin(const void* bytes, size_t count, int mode, size_t max_out, base::ByteBuffer& out,
                               bool* over_limit) {
  if (over_limit != nullptr) *over_limit = false;
  base::ByteBuffer().swap(out);
  if (bytes == nullptr || count == 0 || count > kMaxChunk) return false;
  const size_t most = std::min(max_out, kMaxInflated);
  // A gzip stream tells its size; when it tells the truth one pass does.
  const size_t told = GzipToldSize(bytes, count);
  if (told <= most) {
    const InflateEnd end = InflateInto(bytes, count, mode, told, out);
    if (end == InflateEnd::kEnded) return true;
    base::ByteBuffer().swap(out);
    if (end == InflateEnd::kBroken) return false;
  }
  size_t size = 0;
  const InflateEnd measured = MeasureInflated(bytes, count, mode, most, &size);
  if (measured != InflateEnd::kEnded) {
    if (over_limit != nullptr) *over_limit = measured == InflateEnd::kTooLong;
    return false;
  }
  if (InflateInto(bytes, count, mode, size, out) == InflateEnd::kEnded) return true;
  base::ByteBuffer().swap(out);
  return false;
}

bool CZlibCodec::ZlibCompress(const void* bytes, size_t count, int mode, std::vector<uint8_t>& out) {
  if ((bytes == nullptr && count > 0) || count > kMaxChunk) return false;
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, DeflateWindowBits(mode), 9, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    return false;
  }
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
  stream.avail_in = static_cast<uInt>(count);
  out.resize(std::max<size_t>(compressBound(count), deflateBound(&stream, count)));
  size_t used = 0;
  int rc = Z_OK;
  while (rc == Z_OK) {
    // The bound covers the stream; growing is only a safety net.
    if (used == out.size()) out.resize(out.size() * 2);
    SetOutput(stream, out, used);
    uInt before = stream.avail_out;
    rc = deflate(&stream, Z_FINISH);
    used += before - stream.avail_out;
  }
  deflateEnd(&stream);
  out.resize(used);
  return rc == Z_STREAM_END;
}
