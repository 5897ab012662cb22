/*
 * Puts record values into render scripts, first through the formatter and the escaping function
 * alone, then through an engine that loads the script and runs it, where the recorded text calls
 * show what became of the values. The engine tests load, run and then read the calls, in that
 * order. Tests of refused input load a good page first and run it at the end, so a refusal that
 * touched the loaded page shows as a wrong text.
 */
#include "render/engine/render_format.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <string>

#include "render/testing/render_test_page.h"
#include "tools/testing/test_support.h"

namespace {

TEST(RenderFormat, ConversionsAndTheirFailures) {
  struct Case {
    std::string format;
    // The braces choose the type: 5 becomes an integer, 0.5 a double and "x" a text. A conversion
    // does not convert between them, so 5 for %f is a failure.
    std::vector<RenderFormatValue> values;
    bool ok;
    std::string text;
  } cases[] = {
      {"100%% %d|%5i|%-4d|%05d", {1, int64_t{-2}, 3, 42}, true, "100% 1|   -2|3   |00042"},
      {"%.2lf %e %g %+.1f", {1234.5, 0.5, 0.25, 2.0}, true, "1234.50 5.000000e-01 0.25 +2.0"},
      {"%s|%4s|%-4s|%.2s", {"a\"b", "x", "y", "abc"}, true, "a\\\"b|   x|y   |ab"},
      {"%s", {"x", 5}, true, "x"},                    // surplus values are ignored
      {"%s|", {std::string("a\0b", 3)}, true, "a|"},  // a NUL ends a text value
      {"%d", {"text"}, false, ""},
      {"%f", {5}, false, ""},
      {"%s %s", {"one"}, false, ""},
      {"%x", {5}, false, ""},
      {"%", {}, false, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(FormatRenderScript(c.format, c.values, &out), c.ok) << c.format;
    // After a failure the content of out is unspecified, so only the return value counts there.
    if (c.ok) {
      EXPECT_EQ(out, c.text) << c.format;
    }
  }
}

TEST(RenderFormat, NumbersIgnoreTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string the pointer refers to.
  std::string saved = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  std::string out;
  // An ASSERT would return on failure before the locale is restored, leaving the decimal comma to
  // the tests that follow in this process.
  EXPECT_TRUE(FormatRenderScript("%.2f", {1.5}, &out));
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(out, "1.50");
}

TEST(RenderFormat, EscapingStepsOverDoubleByteCharacters) {
  // 0x81 0x5C is one character whose trail byte is a backslash.
  EXPECT_EQ(EscapeRenderText("a\"b\\c\x81\\d"), "a\\\"b\\\\c\x81\\d");
  // With no lead byte before it, the backslash is a character of its own and gets doubled.
  EXPECT_EQ(EscapeRenderText("\\"), "\\\\");
  EXPECT_EQ(EscapeRenderText("a\x81"), "a");
}

TEST(RenderFormat, ValuesReachTheDrawingAsGiven) {
  // Ends in the character 0x81 0x5C, whose trail byte must stay unescaped, while the quote and the
  // earlier backslash need escaping. The script compiler has to undo exactly those escapes for the
  // drawn text to equal kValue.
  const std::string kValue = "x\"y\\z 测试\x81\\";
  RenderTestPage page;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(page.engine.LoadFormattedText("print(\"%s\"); print(\"%d%%\");", {kValue, 100}));
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(page.Run());
  auto texts = page.owner.CallsNamed("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, kValue);
  EXPECT_EQ(texts[1].text, "100%");

  // A value cannot add statements: it stays one text.
  ASSERT_TRUE(page.engine.LoadFormattedText("print(\"%s\");", {"\"); render(\"x"}));
  // Index 0 is read again below, so the recorded calls have to start over with this run.
  ASSERT_TRUE(page.Run());
  EXPECT_EQ(page.owner.CallsNamed("text")[0].text, "\"); render(\"x");
}

// Regression: a value ending in a lone GBK lead byte took the format's
// closing quote as its trail byte, so the next value ran as statements.
TEST(RenderFormat, HostileValuesStayTheirOwnText) {
  struct Case {
    std::vector<RenderFormatValue> values;
    // What the prints must draw: the values, less a lone lead byte at the end. Of three 0x81 bytes
    // after "ab", the first two pair up and stay, and the third is dropped.
    std::vector<std::string> shown;
  } cases[] = {
      {{"\x81", "); render(", "); print(text"}, {"", "); render(", "); print(text"}},
      {{"a\x81", "b", ""}, {"a", "b", ""}},
      {{"ab\x81\x81\x81", "\x81\"", "\x81\\"}, {"ab\x81\x81", "\x81\"", "\x81\\"}},
      {{"\"); render(\"", "\\", "/* x"}, {"\"); render(\"", "\\", "/* x"}},
  };
  for (const Case& c : cases) {
    RenderTestPage page;
    testing::internal::CaptureStdout();
    // The result is held until the capture has ended, since a failing ASSERT returns at once and
    // would leave stdout captured.
    bool loaded =
        page.engine.LoadFormattedText("print(\"%s\"); print(\"%s\"); print(\"%s\"); print(\"end\");", c.values);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded) << c.shown[0];
    ASSERT_TRUE(page.Run()) << "a RENDER statement ran for " << c.shown[0];
    std::vector<std::string> texts;
    for (const auto& call : page.owner.CallsNamed("text")) texts.push_back(call.text);
    std::vector<std::string> expected = c.shown;
    expected.push_back("end");
    EXPECT_EQ(texts, expected);
  }
}

// Regression: a width of 2^31 - 1 made a 2 GiB script and aborted; a file
// of 2 GiB was read whole before its length was cut to an int.
TEST(RenderFormat, ScriptsOf2GiBOrMoreAreRefused) {
  RenderTestPage page;
  ASSERT_TRUE(page.Compile("print(\"p\");"));
  // The text width 2147483641 is within the limit by itself; the 7 script bytes before it and the
  // 3 after it make 2147483651, over the limit of 2147483647. 4294967296 is 2^32, which would turn
  // into 0 if cut to 32 bits.
  for (const char* format : {"print(\"%2147483647d\");", "print(\"%2147483641s\");", "print(\"%.2147483647f\");",
                             "%99999999999999999999999d", "print(\"%.4294967296d\");"}) {
    std::string out;
    EXPECT_FALSE(FormatRenderScript(format, {int64_t{1}, "a", 1.0}, &out)) << format;
    EXPECT_FALSE(FormatRenderScript(format, {"a", int64_t{1}, 1.0}, &out)) << format;
    EXPECT_FALSE(page.engine.LoadFormattedText(format, {int64_t{1}})) << format;
  }
  zel_test::TempDir dir;
  const std::string huge = dir / "huge.rs";
  ASSERT_TRUE(zel_test::WriteTextFile(huge, "print(\"x\");"));
  // Extends the small file to 2147483648 bytes, one more than the limit, without writing them. The
  // shift is done in off_t because 1 << 31 does not fit an int.
  ASSERT_EQ(truncate(huge.c_str(), off_t{1} << 31), 0);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(page.engine.LoadFile(huge));
  EXPECT_FALSE(page.engine.LoadFormatted(huge, {}));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "render script too large: 2147483648 bytes\nrender script too large: 2147483648 bytes\n");
  EXPECT_FALSE(page.engine.Compile("print(\"x\");", -1));
  ASSERT_TRUE(page.Run());
  EXPECT_EQ(page.owner.CallsNamed("text")[0].text, "p");
}

TEST(RenderFormat, FailuresKeepThePreviousPage) {
  zel_test::TempDir dir;
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "page.rs", "print(\"%s %d\");"));
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "empty.rs", ""));
  RenderTestPage page;
  ASSERT_TRUE(page.engine.LoadFormatted(dir / "page.rs", {"n", 7}));
  // Here %d meets a text, and in the next call it finds no value left.
  EXPECT_FALSE(page.engine.LoadFormatted(dir / "page.rs", {"n", "seven"}));
  EXPECT_FALSE(page.engine.LoadFormatted(dir / "page.rs", {"n"}));
  EXPECT_FALSE(page.engine.LoadFormattedText("print(\"%s\");", {}));
  EXPECT_FALSE(page.engine.LoadFormatted(dir / "missing.rs", {"n", 7}));
  // An empty file is refused like a missing one, so neither replaces the page with a blank one.
  EXPECT_FALSE(page.engine.LoadFormatted(dir / "empty.rs", {}));
  EXPECT_FALSE(page.engine.LoadFile(dir / "missing.rs"));
  EXPECT_FALSE(page.engine.LoadFile(dir / "empty.rs"));
  ASSERT_TRUE(page.Run());
  EXPECT_EQ(page.owner.CallsNamed("text")[0].text, "n 7");

  ASSERT_TRUE(zel_test::WriteTextFile(dir / "plain.rs", "print(\"p\");"));
  ASSERT_TRUE(page.engine.LoadFile(dir / "plain.rs"));
  ASSERT_TRUE(page.Run());
  EXPECT_EQ(page.owner.CallsNamed("text")[0].text, "p");
}

}  // namespace
