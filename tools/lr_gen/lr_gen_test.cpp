#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/lr/lr_image_bytes.h"
#include "base/lr/lr_infos.h"
#include "base/lr/lr_parser.h"
#include "base/testing/lr_test_fixture.h"
#include "tools/lr_gen/expression_test_codes.h"  // generated from expression_test.grammar
#include "tools/testing/test_support.h"

extern const char kExpressionLrInfos[];
extern const int kExpressionLrInfosSize;
extern const unsigned char kExpressionLrInfosImage[];
extern const int kExpressionLrInfosImageSize;

namespace {

struct GenRun {
  int status;
  std::string output;
};

// Runs the generator on a grammar text written into `dir`.
GenRun RunGenerator(const zel_test::TempDir& dir, const std::string& grammar, std::vector<std::string> args) {
  std::string path = dir / "test.grammar";
  EXPECT_TRUE(zel_test::WriteTextFile(path, grammar));
  std::vector<std::string> argv = {LR_GEN_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(path);
  GenRun run;
  run.status = zel_test::RunProgram(argv, dir.path(), &run.output);
  return run;
}

const char kHeader[] =
    "%terminal 'a' TK_A\n%terminal 'b' TK_B\n%end # END_OF_FILE\n%nonterminal root S L\n%start root\n"
    "%code 0 \"x\"\n";

int LexAB(CLRScanState* s) {
  s->token_length = 1;
  return *s->scan_cursor == 'a' ? 0 : *s->scan_cursor == 'b' ? 1 : -1;
}

TEST(LRGen, CanonicalTablesOfTheExpressionGrammar) {
  zel_test::TempDir dir;
  std::string grammar = zel_test::ReadTextFile(std::string(ZEL_SOURCE_DIR) + "/tools/lr_gen/expression_test.grammar");
  GenRun run = RunGenerator(dir, grammar, {"--stats"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "states: 22\nactions: 71 (shift or goto: 38, reduce: 32, accept: 1)\n"
            "states merged by core: 12\nconflicts: 0\n");

  // The document embedded at build time drives the parser.
  CLRInfos infos;
  const LRTableImage* image = infos.LoadFromBuffer(kExpressionLrInfos, kExpressionLrInfosSize);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->states_end - image->states_begin, 22);
  CLRParser parser(image, lr_fixture::ExpressionLex, 0, false);
  const std::string text = "1+2*3";
  ASSERT_TRUE(parser.Parse(text.data(), 5, false));
  std::vector<std::string> names;
  for (const CLRToken& t : parser.GetTokens()) {
    names.push_back(std::string(parser.SymbolOf(t)->name) +
                    (t.tk_code >= 0 ? "{" + std::to_string(t.tk_code) + "}" : ""));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"NUM{0}", "F", "T", "E", "'+'{1}", "NUM{0}", "F", "T", "'*'{2}", "NUM{0}",
                                             "F", "T", "E", "root"}));
  EXPECT_FALSE(parser.Parse("1+", 2, false));
  std::string deep = std::string(2000, '(') + "1" + std::string(2000, ')');
  EXPECT_FALSE(parser.Parse(deep.data(), static_cast<int>(deep.size()), false));

  // The tables compiled at build time beside the document are the same
  // tables, and parse the same.
  CLRInfos built;
  const LRTableImage* taken = built.LoadFromImage(kExpressionLrInfosImage, kExpressionLrInfosImageSize);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(TableImageBytes(*taken), TableImageBytes(*image));
  CLRParser from_bytes(taken, lr_fixture::ExpressionLex, 0, false);
  EXPECT_TRUE(from_bytes.Parse(text.data(), 5, false));
  EXPECT_EQ(from_bytes.GetTokens().size(), names.size());
}

TEST(LRGen, CodesHeaderNamesTheNamedCodes) {
  static_assert(expression_test_codes::NUMBER == 0 && expression_test_codes::ADD == 1);
  static_assert(expression_test_codes::kStateCount == 22);
  zel_test::TempDir dir;
  std::string grammar =
      std::string(kHeader) + "%code 1 LAST_B \"y\"\nroot : S ;\nS : 'a' S 'b' {1} | %empty ;\nL : 'a' ;\n";
  GenRun run = RunGenerator(dir, grammar, {"--codes", dir / "ab_codes.h"});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string header = zel_test::ReadTextFile(dir / "ab_codes.h");
  EXPECT_NE(header.find("namespace ab_codes {\n\nenum : int {\n  LAST_B = 1,\n};\n\nconstexpr int kStateCount = "),
            std::string::npos)
      << header;
  EXPECT_EQ(RunGenerator(dir, grammar, {"--codes", dir / "not-a-name.h"}).status, 2);
}

