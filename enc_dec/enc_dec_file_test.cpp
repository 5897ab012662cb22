// File operations of the plug-in's algorithms, loaded through the host: in
// place, to another path (replaced whole or left as it was), and failures.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "enc_dec/testing/enc_dec_test_util.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::EncDecPtr;
using zel_test::PluginAlgorithm;

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The buffer encoding (or decoding) of `text`, in place.
std::string BufferCoded(CVexoEncDec* algorithm, std::string text, bool encode) {
  EncDecResult result;
  auto* data = reinterpret_cast<uint8_t*>(text.data());
  auto length = static_cast<uint32_t>(text.size());
  // Mode 1 writes over the by-value text, which is then returned. The file tests use this as their
  // reference, so a file must code to the same bytes as one buffer of the same content.
  encode ? algorithm->EncodeBuffer(&result, data, length, 1) : algorithm->DecodeBuffer(&result, data, length, 1);
  return text;
}

// The names in a folder, sorted, without "." and "..".
TEST(EncDecFile, InPlaceAcrossViewsEqualsTheBufferEncodingAndDecodesBack) {
  // 3 MiB and 5 bytes, or 3145733: large enough to be worked on in pieces, and one byte past a
  // multiple of four, so a key position that restarted wrongly between pieces would show.
  const std::string content = AsText(zel_test::SampleBytes((3 << 20) + 5));
  for (const char* name : {"enc_dec_1", "enc_dec_2"}) {
    SCOPED_TRACE(name);
    EncDecPtr algorithm = PluginAlgorithm(name);
    ASSERT_NE(algorithm, nullptr);
    zel_test::TempDir dir;
    const std::string path = dir / "data.bin";
    ASSERT_TRUE(zel_test::WriteTextFile(path, content));
    // Giving the same path twice asks for the file to be coded in place.
    ASSERT_TRUE(algorithm->EncodeFile(path.c_str(), path.c_str()));
    const std::string coded = zel_test::ReadTextFile(path);
    EXPECT_TRUE(coded == BufferCoded(algorithm.get(), content, true));  // not EXPECT_EQ: 3 MiB of diff
    ASSERT_TRUE(algorithm->DecodeFile(path.c_str(), path.c_str()));
    EXPECT_TRUE(zel_test::ReadTextFile(path) == content);
    // A single name in the folder shows that no temporary file was left.
    EXPECT_EQ(zel_test::FolderNames(dir.path()), std::vector<std::string>{"data.bin"});
  }
}

TEST(EncDecFile, ToAnotherPathTheCodedCopyReplacesTheDestinationWhole) {
  const std::string content = AsText(zel_test::SampleBytes((1 << 20) + 3));
  for (const char* name : {"none", "enc_dec_1", "enc_dec_2"}) {
    SCOPED_TRACE(name);
    EncDecPtr algorithm = PluginAlgorithm(name);
    ASSERT_NE(algorithm, nullptr);
    // "none" takes part as a plain copy, so its destination is compared with the content itself
    // and not with a buffer encoding.
    const bool scrambles = std::strcmp(name, "none") != 0;
    zel_test::TempDir dir;
    const std::string source = dir / "source.bin";
    const std::string coded = dir / "coded.bin";
    const std::string back = dir / "back.bin";
    ASSERT_TRUE(zel_test::WriteTextFile(source, content));
    // The old destination has 3 MiB and the source 1 MiB and 3 bytes. If the new bytes were merely
    // written over the old, a tail of 'o' would remain and the comparison would fail.
    ASSERT_TRUE(zel_test::WriteTextFile(coded, std::string(3 << 20, 'o')));  // longer than the source
    ASSERT_TRUE(algorithm->EncodeFile(source.c_str(), coded.c_str()));
    // The source must be unchanged when the destination is another file.
    EXPECT_TRUE(zel_test::ReadTextFile(source) == content);
    EXPECT_TRUE(zel_test::ReadTextFile(coded) == (scrambles ? BufferCoded(algorithm.get(), content, true) : content));
    ASSERT_TRUE(algorithm->DecodeFile(coded.c_str(), back.c_str()));
    EXPECT_TRUE(zel_test::ReadTextFile(back) == content);
    EXPECT_EQ(zel_test::FolderNames(dir.path()), (std::vector<std::string>{"back.bin", "coded.bin", "source.bin"}));
  }
}

TEST(EncDecFile, NoneOnEqualPathsLeavesTheFileAlone) {
  EncDecPtr none = PluginAlgorithm("none");
  ASSERT_NE(none, nullptr);
  zel_test::TempDir dir;
  const std::string path = dir / "plain.txt";
  ASSERT_TRUE(zel_test::WriteTextFile(path, "plain text"));
  // Equal paths succeed with nothing to do, which the unchanged text confirms after both calls.
  EXPECT_TRUE(none->EncodeFile(path.c_str(), path.c_str()));
  EXPECT_TRUE(none->DecodeFile(path.c_str(), path.c_str()));
  EXPECT_EQ(zel_test::ReadTextFile(path), "plain text");

  // To another path it copies, an empty file too; a missing source creates nothing.
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "empty.txt", ""));
  EXPECT_TRUE(none->EncodeFile((dir / "empty.txt").c_str(), (dir / "copy.txt").c_str()));
  EXPECT_FALSE(none->EncodeFile((dir / "missing.txt").c_str(), (dir / "other.txt").c_str()));
  // copy.txt is present though its source was empty, and other.txt is absent because its source
  // was missing.
  EXPECT_EQ(zel_test::FolderNames(dir.path()), (std::vector<std::string>{"copy.txt", "empty.txt", "plain.txt"}));
}

