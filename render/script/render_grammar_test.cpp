/*
 * Guards the render grammar against drift between its source, the generated document, the binary
 * table image and the lexer's token ids. One test runs the generator again and compares its output
 * byte for byte with the compiled-in document; the other counts elements in that document and
 * checks that the loaded image has the same sizes. A grammar edit that changes the tables needs
 * the numbers here updated.
 */
#include "render/script/render_grammar.h"

#include <gtest/gtest.h>

#include <string>

#include "base/lr/lr_infos.h"
#include "base/testing/plain_xml_check.h"
#include "render/script/render_script_lex.h"
#include "tools/testing/test_support.h"

namespace {

const std::string kGrammarPath = std::string(ZEL_SOURCE_DIR) + "/render/script/render_script.grammar";
const std::string kGeneratorPath = std::string(ZEL_BIN_DIR) + "/../tools/lr_gen/lr_gen";

// Steps one byte past each match, so overlapping occurrences would count too.
size_t CountOf(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(RenderGrammar, RegeneratedTablesHaveTheCanonicalCounts) {
  zel_test::TempDir dir;
  std::string output;
  ASSERT_EQ(
      zel_test::RunProgram({kGeneratorPath, "--stats", "--xml", dir / "render.xml", kGrammarPath}, dir.path(), &output),
      0)
      << output;
  // The three kinds add up to the total: 467 + 706 + 1 = 1174, the number of transitions the
  // loaded image must also have.
  EXPECT_EQ(output,
            "states: 295\n"
            "actions: 1174 (shift or goto: 467, reduce: 706, accept: 1)\n"
            "states merged by core: 224\n"
            "conflicts: 0\n");
  EXPECT_EQ(zel_test::ReadTextFile(dir / "render.xml"), std::string(kRenderGrammarText, kRenderGrammarTextSize));
}

TEST(RenderGrammar, EmbeddedDocumentHoldsTheWholeGrammar) {
  const std::string text(kRenderGrammarText, kRenderGrammarTextSize);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>", 0), 0u);
  // The blank after each element name keeps longer names with the same beginning out of the count.
  EXPECT_EQ(CountOf(text, "<lr_input "), 85u);
  EXPECT_EQ(CountOf(text, "<lr_production "), 95u);
  EXPECT_EQ(CountOf(text, "<lr_code "), 99u);
  // State ids start at 0, so 295 states end at 294.
  EXPECT_NE(text.find("max_state_id=\"294\""), std::string::npos);
  EXPECT_NE(text.find("st_style -&gt; style_exp &apos;as&apos; IDENTITY &apos;;&apos;"), std::string::npos);
  EXPECT_EQ(render_script_codes::kStateCount, 295);
  // The lexer's ids are the document's.
  EXPECT_NE(text.find("enum_def=\"TK_TEXT\" input_id=\"39\""), std::string::npos);
  EXPECT_NE(text.find("enum_def=\"END_OF_FILE\" input_id=\"41\""), std::string::npos);
  // END_OF_FILE closes the lexer's enum, so a token inserted or removed before it shifts this
  // value.
  EXPECT_EQ(TK_TEXT, 39);
  EXPECT_EQ(END_OF_FILE, 41);
  // The start-up reads it without a document tree, as the XML parser reads it.
  lr_fixture::ExpectPlainReaderAgrees(text);

  // RenderGrammarTables answers null until a build has succeeded, so this call comes first.
  ASSERT_TRUE(BuildRenderGrammar());
  const LRTableImage* image = RenderGrammarTables();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->symbols_end - image->symbols_begin, 85);
  EXPECT_EQ(image->productions_end - image->productions_begin, 95);
  EXPECT_EQ(image->codes_end - image->codes_begin, 99);
  EXPECT_EQ(image->trans_end - image->trans_begin, 1174);
}

}  // namespace