TEST(LRGen, EmptyProductionsAndWrittenDocument) {
  // S -> a S b | (empty): nullable symbols feed the lookaheads.
  zel_test::TempDir dir;
  std::string grammar = std::string(kHeader) + "root : S ;\nS : 'a' S 'b' {0} | %empty ;\nL : 'a' ;\n";
  GenRun run = RunGenerator(dir, grammar, {"--xml", dir / "out.xml"});
  ASSERT_EQ(run.status, 0) << run.output;
  std::string document = zel_test::ReadTextFile(dir / "out.xml");
  EXPECT_NE(document.find("expression=\"S -&gt; &apos;a&apos; S &apos;b&apos;\""), std::string::npos);
  EXPECT_NE(document.find("expression=\"S -&gt;\""), std::string::npos);

  CLRInfos infos;
  const LRTableImage* image = infos.LoadFromBuffer(document.data(), static_cast<int>(document.size()));
  ASSERT_NE(image, nullptr);
  struct Case {
    const char* text;
    bool accepted;
  } cases[] = {{"", true}, {"ab", true}, {"aabb", true}, {"aab", false}, {"ba", false}};
  for (const Case& c : cases) {
    CLRParser parser(image, LexAB, 0, false);
    EXPECT_EQ(parser.Parse(c.text, static_cast<int>(std::string(c.text).size()), false), c.accepted) << c.text;
  }
}

TEST(LRGen, ConflictsAreErrorsAndWriteNothing) {
  zel_test::TempDir dir;
  std::string grammar = std::string(kHeader) + "root : S ;\nS : S 'a' S | 'b' ;\nL : 'a' ;\n";
  GenRun run = RunGenerator(dir, grammar, {"--stats", "--xml", dir / "out.xml"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("conflict in state"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("shift to"), std::string::npos);
  EXPECT_NE(run.output.find("reduce by 1 (S -> S 'a' S)"), std::string::npos);
  EXPECT_EQ(run.output.find("conflicts: 0"), std::string::npos);
  EXPECT_EQ(zel_test::ReadTextFile(dir / "out.xml"), "");
}

TEST(LRGen, RefusesFaultyGrammars) {
  const std::string rules = "root : S ;\nS : 'a' ;\nL : 'b' ;\n";
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"undeclared symbol", std::string(kHeader) + "root : S ;\nS : 'c' ;\nL : 'b' ;\n",
       "line 8: undeclared symbol 'c'"},
      {"undeclared code", std::string(kHeader) + "root : S ;\nS : 'a' {1} ;\nL : 'b' ;\n", "code 1 is not declared"},
      {"no rule end", std::string(kHeader) + "root : S ;\nS : 'a'\nL : 'b' ;\n", "unexpected :"},
      {"no end mark", "%terminal 'a' TK_A\n%nonterminal root S L\n%start root\n" + rules, "no %end symbol"},
      {"start not first", std::string(kHeader) + "S : 'a' ;\nroot : S ;\nL : 'b' ;\n", "first production"},
      {"symbol without rule", std::string(kHeader) + "root : S ;\nS : 'a' ;\n", "L has no production"},
      {"declared twice", std::string(kHeader) + "%nonterminal S\n" + rules, "declared twice"},
      {"codes out of order", std::string(kHeader) + "%code 2 \"y\"\n" + rules, "numbered 0, 1"},
      {"unknown directive", std::string(kHeader) + "%token x\n" + rules, "unknown directive %token"},
      {"code name used twice", std::string(kHeader) + "%code 1 X \"a\"\n%code 2 X \"b\"\n" + rules, "X used twice"},
      {"code name not an identifier", std::string(kHeader) + "%code 1 9X \"a\"\n" + rules, "not an identifier"},
  };
  for (const Case& c : cases) {
    zel_test::TempDir dir;
    GenRun run = RunGenerator(dir, c.text, {});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
  }
}

}  // namespace
