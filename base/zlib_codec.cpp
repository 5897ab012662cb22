#include "base/zlib_codec.h"

#include <zlib.h>

#include <algorithm>

#include "base/huge_pages.h"

namespace {

constexpr size_t kMaxInflated = size_t{1} << 30;
constexpr size_t kMaxChunk = 0x40000000;  // zlib counts in 32-bit units

int InflateWindowBits(int mode) {
  if (mode == 1) return -15;
  if (mode == 3) return 15 + 32;  // zlib or gzip, by the header
  return 0;
}

int DeflateWindowBits(int mode) {
  if (mode == 1) return -15;
  if (mode == 3) return 10;
  return 0;
}

// Points the stream's output at the free part of `out` from `used`.
void SetOutput(z_stream& stream, std::vector<uint8_t>& out, size_t used) {
  stream.next_out = out.data() + used;
  stream.avail_out = static_cast<uInt>(std::min(out.size() - used, kMaxChunk));
}

// Makes `out` `size` bytes long keeping its first `used`: a larger block
// asks for huge pages before its first touch, and only the `used` bytes
// move over (not the room after them).
void GrowOutput(std::vector<uint8_t>& out, size_t used, size_t size) {
  if (size > out.capacity()) {
    std::vector<uint8_t> grown;
    grown.reserve(size);
    base::AdviseHugePages(grown.data(), grown.capacity());
    grown.assign(out.begin(), out.begin() + static_cast<ptrdiff_t>(used));
    out.swap(grown);
  }
  out.resize(size);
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
