/*
 * Checks the line breaking against fixed answers and against the plain encoder with breaks
 * inserted by hand.
 */
#include "base/codecs/line_wrapped_base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/codecs/base64.h"

namespace base {
namespace {

TEST(Base64EncodeLines, BreaksAfterEveryNineteenGroups) {
  // Old content must be replaced, not appended to.
  std::string out = "stale";
  const std::string bytes57(57, 'x');
  ASSERT_TRUE(Base64EncodeLines(bytes57.data(), 57, out));
  ASSERT_EQ(out.size(), 78u);
  EXPECT_EQ(out.substr(0, 4), "eHh4");
  EXPECT_EQ(out.substr(76), "\r\n");

  // One byte past a full line: the padded group follows the break and gets none of its own.
  const std::string bytes58(58, 'x');
  ASSERT_TRUE(Base64EncodeLines(bytes58.data(), 58, out));
  EXPECT_EQ(out.substr(76), "\r\neA==");

  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xff\xfe\xfd", "//79"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Base64EncodeLines(c.in, static_cast<int64_t>(strlen(c.in)), out));
    EXPECT_EQ(out, c.out);
  }

  // Every length up to three lines: the plain text with a break after each
  // line of 76 characters made of complete groups.
  std::string bytes;
  // The buffer grows by one byte per pass, so its size equals n, up to 173.
  for (int n = 0; n <= 3 * 57 + 2; ++n) {
    std::string want = CBase64().Base64EncodeToString(bytes.data(), bytes.size());
    // Going from the end keeps the earlier offsets valid: 114 bytes get breaks at 152, then at 76.
    for (size_t at = 76 * (bytes.size() / 57); at > 0; at -= 76) want.insert(at, "\r\n");
    ASSERT_TRUE(Base64EncodeLines(bytes.data(), static_cast<int64_t>(bytes.size()), out));
    EXPECT_EQ(out, want) << n;
    bytes += static_cast<char>(n * 37);
  }
}

}  // namespace
}  // namespace base