TEST(EncDecFile, FailuresAnswerFalseAndLeaveNothingBehind) {
  for (const char* name : {"enc_dec_1", "enc_dec_2"}) {
    SCOPED_TRACE(name);
    EncDecPtr algorithm = PluginAlgorithm(name);
    ASSERT_NE(algorithm, nullptr);
    zel_test::TempDir dir;
    const std::string empty = dir / "empty.bin";
    const std::string kept = dir / "kept.bin";
    const std::string blocker = dir / "blocker";
    ASSERT_TRUE(zel_test::WriteTextFile(empty, ""));
    ASSERT_TRUE(zel_test::WriteTextFile(kept, "old contents"));
    ASSERT_TRUE(zel_test::WriteTextFile(blocker, "a regular file"));
    const std::string missing = dir / "missing.bin";
    // The parent of this path is a regular file, so nothing can be created there.
    const std::string under_file = blocker + "/out.bin";
    struct Case {
      const char* what;
      std::string source;
      std::string destination;
    };
    // The scramblers refuse an empty source, whereas "none" copies one in the test above. The
    // cases onto kept.bin check that a failure leaves an existing destination alone.
    const Case cases[] = {
        {"empty source to another path", empty, dir / "out.bin"},
        {"empty source onto a kept file", empty, kept},
        {"missing source", missing, dir / "out.bin"},
        {"missing source onto a kept file", missing, kept},
        {"missing file in place", missing, missing},
        {"empty file in place", empty, empty},
        {"folder as source", dir.path(), dir / "out.bin"},
        {"destination under a regular file", kept, under_file},
    };
    // The cases share one folder and are not reset between calls, so the checks after the loop
    // cover all sixteen calls at once.
    for (const Case& c : cases) {
      EXPECT_FALSE(algorithm->EncodeFile(c.source.c_str(), c.destination.c_str())) << c.what;
      EXPECT_FALSE(algorithm->DecodeFile(c.source.c_str(), c.destination.c_str())) << c.what;
    }
    // Neither out.bin nor missing.bin may appear, and no temporary file either.
    EXPECT_EQ(zel_test::FolderNames(dir.path()), (std::vector<std::string>{"blocker", "empty.bin", "kept.bin"}));
    EXPECT_EQ(zel_test::ReadTextFile(kept), "old contents");
    EXPECT_EQ(zel_test::ReadTextFile(empty), "");
  }
}

// Regression: a FIFO source made the copy wait for ever for a writer.
TEST(EncDecFile, SourcesThatAreNotRegularFilesFailAtOnce) {
  zel_test::TempDir dir;
  const std::string fifo = dir / "fifo";
  // Nothing opens the FIFO for writing, so a plain blocking open for reading would wait without
  // end.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const char* name : {"none", "enc_dec_1", "enc_dec_2"}) {
    EncDecPtr algorithm = PluginAlgorithm(name);
    ASSERT_NE(algorithm, nullptr);
    for (const std::string& source : {fifo, dir.path(), std::string("/dev/null")}) {
      // The FIFO is tried to another path and onto itself. For the folder and /dev/null both
      // entries are out.bin.
      for (const std::string& destination : {dir / "out.bin", source == fifo ? fifo : dir / "out.bin"}) {
        // Runs on a thread of its own so that the test can notice a call that hangs. The lambda
        // holds references to the loop's variables, so the future has to finish within this pass.
        auto done = std::async(std::launch::async, [&] {
          // Decoding runs only when encoding answered false, so a false answer means that both
          // failed.
          return algorithm->EncodeFile(source.c_str(), destination.c_str()) ||
                 algorithm->DecodeFile(source.c_str(), destination.c_str());
        });
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
          ADD_FAILURE() << name << " waits on " << source << " to " << destination;
          // Without a writer, the get() below would wait on the stuck thread for ever. O_NONBLOCK
          // keeps this open from blocking in its turn when no reader is there.
          close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));  // lets the waiting open go on
        }
        // "none" leaves a file in place alone without opening it.
        const bool no_op = std::string(name) == "none" && destination == source;
        // True is expected only for "none" from the FIFO onto itself; from the FIFO to out.bin
        // even "none" must answer false.
        EXPECT_EQ(done.get(), no_op) << name << " from " << source << " to " << destination;
      }
    }
  }
  // The FIFO must survive, and no failed call may have left an out.bin.
  EXPECT_EQ(zel_test::FolderNames(dir.path()), (std::vector<std::string>{"fifo"}));
}

}  // namespace
