#pragma once
// Deflate, zlib and gzip streams through the zlib library. Stateless: make
// one on the stack around a call.
//
// Modes: 1 raw deflate data; 3 when inflating, a zlib or gzip stream told
// apart by its header, and when deflating, a zlib stream with a 1 KiB
// window; any other mode inflates a zlib stream and makes deflating fail.
// Inflating, a zlib header may declare any window up to 32 KiB, and every
// mode takes a distance that reaches back into anything inflated before it
// (at most 32 KiB), also past a smaller window the header declares: one
// stream gives one answer, however the output is stepped or limited.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/system/byte_buffer.h"

class CZlibCodec {
 public:
  CZlibCodec() = default;

  // Inflates `count` bytes into `out` (resized to the bytes produced) until
  // the stream ends; true only then. False on a stream zlib rejects, on
  // input that ends before the stream does, on more than 1 GiB of input
  // or of output; `out` then holds what was produced up to that point.
  bool ZlibUncompress(const void* bytes, size_t count, int mode, std::vector<uint8_t>& out);
  // The same with at most `max_out` bytes of output: a stream that
  // inflates to more fails as soon as it passes that size.
  bool ZlibUncompress(const void* bytes, size_t count, int mode, std::vector<uint8_t>& out, size_t max_out);
  // Inflates into `out`, holding at most `max_out` bytes of output and
  // never the output twice: true, `out` the whole output, when the stream
  // ends within the limit. A stream that inflates to more is found out
  // before any room is made for its output (it is inflated once only to be
  // measured, unless a gzip trailer tells its size): false, `out` empty, and
  // *over_limit (when given) set. Any other failure: false, `out` empty.
  // The output's room is never cleared before zlib writes it.
  bool InflateWithin(const void* bytes, size_t count, int mode, size_t max_out, base::ByteBuffer& out,
                     bool* over_limit = nullptr);
  // Deflates `count` bytes (zlib's default level) into `out`, resized to
  // the complete stream; false, with `out` contents unspecified, when the
  // mode is unknown, the input exceeds 1 GiB or zlib fails.
  bool ZlibCompress(const void* bytes, size_t count, int mode, std::vector<uint8_t>& out);
};
