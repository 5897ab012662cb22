/*
 * Checks the grammar tables built into the program from two sides. One test runs the generator
 * again on the grammar source and compares its statistics and document with the embedded text; the
 * other loads that text and counts its parts. The expected numbers are literals, so a change to
 * the grammar has to change them as well.
 */
#include "zora/zora_grammar.h"

#include <gtest/gtest.h>

#include <string>

#include "base/lr/lr_infos.h"
#include "tools/testing/test_support.h"

namespace {

const std::string kGrammarPath = std::string(ZEL_SOURCE_DIR) + "/zora/zora_script.grammar";
const std::string kGeneratorPath = std::string(ZEL_BIN_DIR) + "/../tools/lr_gen/lr_gen";

size_t CountOf(const std::string& text, const std::string& what) {
  size_t count = 0;
  // The blank after each tag name the tests pass keeps longer tag names from being counted.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(ZoraGrammar, RegeneratedTablesHaveTheCanonicalCounts) {
  zel_test::TempDir dir;
  std::string output;
  ASSERT_EQ(
      zel_test::RunProgram({kGeneratorPath, "--stats", "--xml", dir / "zora.xml", kGrammarPath}, dir.path(), &output),
      0)
      << output;
  // The parts add up: 593 + 883 + 1 = 1477, the same number of transitions the loaded image must
  // hold below.
  EXPECT_EQ(output,
            "states: 247\n"
            "actions: 1477 (shift or goto: 593, reduce: 883, accept: 1)\n"
            "states merged by core: 183\n"
            "conflicts: 0\n");
  EXPECT_EQ(zel_test::ReadTextFile(dir / "zora.xml"), std::string(ZORAGrammarText, ZORAGrammarTextSize));
}

TEST(ZoraGrammar, EmbeddedDocumentHoldsTheWholeGrammar) {
  const std::string text(ZORAGrammarText, ZORAGrammarTextSize);
  EXPECT_EQ(CountOf(text, "<lr_input "), 92u);
  EXPECT_EQ(CountOf(text, "<lr_production "), 82u);
  EXPECT_EQ(CountOf(text, "<lr_code "), 59u);
  // State ids count from 0, so 247 states end at 246.
  EXPECT_NE(text.find("max_state_id=\"246\""), std::string::npos);
  EXPECT_EQ(zora_script_codes::kStateCount, 247);
  EXPECT_EQ(zora_script_codes::VALUE_INT, 58);
  EXPECT_EQ(zora_script_codes::DELETE_WHERE, 37);

  CLRInfos infos;
  const LRTableImage* image = infos.LoadFromBuffer(ZORAGrammarText, ZORAGrammarTextSize);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->symbols_end - image->symbols_begin, 92);
  EXPECT_EQ(image->productions_end - image->productions_begin, 82);
  EXPECT_EQ(image->codes_end - image->codes_begin, 59);
  EXPECT_EQ(image->trans_end - image->trans_begin, 1477);
  EXPECT_NE(image->end_mark, nullptr);
}

}  // namespace
