/*
 * Tests the digests from three sides: published vectors, random data compared with the system's
 * md5sum, and inputs that must be refused. The random data goes through the buffer, file and
 * verify calls of one object, which also exercises the reuse of its text.
 */
#include "base/codecs/md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <string>

#include "tools/testing/test_support.h"

namespace {

// The digest `md5sum` prints for the file, in upper case.
std::string SystemMd5(const zel_test::TempDir& dir, const std::string& name) {
  // Runs inside the temporary directory, so the bare file name is enough.
  std::string output;
  EXPECT_EQ(zel_test::RunProgram({"/usr/bin/md5sum", name}, dir.path(), &output), 0);
  // md5sum prints the 32 digits first and the file name after them. Its digits are lower case,
  // while CMd5 writes upper case.
  std::string digest = output.substr(0, 32);
  std::transform(digest.begin(), digest.end(), digest.begin(), ::toupper);
  return digest;
}

TEST(Md5Test, DigestsTheReferenceVectors) {
  // The last text has 80 characters and so runs past one 64-byte block. The empty one works
  // because Md5String accepts a count of 0.
  const std::pair<std::string, std::string> cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  CMd5 md5;
  for (const auto& [text, digest] : cases) {
    SCOPED_TRACE(text);
    EXPECT_STREQ(md5.Md5String(text.data(), static_cast<int64_t>(text.size())), digest.c_str());
  }
}

TEST(Md5Test, BuffersAndFilesMatchTheSystemDigest) {
  zel_test::TempDir dir;
  // A fixed seed gives the same data on each run, so a failure can be repeated.
  std::mt19937 random(3);
  CMd5 md5;
  // Sizes around the padding limits: 55 is the longest input whose padding and bit count fit in
  // the same block, 56 needs another, and 63 to 65 straddle a block end. The last equals the
  // 0x100000 that Md5File passes to its reader.
  for (size_t size : {1u, 55u, 56u, 63u, 64u, 65u, 1u << 20}) {
    SCOPED_TRACE(size);
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(random());
    ASSERT_TRUE(zel_test::WriteTextFile(dir / "data.bin", data));
    std::string expected = SystemMd5(dir, "data.bin");

    char out[33] = {};
    ASSERT_TRUE(md5.Md5Buffer(data.data(), static_cast<int64_t>(size), out));
    EXPECT_EQ(std::string(out), expected);
    char file_out[33];
    // Filled with a non-zero character, since zeros would hide a missing terminator.
    memset(file_out, 'x', sizeof(file_out));
    ASSERT_TRUE(md5.Md5File((dir / "data.bin").c_str(), file_out));
    EXPECT_EQ(std::string(file_out), expected);  // terminated within its 33 bytes
    EXPECT_STREQ(md5.Md5FileText((dir / "data.bin").c_str()), expected.c_str());
    EXPECT_TRUE(md5.Md5VerifyFile((dir / "data.bin").c_str(), expected.c_str()));
    EXPECT_TRUE(md5.Md5VerifyBuffer(data.data(), static_cast<int64_t>(size), expected.c_str()));
  }
}

TEST(Md5Test, RefusesWhatItCannotDigest) {
  zel_test::TempDir dir;
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "empty.bin", ""));
  CMd5 md5;
  char out[33] = {};
  EXPECT_FALSE(md5.Md5Buffer("abc", 0, out));
  EXPECT_FALSE(md5.Md5Buffer(nullptr, 3, out));
  EXPECT_FALSE(md5.Md5Buffer("abc", 3, nullptr));
  // The buffer began empty, so this shows that the refused calls wrote nothing.
  EXPECT_STREQ(out, "");
  EXPECT_EQ(md5.Md5String(nullptr, 0), nullptr);
  EXPECT_EQ(md5.Md5String("abc", -1), nullptr);
  EXPECT_FALSE(md5.Md5File((dir / "empty.bin").c_str(), out));
  EXPECT_FALSE(md5.Md5File((dir / "missing.bin").c_str(), out));
  EXPECT_FALSE(md5.Md5File(nullptr, out));
  EXPECT_EQ(md5.Md5FileText((dir / "empty.bin").c_str()), nullptr);
  EXPECT_FALSE(md5.Md5VerifyBuffer("abc", 3, "900150983cd24fb0d6963f7d28e17f72"));  // case counts
  // The expected digest is right for empty input; the answer is false because Md5Buffer refuses a
  // count of 0.
  EXPECT_FALSE(md5.Md5VerifyBuffer("", 0, "D41D8CD98F00B204E9800998ECF8427E"));
  EXPECT_FALSE(md5.Md5VerifyBuffer("abc", 3, nullptr));
  EXPECT_FALSE(md5.Md5VerifyFile((dir / "missing.bin").c_str(), "900150983CD24FB0D6963F7D28E17F72"));
}

}  // namespace
