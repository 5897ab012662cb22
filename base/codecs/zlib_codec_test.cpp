#include "base/codecs/zlib_codec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "tools/testing/test_support.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Text(size_t size) {
  std::string text;
  for (size_t i = 0; text.size() < size; ++i) text += "line " + std::to_string(i) + " of the journal\r\n";
  text.resize(size);
  return text;
}

// What `gzip -c` makes of `data`.
std::vector<uint8_t> Gzip(const zel_test::TempDir& dir, const std::string& data) {
  EXPECT_TRUE(zel_test::WriteTextFile(dir / "plain.bin", data));
  std::string output;
  EXPECT_EQ(zel_test::RunProgram({"/usr/bin/gzip", "-c", "plain.bin"}, dir.path(), &output), 0);
  return Bytes(output);
}

TEST(ZlibCodecTest, InflatesWhatGzipMakes) {
  zel_test::TempDir dir;
  std::mt19937 random(11);
  std::string noise(300000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::string inputs[] = {Text(1), Text(2000), Text(1 << 20), noise};
  CZlibCodec codec;
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input.size());
    std::vector<uint8_t> gz = Gzip(dir, input);
    std::vector<uint8_t> out;
    ASSERT_TRUE(codec.ZlibUncompress(gz.data(), gz.size(), 3, out));
    EXPECT_TRUE(out == Bytes(input));
  }
}

// The output grows as far as the stream goes, well past ten times the input.
TEST(ZlibCodecTest, InflatesHighlyCompressedData) {
  zel_test::TempDir dir;
  std::string zeros(100 * 1024, '\0');
  std::vector<uint8_t> gz = Gzip(dir, zeros);
  EXPECT_GT(zeros.size(), 700 * gz.size());
  std::vector<uint8_t> out;
  ASSERT_TRUE(CZlibCodec().ZlibUncompress(gz.data(), gz.size(), 3, out));
  EXPECT_TRUE(out == Bytes(zeros));
}

