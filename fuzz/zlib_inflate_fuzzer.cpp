// Inflation of any bytes by CZlibCodec gives what zlib itself gives in the
// same mode: the same outcome and the same bytes, also when the stream is
// broken. The first byte picks the mode; the rest is the stream.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/codecs/zlib_codec.h"
#include "base/system/byte_buffer.h"
#include "fuzz/fuzz_check.h"

namespace {

using zel_fuzz::Check;

// zlib's window bits of each mode of CZlibCodec (zlib_codec.h): the largest
// window in every mode, so that zlib judges a distance against all that was
// inflated before it. With the window a zlib header declares (window bits
// 0), zlib also takes a distance past that window when it reaches only into
// the output of the same inflate call, and its answer would hang on the
// output steps, which the codec and this reference choose differently.
int WindowBits(int mode) {
  if (mode == 1) return -15;
  if (mode == 3) return 15 + 32;
  return 15;
}

// zlib alone: inflates in 64 KiB steps until the stream ends (true) or
// zlib stops, keeping what came out.
bool ReferenceInflate(const uint8_t* bytes, size_t count, int mode, std::vector<uint8_t>& out) {
  out.clear();
  z_stream stream{};
  stream.next_in = const_cast<Bytef*>(bytes);
  stream.avail_in = static_cast<uInt>(count);
  if (inflateInit2(&stream, WindowBits(mode)) != Z_OK) return false;
  uint8_t chunk[65536];
  int rc = Z_OK;
  while (rc == Z_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof(chunk);
    rc = inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
  }
  inflateEnd(&stream);
  return rc == Z_STREAM_END;
}

void CheckInflate(const uint8_t* stream, size_t count, int mode) {
  std::vector<uint8_t> ours;
  const bool ok = CZlibCodec().ZlibUncompress(stream, count, mode, ours);
  std::vector<uint8_t> theirs;
  const bool reference_ok = count > 0 && ReferenceInflate(stream, count, mode, theirs);
  Check(ok == reference_ok, "the codec and zlib agree whether the stream is whole");
  Check(ours == theirs, "the codec and zlib inflate the same bytes");
  // With an output limit: whole only when zlib's output fits it, and never
  // more than the limit of zlib's bytes.
  const size_t limit = count % 4096;
  std::vector<uint8_t> limited;
  const bool limited_ok = CZlibCodec().ZlibUncompress(stream, count, mode, limited, limit);
  Check(limited_ok == (reference_ok && theirs.size() <= limit), "the limit fails exactly the streams beyond it");
  Check(limited.size() <= limit && std::equal(limited.begin(), limited.end(), theirs.begin(),
                                              theirs.begin() + std::min(theirs.size(), limited.size())),
        "a limited inflation holds a prefix of zlib's bytes within the limit");
  // Within the same limit, as the HTTP client inflates (a pass that
  // measures in steps of its own, then one step): all of zlib's bytes or
  // none, over the limit exactly when zlib gives more than it.
  base::ByteBuffer within;
  bool over = false;
  const bool within_ok = CZlibCodec().InflateWithin(stream, count, mode, limit, within, &over);
  Check(within_ok == limited_ok, "inflating within a limit passes exactly the streams a limited inflation passes");
  Check(within_ok ? std::equal(within.begin(), within.end(), theirs.begin(), theirs.end()) : within.empty(),
        "inflating within a limit holds zlib's bytes or nothing");
  Check(within_ok || over == (theirs.size() > limit), "a stream is over the limit exactly when zlib gives more");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int mode = data[0] % 4;
  CheckInflate(data + 1, size - 1, mode);
  return 0;
}
