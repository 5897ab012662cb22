/*
 * Fills a ScriptTexts through its public calls and reads the texts back as pointers into the
 * buffers they came from. Each test opens a script with BeginSource, appends texts with Add or
 * AddWhole, then compares contents, addresses or the byte count. The table holds pointers only, so
 * the strings behind it are declared before it and stay unchanged while it is read.
 */
#include "zora/script_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zora::ScriptTexts;

std::string TextAt(const ScriptTexts& texts, size_t index) { return std::string(texts[index].begin, texts[index].end); }

// Two scripts and texts made elsewhere, interleaved as a program collects
// them: each text must read back from its own buffer.
TEST(ScriptTexts, TextsOfSeveralScriptsAndMadeTextsReadBackFromTheirOwnBuffers) {
  const std::string first = "alpha beta";
  const std::string second = "gamma delta";
  const std::string made = "\"made\"";
  ScriptTexts texts;
  texts.BeginSource(first.data(), first.size());
  texts.Add(first.data(), first.data() + 5);
  texts.AddWhole(made.data(), made.data() + made.size());
  texts.Add(first.data() + 6, first.data() + first.size());  // up to the source's end
  texts.Add(made.data(), made.data() + 1);                   // outside the source: kept whole
  texts.BeginSource(second.data(), second.size());
  texts.Add(second.data() + 6, second.data() + 11);
  // An empty range at the script's first byte still passes the source check, so it is kept as
  // offset 0 and length 0 and reads back with a begin inside `second`.
  texts.Add(second.data(), second.data());    // empty
  texts.Add(first.data(), first.data() + 1);  // an earlier source's text: kept whole
  const std::vector<std::string> expected = {"alpha", "\"made\"", "beta", "\"", "delta", "", "a"};
  ASSERT_EQ(texts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(TextAt(texts, i), expected[i]) << i;
  // Equal addresses, not just equal contents, show that the table points into the buffers and
  // copies nothing.
  EXPECT_EQ(texts[0].begin, first.data());
  EXPECT_EQ(texts[4].begin, second.data() + 6);
  EXPECT_EQ(texts[5].begin, second.data());
  EXPECT_EQ(texts[6].begin, first.data());
}

TEST(ScriptTexts, TextsOfTheScriptTakeEightBytes) {
  const std::string script(1000, 'x');
  ScriptTexts texts;
  texts.BeginSource(script.data(), script.size());
  // The last text ends at byte 993 of 1000, so all 100 are kept as offsets: 100 entries of 8 bytes
  // and no whole texts make 800.
  for (size_t i = 0; i < 100; ++i) texts.Add(script.data() + i * 10, script.data() + i * 10 + 3);
  EXPECT_EQ(texts.bytes(), 800u);
}

TEST(ScriptTexts, TruncateDropsTheTextsAndSourcesAddedAfterThePlace) {
  const std::string first = "one two";
  const std::string second = "three";
  const std::string made = "made";
  // The second script's first text has index 2, so cutting to 2 or less drops that source, and
  // cutting to 0 drops both. Cutting to 3 keeps both, and only "ma" leaves the side list.
  for (size_t keep : {size_t{0}, size_t{1}, size_t{2}, size_t{3}}) {
    ScriptTexts texts;
    texts.BeginSource(first.data(), first.size());
    texts.Add(first.data(), first.data() + 3);
    texts.AddWhole(made.data(), made.data() + 4);
    texts.BeginSource(second.data(), second.size());
    texts.Add(second.data(), second.data() + 5);
    texts.AddWhole(made.data(), made.data() + 2);
    texts.Truncate(keep);
    ASSERT_EQ(texts.size(), keep);
    const std::vector<std::string> all = {"one", "made", "three", "ma"};
    for (size_t i = 0; i < keep; ++i) EXPECT_EQ(TextAt(texts, i), all[i]) << keep;
    // Texts added after the cut come from the source begun next.
    const std::string later = "later";
    texts.BeginSource(later.data(), later.size());
    texts.Add(later.data() + 1, later.data() + 4);
    texts.AddWhole(made.data(), made.data() + 3);
    // Read again because the new whole text may take a side-list place the cut freed, which must
    // not change a kept text.
    for (size_t i = 0; i < keep; ++i) EXPECT_EQ(TextAt(texts, i), all[i]) << keep;
    EXPECT_EQ(TextAt(texts, keep), "ate") << keep;
    EXPECT_EQ(TextAt(texts, keep + 1), "mad") << keep;
  }
}

}  // namespace