TEST(ZlibCodecTest, CompressedDataRoundTripsInEveryMode) {
  std::mt19937 random(5);
  std::string noise(1 << 20, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::string inputs[] = {"", "a", Text(100000), noise};
  struct Mode {
    int compress;
    int uncompress;
  };
  const Mode modes[] = {{1, 1}, {3, 3}, {3, 0}};  // mode 0 reads the window from the zlib header
  CZlibCodec codec;
  for (const Mode& mode : modes) {
    for (const std::string& input : inputs) {
      SCOPED_TRACE(std::to_string(mode.compress) + "/" + std::to_string(input.size()));
      std::vector<uint8_t> packed;
      ASSERT_TRUE(codec.ZlibCompress(input.data(), input.size(), mode.compress, packed));
      std::vector<uint8_t> out;
      ASSERT_TRUE(codec.ZlibUncompress(packed.data(), packed.size(), mode.uncompress, out));
      EXPECT_TRUE(out == Bytes(input));
    }
  }
  std::vector<uint8_t> packed;
  EXPECT_FALSE(codec.ZlibCompress("abc", 3, 2, packed));
}

TEST(ZlibCodecTest, DamagedOrCutStreamsFail) {
  std::string input = Text(200000);
  CZlibCodec codec;
  std::vector<uint8_t> packed;
  ASSERT_TRUE(codec.ZlibCompress(input.data(), input.size(), 3, packed));

  // A cut stream fails but keeps what it gave.
  std::vector<uint8_t> out;
  EXPECT_FALSE(codec.ZlibUncompress(packed.data(), packed.size() / 2, 3, out));
  ASSERT_GT(out.size(), 0u);
  ASSERT_LT(out.size(), input.size());
  EXPECT_EQ(input.compare(0, out.size(), reinterpret_cast<const char*>(out.data()), out.size()), 0);

  std::vector<uint8_t> garbage = Bytes("this is not a compressed stream");
  EXPECT_FALSE(codec.ZlibUncompress(garbage.data(), garbage.size(), 3, out));
  EXPECT_FALSE(codec.ZlibUncompress(packed.data(), packed.size(), 1, out));  // zlib header as raw data
  EXPECT_FALSE(codec.ZlibUncompress(nullptr, 0, 3, out));
}

// More than 1 GiB of output is refused rather than held.
TEST(ZlibCodecTest, RefusesOutputBeyondOneGigabyte) {
  std::vector<uint8_t> packed;
  {
    z_stream stream{};
    ASSERT_EQ(deflateInit2(&stream, 1, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<uint8_t> zeros(1 << 20, 0);
    packed.resize(64 << 20);
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    for (int i = 0; i <= 1024; ++i) {
      stream.next_in = zeros.data();
      stream.avail_in = static_cast<uInt>(zeros.size());
      ASSERT_EQ(deflate(&stream, i == 1024 ? Z_FINISH : Z_NO_FLUSH), i == 1024 ? Z_STREAM_END : Z_OK);
    }
    packed.resize(stream.total_out);
    deflateEnd(&stream);
  }
  std::vector<uint8_t> out;
  EXPECT_FALSE(CZlibCodec().ZlibUncompress(packed.data(), packed.size(), 3, out));
  EXPECT_LE(out.size(), size_t{1} << 30);
}

// A caller's output limit: a stream that inflates to exactly the limit
// passes, one byte more fails, holding no more than the limit.
TEST(ZlibCodecTest, HonoursTheCallersOutputLimit) {
  const std::string text = Text(100000);
  std::vector<uint8_t> packed;
  ASSERT_TRUE(CZlibCodec().ZlibCompress(text.data(), text.size(), 3, packed));
  std::vector<uint8_t> out;
  EXPECT_TRUE(CZlibCodec().ZlibUncompress(packed.data(), packed.size(), 3, out, text.size()));
  EXPECT_EQ(out, Bytes(text));
  EXPECT_FALSE(CZlibCodec().ZlibUncompress(packed.data(), packed.size(), 3, out, text.size() - 1));
  EXPECT_EQ(out.size(), text.size() - 1);
}

}  // namespace

namespace {

// Inflating within a limit: a stream at the limit passes and one byte more
// is refused with nothing kept, a zlib stream (whose size is found by
// inflating) as a gzip stream (whose trailer tells it).
TEST(ZlibCodecTest, InflateWithinRefusesAStreamPastTheLimitAndKeepsNothing) {
  zel_test::TempDir dir;
  const std::string text = Text(100000);
  std::vector<uint8_t> zlib_stream;
  ASSERT_TRUE(CZlibCodec().ZlibCompress(text.data(), text.size(), 3, zlib_stream));
  const std::vector<uint8_t> gz = Gzip(dir, text);
  struct Case {
    const char* name;
    const std::vector<uint8_t>& stream;
  };
  for (const Case& c : {Case{"zlib", zlib_stream}, Case{"gzip", gz}}) {
    SCOPED_TRACE(c.name);
    base::ByteBuffer out = {'o', 'l', 'd'};
    bool over = true;
    EXPECT_TRUE(CZlibCodec().InflateWithin(c.stream.data(), c.stream.size(), 3, text.size(), out, &over));
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end()), Bytes(text));
    EXPECT_FALSE(over);
    EXPECT_FALSE(CZlibCodec().InflateWithin(c.stream.data(), c.stream.size(), 3, text.size() - 1, out, &over));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(out.capacity(), 0u);
    EXPECT_TRUE(over);
  }
  // A broken stream, or one whose trailer lies about its size (zlib checks
  // it), is no limit's doing.
  std::vector<uint8_t> lying = gz;
  lying[lying.size() - 4] ^= 1;
  for (const std::vector<uint8_t>& broken : {std::vector<uint8_t>(gz.begin(), gz.begin() + gz.size() / 2), lying}) {
    base::ByteBuffer out;
    bool over = true;
    EXPECT_FALSE(CZlibCodec().InflateWithin(broken.data(), broken.size(), 3, text.size(), out, &over));
    EXPECT_FALSE(over);
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace

namespace {

// A zlib stream of `data` whose header declares a 1 KiB window while its
// matches reach as far back as the deflate data needs (up to 32 KiB).
std::vector<uint8_t> ZlibStreamDeclaringOneKiB(const std::vector<uint8_t>& data) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<uint8_t> raw(deflateBound(&stream, data.size()));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = raw.data();
  stream.avail_out = static_cast<uInt>(raw.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  raw.resize(stream.total_out);
  deflateEnd(&stream);
  // 0x28: deflate with a window of 2^(2 + 8) bytes; 0x15 makes the pair a multiple of 31.
  std::vector<uint8_t> packed = {0x28, 0x15};
  packed.insert(packed.end(), raw.begin(), raw.end());
  const uLong sum = adler32(adler32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size()));
  for (int shift : {24, 16, 8, 0}) packed.push_back(static_cast<uint8_t>(sum >> shift));
  return packed;
}

// Once a zlib stream whose header declares a smaller window than its
// distances reach gave different answers by its length: zlib judges a
// distance against the header's window only across inflate calls, and the
// codec's output steps grow from four times the input, so a short stream
// inflated in one step while a longer one (the same match after more
// zeros) failed "too far back" where a step ended, and an output limit or
// InflateWithin's measuring pass stepped differently again. Now every
// distance is judged against all that was inflated before it: each of
// these streams inflates whole, in every mode that reads a zlib header,
// within a limit and by InflateWithin; cut before its checksum it fails
// having given all its bytes.
TEST(ZlibCodecTest, FarDistancesPastTheDeclaredWindowInflateWhateverTheSteps) {
  std::mt19937 random(3);
  std::vector<uint8_t> noise(2000);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  for (size_t zeros : {size_t{0}, size_t{6000}, size_t{20000}, size_t{30000}}) {
    SCOPED_TRACE(zeros);
    // The noise, zeros, then the noise again: one match 2000 + `zeros` back.
    std::vector<uint8_t> data = noise;
    data.resize(noise.size() + zeros, 0);
    data.insert(data.end(), noise.begin(), noise.end());
    const std::vector<uint8_t> packed = ZlibStreamDeclaringOneKiB(data);
    ASSERT_LT(packed.size(), noise.size() + 200);  // the second noise is a match
    for (int mode : {0, 2, 3}) {
      SCOPED_TRACE(mode);
      std::vector<uint8_t> out;
      EXPECT_TRUE(CZlibCodec().ZlibUncompress(packed.data(), packed.size(), mode, out));
      EXPECT_TRUE(out == data);
      EXPECT_TRUE(CZlibCodec().ZlibUncompress(packed.data(), packed.size(), mode, out, data.size()));
      EXPECT_TRUE(out == data);
      EXPECT_FALSE(CZlibCodec().ZlibUncompress(packed.data(), packed.size(), mode, out, data.size() - 1));
      EXPECT_TRUE(out == std::vector<uint8_t>(data.begin(), data.end() - 1));
      EXPECT_FALSE(CZlibCodec().ZlibUncompress(packed.data(), packed.size() - 2, mode, out));
      EXPECT_TRUE(out == data);
      base::ByteBuffer within;
      EXPECT_TRUE(CZlibCodec().InflateWithin(packed.data(), packed.size(), mode, data.size(), within));
      EXPECT_TRUE(std::vector<uint8_t>(within.begin(), within.end()) == data);
    }
  }
}

}  // namespace
