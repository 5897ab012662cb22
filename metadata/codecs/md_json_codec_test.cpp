// The JSON codec: its grammar's tables, its lexer, loading records of
// registered types and writing them back.

#include "metadata/codecs/md_json_codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "base/lr/lr_infos.h"
#include "base/lr/lr_parser.h"
#include "base/testing/plain_xml_check.h"
#include "md/accounting_cfg.h"
#include "md/accounting_dl.h"
#include "metadata/codecs/json_grammar.h"
#include "metadata/codecs/json_lexer.h"
#include "metadata/codecs/json_walk.h"
#include "metadata/testing/package_xml.h"
#include "tools/testing/test_support.h"

namespace {

// The grammar is read from the source tree, but the generator is run from the build tree, so
// lr_gen must be built before the first test can pass.
const std::string kGrammarPath = std::string(ZEL_SOURCE_DIR) + "/metadata/codecs/json_grammar.grammar";
const std::string kGeneratorPath = std::string(ZEL_BIN_DIR) + "/../tools/lr_gen/lr_gen";

// Runs the generator on the grammar again and holds its result against the tables linked into the
// codec. After a grammar change the embedded tables, the counts and the token names below must all
// move together, or one of these checks fails.
TEST(JsonGrammar, RegeneratedTablesHaveTheCanonicalCounts) {
  zel_test::TempDir dir;
  std::string output;
  // An assertion that stops the test, because the checks below read the json.xml this run writes.
  // The program's own output is shown when it exits with anything but 0.
  ASSERT_EQ(
      zel_test::RunProgram({kGeneratorPath, "--stats", "--xml", dir / "json.xml", kGrammarPath}, dir.path(), &output),
      0)
      << output;
  // The whole output is compared, so an extra warning line fails too. The action kinds add up to
  // the total: 82 + 70 + 1 = 153.
  EXPECT_EQ(output,
            "states: 50\n"
            "actions: 153 (shift or goto: 82, reduce: 70, accept: 1)\n"
            "states merged by core: 34\n"
            "conflicts: 0\n");
  // Compared byte for byte, so even a change of layout in the generated XML shows. The embedded
  // text is taken with its explicit size rather than up to a terminating zero.
  EXPECT_EQ(zel_test::ReadTextFile(dir / "json.xml"), std::string(kJsonGrammarInfos, kJsonGrammarInfosSize));
  // Read without a document tree, as the XML parser reads it.
  lr_fixture::ExpectPlainReaderAgrees(std::string(kJsonGrammarInfos, kJsonGrammarInfosSize));

  CLRInfos infos;
  const LRTableImage* tables = infos.LoadFromBuffer(kJsonGrammarInfos, kJsonGrammarInfosSize);
  ASSERT_NE(tables, nullptr);
  // The image gives its tables as begin and end pointers, so each difference is a count of
  // entries.
  EXPECT_EQ(tables->states_end - tables->states_begin, json_grammar_codes::kStateCount);
  EXPECT_EQ(tables->symbols_end - tables->symbols_begin, 25);
  EXPECT_EQ(tables->productions_end - tables->productions_begin, 23);
  // The end mark's index equals END_OF_FILE, and the loop below finds the tokens at the indexes
  // before it. Token ids are therefore direct indexes into the symbol table.
  EXPECT_EQ(tables->end_mark - tables->symbols_begin, json_tk::END_OF_FILE);
  static const char* const kEnumDefs[] = {"TK_COMMA",      "TK_COLON",       "TK_ML_BRACKET", "TK_MR_BRACKET",
                                          "TK_BL_BRACKET", "TK_BR_BRACKET",  "TK_FALSE",      "TK_JSON_DOUBLE",
                                          "TK_JSON_INT",   "TK_JSON_STRING", "TK_NULL",       "TK_OTHER",
                                          "TK_TRUE",       "END_OF_FILE"};
  // The bound is inclusive, so kEnumDefs needs END_OF_FILE + 1 names in id order. The position is
  // the id the lexer returns: TK_TRUE stands at index 12, which is why the lexer test expects
  // "12:true".
  for (int id = 0; id <= json_tk::END_OF_FILE; ++id) EXPECT_STREQ(tables->symbols_begin[id].enum_def, kEnumDefs[id]);
}

// Records the codes of a walk as "code:text" joined by blanks.
class CodeRecorder : public CLRCodeSink {
 public:
  explicit CodeRecorder(const char* text) : text_(text) {}
  // The view is resolved against text_, so the recorder must be given the same text that is
  // parsed. Recording the text beside the code makes a comparison catch a right code with a wrong
  // view.
  void OnCode(int code, LRTextView view) override {
    codes_ += std::to_string(code) + ":" + std::string(LRViewText(text_, view)) + " ";
  }
  const std::string& codes() const { return codes_; }

 private:
  // Borrowed, not copied: the string whose c_str() was passed in must outlive the recorder and
  // stay unchanged while codes arrive.
  const char* text_;
  std::string codes_;
};

// The codec reads the codes as they reduce: that order must be the order
// of the whole parse's token list, or a field would open after its value.
TEST(JsonGrammar, StreamedCodesComeInTheOrderOfTheTokenList) {
  CLRInfos infos;
  const LRTableImage* tables = infos.LoadFromBuffer(kJsonGrammarInfos, kJsonGrammarInfosSize);
  ASSERT_NE(tables, nullptr);
  const std::string texts[] = {"{}", "{\"a\" : 1}",
                               "{\"a\" : [1, 2.5, \"s\", true, false, null], \"b\" : {\"c\" : [], \"d\" : {}}, \"e\" : "
                               "[{\"f\" : [[1], []]}, {}]}"};
  for (const std::string& text : texts) {
    // One parser builds the full token list and a second one streams, so neither run can lean on
    // state left by the other.
    CLRParser shifted(tables, JsonLexer, 0, false);
    ASSERT_TRUE(shifted.Parse(text.data(), static_cast<int>(text.size()), false)) << text;
    CodeRecorder in_list(text.c_str());
    for (const CLRToken& token : shifted.GetTokens()) {
      // Tokens with a negative code carry no action and are left out, so that the list holds just
      // what a code sink would be told.
      if (token.tk_code >= 0) in_list.OnCode(token.tk_code, token.tk_text);
    }
    CLRParser streamed(tables, JsonLexer, 0, false);
    CodeRecorder as_reduced(text.c_str());
    ASSERT_TRUE(streamed.ParseStreaming(text.data(), static_cast<int>(text.size()), nullptr, &as_reduced, false));
    EXPECT_EQ(as_reduced.codes(), in_list.codes()) << text;
    // Two empty recordings would compare equal and prove nothing, so the list must hold at least
    // one code.
    EXPECT_FALSE(in_list.codes().empty());
  }
}

// The codes of the table-driven parse and of the direct walk over one text,
// and whether each accepted it.
struct BothWays {
  bool table_parsed;
  std::string table_codes;
  bool walked;
  std::string walk_codes;
};

// Each call loads its own tables and parser, so one text cannot influence the next. Codes arrive
// while a text is still being read, so after a refusal the strings may hold the codes of the part
// already read; compare them only when both ways accepted.
BothWays ParseBothWays(const std::string& text) {
  CLRInfos infos;
  const LRTableImage* tables = infos.LoadFromBuffer(kJsonGrammarInfos, kJsonGrammarInfosSize);
  // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be used
  // in a function that returns one.
  EXPECT_NE(tables, nullptr);
  CLRParser parser(tables, JsonLexer, 0, false);
  CodeRecorder table(text.c_str());
  CodeRecorder walk(text.c_str());
  // Many of the texts are wrong on purpose and would fill the test log. The capture ends before
  // the walk starts, so it covers the table-driven parse alone.
  testing::internal::CaptureStdout();  // the lexer's messages
  const bool table_parsed = parser.ParseStreaming(text.data(), static_cast<int>(text.size()), nullptr, &table, false);
  testing::internal::GetCapturedStdout();
  const bool walked = json_walk::WalkJsonText(text.data(), static_cast<int>(text.size()), &walk);
  // codes() returns a reference into a local recorder; the struct takes copies before the
  // recorders go away.
  return {table_parsed, table.codes(), walked, walk.codes()};
}

// The codec loads through the direct walk and falls back to the table-driven
// parse for any text the walk does not take: the walk must accept only what
// the tables accept, with the same codes and views, and should take the
// plain texts.
TEST(JsonWalk, TakesWhatTheTablesAcceptWithTheSameCodes) {
  // Wraps inner in the given number of levels inside a root object: nested(3, "[", "", "]") gives
  // {"a" : [[[]]]}. The root counts as a level as well, so the cases with 99 reach a depth of 100,
  // which the walk takes, and those with 100 reach 101, which it leaves to the tables.
  auto nested = [](int levels, const char* open, const char* inner, const char* close) {
    std::string text = "{\"a\" : ";
    for (int i = 0; i < levels; ++i) text += open;
    text += inner;
    for (int i = 0; i < levels; ++i) text += close;
    return text + "}";
  };
  struct Case {
    std::string text;
    bool walked;  // else the table-driven parse decides
  } cases[] = {
      {"{}", true},
      {" /* c */ {\r\n} // end", true},
      {"{\"a\" : 1}", true},
      {"{\"a\":[1,2.5,\"s\",true,false,null],\"b\":{\"c\":[],\"d\":{}},\"e\":[{\"f\":[[1],[]]},{}]}", true},
      // escapes, surrogate pairs and other bytes stay in the token's view
      {"{\"k\\\"ey\" : \"a\\\\b\\/c\\n\\t\\r\\b\\u00e9\\x\"}", true},
      {"{\"s\" : \"\\ud83d\\ude00 \\udc00\\ud800\"}", true},
      {"{\"s\" : \"\xd5\xc5\\\"\\\\\xc8\xfd\"}", true},
      {"{\"\" : \"\"}", true},
      // numbers
      {"{\"n\" : [0, -3, +4, 0.0, -0.5, +1.25, 2147483648, -99999999999999999999, 1.7976931348623157]}", true},
      {"{\"n\" : 01}", false},
      {"{\"n\" : -0}", false},
      {"{\"n\" : 1.}", false},
      {"{\"n\" : 1e5}", false},
      {"{\"n\" : .5}", false},
      {"{\"b\" : truex}", false},
      {"{\"b\" : tru}", false},
      // comments and blanks between every token
      {"{ /**/ \"a\" /* x */ : // y\r\n [ 1 , // z\r\n 2 ] }", true},
      {"{\"a\" : 1 // no CR LF\n}", false},
      // nesting
      {nested(99, "[", "1", "]"), true},
      {nested(99, "{\"b\" : ", "1", "}"), true},
      {nested(100, "[", "1", "]"), false},
      {nested(400, "[", "1", "]"), false},
      {nested(3, "[", "", "]"), true},
      // errors and ends of text
      {"", false},
      {"   ", false},
      {"[]", false},
      {"5", false},
      {"{} {}", false},
      {"{\"a\" : 1,}", false},
      {"{\"a\" : [1,]}", false},
      {"{\"a\" : [,1]}", false},
      {"{\"a\" 1}", false},
      {"{\"a\" : }", false},
      {"{1 : 2}", false},
      {"{\"a\" : 1", false},
      {"{\"a\" : \"open", false},
      {"{\"a\" : 1} @ junk", false},
      {"{} \"open", false},
      {"{} /* open", false},
      {"{\"a\" : 1} /x", false},
      {"{\"login_times\" : 5, \"name\" : \"abc\" ,, }", false},
      {"{\"name\" : \"abc\", \"x\" : [1, {\"y\" : [\"s\", {}]}, ]}", false},
      {"{\"name\" : \"abc\", \"x\" : {\"y\" : {\"z\" : 1}}", false},
      {std::string("{\"a\" : \"x\0y\"}", 13), true},
      {std::string("{\"a\" : 1}\0", 10), false},
  };
  for (const Case& c : cases) {
    const BothWays both = ParseBothWays(c.text);
    EXPECT_EQ(both.walked, c.walked) << c.text;
    // For a text the walk refuses, nothing is asked of the tables, because either answer is fine.
    // A record followed by "@ junk" is such a text: the walk turns it down, yet the codec still
    // loads it through the table-driven parse.
    if (!both.walked) continue;
    EXPECT_TRUE(both.table_parsed) << c.text;
    EXPECT_EQ(both.walk_codes, both.table_codes) << c.text;
  }
}

// The same over the fuzz seeds (their first byte picks a type).
TEST(JsonWalk, SeedsGiveTheCodesOfTheTables) {
  const std::string folder = std::string(ZEL_SOURCE_DIR) + "/fuzz/corpus/json_load";
  // Counted so that an empty folder fails the test instead of passing without a single comparison.
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Drops the type byte. substr(1) throws on an empty string, so a seed file must hold at least
    // that byte, and the rest must be a text that both ways accept.
    const std::string text = zel_test::ReadTextFile(entry.path().string()).substr(1);
    const BothWays both = ParseBothWays(text);
    // Stricter than the case table above: a seed that merely falls back to the table-driven parse
    // fails here. A seed with broken JSON does not belong in this folder.
    EXPECT_TRUE(both.walked) << entry.path();
    EXPECT_TRUE(both.table_parsed) << entry.path();
    EXPECT_EQ(both.walk_codes, both.table_codes) << entry.path();
    ++seeds;
  }
  EXPECT_GT(seeds, 0);
}

// The tokens JsonLexer gives for `text` as "id:text" joined by blanks
// (dropped tokens left out), and "!" at a printed lexical error.
std::string Lex(const std::string& text) {
  // Drives the lexer by hand, without a parser, so the state starts zeroed and the cursor and
  // remaining length are set here.
  CLRScanState state{};
  state.scan_cursor = text.data();
  state.scan_remaining = static_cast<int>(text.size());
  std::string tokens;
  testing::internal::CaptureStdout();
  for (;;) {
    // Both results are cleared before each call, so that the length or the drop mark of the
    // previous token cannot be taken for this one's.
    state.token_length = 0;
    state.skip_token = 0;
    const int id = JsonLexer(&state);
    // A negative id ends the loop at the end of the input as well as at an error. The two are told
    // apart by the printed message: "tru" prints one and gives "!", while an unclosed string stops
    // silently and gives an empty result.
    if (id < 0) break;
    if (state.skip_token == 0) {
      if (!tokens.empty()) tokens += ' ';
      tokens += std::to_string(id) + ":" + std::string(state.scan_cursor, static_cast<size_t>(state.token_length));
    }
    // The caller moves past the token, and does so for dropped ones too; otherwise a comment would
    // be read again forever. The length must shrink by the same amount, or the lexer would read
    // beyond the text.
    state.scan_cursor += state.token_length;
    state.scan_remaining -= state.token_length;
  }
  const std::string printed = testing::internal::GetCapturedStdout();
  // Must match the whole captured output, so a message printed twice or worded otherwise leaves no
  // "!" and fails the case.
  if (printed == "lexical error\n") tokens += '!';
  return tokens;
}

// A number ends where its pattern ends, and the rest is read as a new token. So "01" is two
// integers, 8:0 and 8:1, which is for the grammar to refuse, while "1e5" is 8:1 followed by an
// error at the "e". "-0" is an error although "-0.5" is a double.
TEST(JsonLexer, Tokens) {
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      {",:[]{}", "0:, 1:: 2:[ 3:] 4:{ 5:}"},
      {"true false null", "12:true 6:false 10:null"},
      {"truex", "12:true!"},
      {"tru", "!"},
      {"12 -3 +4 0", "8:12 8:-3 8:+4 8:0"},
      {"-0", "!"},
      {"+0", "!"},
      {"-0.5 1.25 0.0", "7:-0.5 7:1.25 7:0.0"},
      {"01", "8:0 8:1"},
      {"1.", "8:1!"},
      {"1e5", "8:1!"},
      {"\"a\\\"b\" \"\"", "9:\"a\\\"b\" 9:\"\""},
      {"\"open", ""},
      // long strings: quotes and backslashes on either side of each 16 bytes
      {"\"0123456789abcdefghij\" 1", "9:\"0123456789abcdefghij\" 8:1"},
      {"\"0123456789abcd\\\"fghij\\\\\" 1", "9:\"0123456789abcd\\\"fghij\\\\\" 8:1"},
      {"\"0123456789abcde\\\"ghij\" 1", "9:\"0123456789abcde\\\"ghij\" 8:1"},
      {"\"0123456789abcdefghijklmnopqrstuvwxyz\\", ""},
      {"\"0123456789abcdefghijklmnopqrstuvwxyz\\\"", ""},
      {"/* c */1", "8:1"},
      {"/* open", ""},
      {"/x", "!"},
      {"// c\r\n1", "8:1"},
      {"// c\n2\r\n3", "8:3"},
      {"// to the end", ""},
      {"@", "!"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lex(c.text), c.tokens) << c.text;
}

class JsonCodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The packages must be registered before a load, because the codec finds ZelUserCfg and
    // DL_BillBook by name through the manager.
    zel_test::EnsureRegistered({&md_package_accounting_db_def, &md_package_accounting_dto, &md_package_accounting_cfg,
                                &md_package_gui_src, &md_package_accounting_dl});
    codec_.SetMetaDataManager(zel_test::Manager());
  }
  // The codec still holds the record of the last load, which would otherwise show up as a leak.
  void TearDown() override { codec_.FreeResult(); }

  // Loads `text` as a `type`; the record, or null when it did not parse.
  template <class T>
  const T* Load(const std::string& text, const char* type) {
    // Frees the record of the previous load, so a pointer from an earlier Load is dead from here
    // on. That is why the tests assign cfg anew after each load.
    codec_.FreeResult();
    // Called with no text, this just names the record type that the following Parse builds.
    codec_.LoadBuffer(nullptr, 0, type);
    if (!codec_.Parse(text.data(), static_cast<int>(text.size()))) return nullptr;
    // The cast is unchecked: T must be the C++ type that the type string names. The codec keeps
    // ownership of the record, so callers must not free it.
    return static_cast<const T*>(codec_.GetResult().object);
  }
  const ZelUserCfg* LoadCfg(const std::string& text) { return Load<ZelUserCfg>(text, "ZelUserCfg"); }

  CMdJsonCodec codec_;
};

// Fills a record with values that are hard to write: quotes, a backslash, a tab, line breaks and
// text beyond ASCII, a negative number, a time, a nested record, and vectors inside records that
// are themselves in vectors.
ZelUserCfg SampleCfg() {
  ZelUserCfg cfg;
  std::strcpy(cfg.name, "张三 \"q\"\\");
  cfg.t_first_try_login = 1300000000;
  cfg.login_times = 12;
  cfg.login_ok_times = -3;
  std::strcpy(cfg.bill_book_last_open, "家庭\t账本");
  cfg.last_br.id = 77;
  std::strcpy(cfg.last_br.person, "李四");
  cfg.last_br.money = 1234.5;
  cfg.last_br.t_time = 1400000000;
  cfg.b_br_show_color = true;
  for (int i = 0; i < 3; ++i) {
    BRMaxCnt max;
    std::snprintf(max.class_name, sizeof(max.class_name), "class_%d", i);
    std::snprintf(max.ui_name, sizeof(max.ui_name), "界面\r\n%d", i);
    // Gives 0, 100 and 200, so elements that changed places on the way through a file would be
    // noticed.
    max.max_cnt = 100 * i;
    cfg.vec_max_cnt.push_back(max);
  }
  for (int i = 0; i < 2; ++i) {
    ListCtrlUI ui;
    std::snprintf(ui.list_ctr.name, sizeof(ui.list_ctr.name), "list_%d", i);
    ui.list_ctr.b_auto_sort = true;
    // The first list gets two columns and the second three, so a vector size carried over from one
    // element to the next shows up.
    for (int c = 0; c < 2 + i; ++c) {
      ListColumn_Ex column;
      column.lc.index = c;
      std::snprintf(column.lc.caption, sizeof(column.lc.caption), "列%d", c);
      column.lc.width = 80 + c;
      ui.list_ctr.vec_col.push_back(column);
    }
    // The backslash checks that strings held in a vector are escaped as well, not just the text
    // fields.
    ui.list_ctr.vec_visible_col = {"a", "b\\c"};
    cfg.vec_list_ctrl.push_back(ui);
  }
  return cfg;
}

// A written record of every kind of field walks as the tables parse it.
TEST_F(JsonCodecTest, WrittenRecordWalksWithTheCodesOfTheTables) {
  const ZelUserCfg cfg = SampleCfg();
  std::string text = "{\r\n";
  // WriteFields writes the fields without the surrounding braces and without a line end after the
  // last one. The test adds both, in the same form as SaveFileByName, and passes depth 1 for the
  // fields of the root.
  codec_.WriteFields(&text, 1, MdFindClassInPackages(zel_test::Manager(), "ZelUserCfg"), &cfg);
  text += "\r\n}\r\n";
  const BothWays both = ParseBothWays(text);
  EXPECT_TRUE(both.walked);
  EXPECT_TRUE(both.table_parsed);
  EXPECT_EQ(both.walk_codes, both.table_codes);
}

TEST_F(JsonCodecTest, SavedFileLoadsBackAndSavesToTheSameBytes) {
  zel_test::TempDir dir;
  const ZelUserCfg cfg = SampleCfg();
  ASSERT_TRUE(codec_.SaveFile((dir / "a.json").c_str(), MdClassOf<ZelUserCfg>(), &cfg, true));
  const std::string first = zel_test::ReadTextFile(dir / "a.json");
  // rfind with position 0 can match at the start alone, so this is a "starts with" test. The
  // header lines are comments that the lexer drops, so the file loads back with them in place.
  EXPECT_EQ(first.rfind("//---- package = accounting_cfg\r\n//---- class   = ZelUserCfg\r\n{\r\n\t\"name\" : ", 0), 0u)
      << first;
  ASSERT_TRUE(codec_.LoadFile((dir / "a.json").c_str(), "ZelUserCfg"));
  const auto* loaded = static_cast<const ZelUserCfg*>(codec_.GetResult().object);
  ASSERT_NE(loaded, nullptr);
  EXPECT_STREQ(loaded->name, cfg.name);
  EXPECT_STREQ(loaded->bill_book_last_open, cfg.bill_book_last_open);
  EXPECT_EQ(loaded->t_first_try_login, cfg.t_first_try_login);
  EXPECT_EQ(loaded->last_br.money, 1234.5);
  // The file holds this time as a quoted date and time, so the check covers formatting and reading
  // it back to the same second.
  EXPECT_EQ(loaded->last_br.t_time, 1400000000);
  ASSERT_EQ(loaded->vec_max_cnt.size(), 3u);
  EXPECT_STREQ(loaded->vec_max_cnt[2].ui_name, "界面\r\n2");
  ASSERT_EQ(loaded->vec_list_ctrl.size(), 2u);
  ASSERT_EQ(loaded->vec_list_ctrl[1].list_ctr.vec_col.size(), 3u);
  EXPECT_STREQ(loaded->vec_list_ctrl[1].list_ctr.vec_col[2].lc.caption, "列2");
  EXPECT_EQ(loaded->vec_list_ctrl[1].list_ctr.vec_visible_col, cfg.vec_list_ctrl[1].list_ctr.vec_visible_col);
  // The source is the record the codec itself holds, so saving must leave the current result alive
  // and unchanged.
  ASSERT_TRUE(codec_.SaveFile((dir / "b.json").c_str(), MdClassOf<ZelUserCfg>(), loaded, true));
  // Comparing the bytes also covers the fields that have no check of their own above: one lost or
  // altered while loading would change the second file.
  EXPECT_EQ(zel_test::ReadTextFile(dir / "b.json"), first);
}

TEST_F(JsonCodecTest, WritesOneFieldPerLine) {
  zel_test::TempDir dir;
  ZelUserCfg cfg;
  cfg.vec_max_cnt.resize(1);
  std::strcpy(cfg.vec_max_cnt[0].class_name, "c");
  cfg.vec_max_cnt[0].max_cnt = 5;
  ASSERT_TRUE(codec_.SaveFile((dir / "c.json").c_str(), MdClassOf<ZelUserCfg>(), &cfg, false));
  const std::string text = zel_test::ReadTextFile(dir / "c.json");
  // Without the header the file begins at the brace. A time of 0 is written as the start of 1970,
  // so the text is in UTC and does not depend on the machine's zone.
  EXPECT_EQ(text.rfind("{\r\n\t\"name\" : \"\",\r\n\t\"t_first_try_login\" : \"1970-01-01 00:00:00\",\r\n", 0), 0u)
      << text;
  // The brackets stand at the indent of the field that owns them. A nested record starts its own
  // line at that same indent and its fields go one tab deeper: the vector at depth 1 gives one tab
  // before "{" and two before "class_name".
  EXPECT_NE(text.find("\t\"vec_max_cnt\" : \r\n\t[\r\n\t{\r\n\t\t\"class_name\" : \"c\",\r\n\t\t\"ui_name\" : \"\",\r\n"
                      "\t\t\"max_cnt\" : 5\r\n\t}\r\n\t],\r\n"),
            std::string::npos)
      << text;
  // An empty vector still gets both brackets, each on its own line. This is also the last field,
  // so no comma follows and the root's closing brace comes next.
  EXPECT_NE(text.find("\t\"vec_list_ctrl\" : \r\n\t[\r\n\t]\r\n}\r\n"), std::string::npos) << text;
  // An unknown type name is refused before a text is built. The next line fails later, when the
  // finished text cannot be put into a folder that does not exist.
  EXPECT_FALSE(codec_.SaveFileByName((dir / "d.json").c_str(), "NoSuchType", &cfg, false));
  EXPECT_FALSE(codec_.SaveFile((dir.path() + "/missing/e.json").c_str(), MdClassOf<ZelUserCfg>(), &cfg, false));
}

TEST_F(JsonCodecTest, TextsThatDoNotParseBuildNothing) {
  const ZelUserCfg* kept = LoadCfg("{\"login_times\" : 4}");
  ASSERT_NE(kept, nullptr);
  // The last ones fail after fields, strings and nested levels were built:
  // the part-built record is dropped (the leak check sees one that is not).
  const char* const refused[] = {"[{}]",
                                 "[]",
                                 "5",
                                 "{\"login_times\" : -0}",
                                 "{} {}",
                                 "{\"a\" : 1,}",
                                 "",
                                 "{\"login_times\" : 5, \"name\" : \"abc\" ,, }",
                                 "{\"name\" : \"abc\", \"x\" : [1, {\"y\" : [\"s\", {}]}, ]}",
                                 "{\"name\" : \"abc\", \"x\" : {\"y\" : {\"z\" : 1}}"};
  for (const char* text : refused) {
    // Calls Parse directly, since the Load helper would first free the record that must survive.
    // The type named by the first load is still in force.
    EXPECT_FALSE(codec_.Parse(text, static_cast<int>(std::strlen(text)))) << text;
    // Compares the pointer, not the contents: a failed parse must leave the very same record as
    // the result.
    EXPECT_EQ(codec_.GetResult().object, kept) << text;
  }
  // A lexical error right after the root's brace ends the input there.
  EXPECT_NE(LoadCfg("{\"login_times\" : 6} @ junk"), nullptr);
  EXPECT_EQ(LoadCfg("{\"login_times\" : 6} @ junk")->login_times, 6);
}

TEST_F(JsonCodecTest, ObjectsOfVectorsAndArraysOfRecords) {
  const ZelUserCfg* cfg = LoadCfg("{}");
  ASSERT_NE(cfg, nullptr);
  EXPECT_TRUE(cfg->vec_max_cnt.empty());
  EXPECT_EQ(cfg->login_times, 0);

  cfg = LoadCfg("{\"vec_max_cnt\" : [{},{}]}");
  ASSERT_NE(cfg, nullptr);
  EXPECT_EQ(cfg->vec_max_cnt.size(), 2u);

  cfg = LoadCfg("{\"vec_max_cnt\" : [], \"vec_list_ctrl\" : [{\"list_ctr\" : {\"vec_col\" : []}}]}");
  ASSERT_NE(cfg, nullptr);
  EXPECT_TRUE(cfg->vec_max_cnt.empty());
  ASSERT_EQ(cfg->vec_list_ctrl.size(), 1u);
  EXPECT_TRUE(cfg->vec_list_ctrl[0].list_ctr.vec_col.empty());

  const auto* book = Load<DL_BillBook>(
      "{\"top_income_br\" : [{\"id\" : 1}, {\"id\" : 2}, {\"id\" : 3}, {\"id\" : 4}], \"cnt_income\" : 9}",
      "DL_BillBook");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->top_income_br[0].id, 1);
  EXPECT_EQ(book->top_income_br[1].id, 2);
  // The fourth record lands in the last slot over the third: ids 1, 2, 3, 4 leave 1, 2, 4. The
  // check on cnt_income shows that the surplus element did not spill into other fields.
  EXPECT_EQ(book->top_income_br[2].id, 4);
  EXPECT_EQ(book->cnt_income, 9);
}

// Field lookups are remembered by their place in an element: elements that
// name their fields in another order, unknown names and another type at
// the same place must still find their own fields.
TEST_F(JsonCodecTest, FieldsFoundWhateverTheirOrderInEachElement) {
  const ZelUserCfg* cfg = LoadCfg(
      "{\"vec_max_cnt\" : [{\"class_name\" : \"a\", \"max_cnt\" : 1}, {\"max_cnt\" : 2, \"class_name\" : \"b\"}, "
      "{\"nope\" : 5, \"max_cnt\" : 3}, {\"max_cnt\" : 4, \"class_name\" : \"d\", \"class_nam\" : \"x\"}], "
      "\"last_br\" : {\"max_cnt\" : 9, \"id\" : 7}, \"login_times\" : 6}");
  ASSERT_NE(cfg, nullptr);
  ASSERT_EQ(cfg->vec_max_cnt.size(), 4u);
  // The third element names no class_name and keeps the empty default. In the fourth, "class_nam"
  // is a shortened form of a real name and must not match it, so "d" stays.
  const char* const names[] = {"a", "b", "", "d"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(cfg->vec_max_cnt[i].class_name, names[i]) << i;
    EXPECT_EQ(cfg->vec_max_cnt[i].max_cnt, i + 1) << i;
  }
  // The first name inside last_br is max_cnt, which belongs to the vector's element type. It must
  // be passed over here, not matched through what was remembered for the other type.
  EXPECT_EQ(cfg->last_br.id, 7);
  EXPECT_EQ(cfg->login_times, 6);
  // A later load with other fields at the same places.
  cfg = LoadCfg("{\"login_times\" : 8, \"vec_max_cnt\" : [{\"max_cnt\" : 5}]}");
  ASSERT_NE(cfg, nullptr);
  EXPECT_EQ(cfg->login_times, 8);
  ASSERT_EQ(cfg->vec_max_cnt.size(), 1u);
  EXPECT_EQ(cfg->vec_max_cnt[0].max_cnt, 5);
}

TEST_F(JsonCodecTest, ValuesIntoFields) {
  const std::string forty(40, 'x');
  const ZelUserCfg* cfg = LoadCfg("{\"name\" : \"" + forty +
                                  "\", \"last_br\" : {\"money\" : -0.5, \"color\" : 7.9, \"id\" : \"12\"},"
                                  " \"login_times\" : 3, \"b_br_show_color\" : true,"
                                  " \"bill_book_last_open\" : \"a\\bb\\n\\u\\\"\","
                                  " \"login_ok_times\" : \"x\", \"t_first_login_in\" : \"2011-03-13 07:06:40\","
                                  " \"no_such_field\" : {\"x\" : [1, 2]}, \"t_last_try_login\" : 5}");
  ASSERT_NE(cfg, nullptr);
  // A text longer than its char array is cut, leaving room for the terminating zero: 31 of the 40
  // characters remain.
  EXPECT_EQ(std::string(cfg->name), forty.substr(0, 31));
  EXPECT_EQ(cfg->last_br.money, -0.5);
  // A double going into an integer field loses its fraction without rounding, so 7.9 becomes 7.
  // The quoted "12" on the next line is read as the number it spells.
  EXPECT_EQ(cfg->last_br.color, 7);
  EXPECT_EQ(cfg->last_br.id, 12);
  EXPECT_EQ(cfg->login_times, 3);
  EXPECT_TRUE(cfg->b_br_show_color);
  EXPECT_STREQ(cfg->bill_book_last_open, "a b\nu\"");
  // A text that is no number leaves 0 and does not fail the load.
  EXPECT_EQ(cfg->login_ok_times, 0);
  EXPECT_EQ(cfg->t_first_login_in, 1300000000);
  // A time field takes the quoted date form; the bare number 5 is not stored as seconds.
  EXPECT_EQ(cfg->t_last_try_login, 0);

  cfg = LoadCfg("{\"last_br\" : {\"money\" : 3, \"id\" : null, \"color\" : false}}");
  ASSERT_NE(cfg, nullptr);
  // An integer literal is accepted for a double field, while null and false both leave an integer
  // field at 0.
  EXPECT_EQ(cfg->last_br.money, 3.0);
  EXPECT_EQ(cfg->last_br.id, 0);
  EXPECT_EQ(cfg->last_br.color, 0);
}

// Every double the codec writes reads back as the same bits: long and tiny
// values through more decimals, infinity and NaN through quoted words.
// Before, NaN and infinity were written as bare words no JSON text holds.
// Integers are read from the text in place, as std::atoi reads them, out
// of range ones included.
TEST_F(JsonCodecTest, IntegersReadAsAtoiReadsThem) {
  // The values sit on both sides of the 32-bit and 64-bit limits. 4294967297 is 2 to the 32nd plus
  // 1, and 1844674407370955161 is the largest value that can be multiplied by ten within 64
  // unsigned bits. The last literal is far longer than a fixed number buffer would be likely to
  // hold.
  const std::string literals[] = {"0",
                                  "7",
                                  "-3",
                                  "+4",
                                  "2147483647",
                                  "2147483648",
                                  "-2147483648",
                                  "-2147483649",
                                  "4294967297",
                                  "1844674407370955161",
                                  "18446744073709551615",
                                  "18446744073709551617",
                                  "9223372036854775807",
                                  "9223372036854775808",
                                  "-9223372036854775808",
                                  "-9223372036854775809",
                                  "99999999999999999999999",
                                  "-" + std::string(20000, '9')};
  for (const std::string& literal : literals) {
    const ZelUserCfg* cfg = LoadCfg("{\"login_times\" : " + literal + "}");
    ASSERT_NE(cfg, nullptr) << literal;
    // The expected value is computed by std::atoi at run time, not written down, so the codec is
    // held to the result of the same C library.
    EXPECT_EQ(cfg->login_times, std::atoi(literal.c_str())) << literal;
  }
}

TEST_F(JsonCodecTest, DoublesLoadBackAsTheSameBits) {
  const double kMax = std::numeric_limits<double>::max();
  const double kInf = std::numeric_limits<double>::infinity();
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kTiny = std::numeric_limits<double>::denorm_min();
  // "%f" keeps six decimals, so 0.1 + 0.2 and the smallest denormal do not survive it and take the
  // longer fixed-point text, while 1234.5 stays with "%f". The largest double has 309 digits
  // before its point, which tests the writer's buffer.
  const double values[] = {kMax, -kMax, 1e254,     -1e254, 1e253, -1e253, kTiny, -kTiny,
                           0.0,  -0.0,  0.1 + 0.2, 1234.5, kInf,  -kInf,  kNaN,  -kNaN};
  zel_test::TempDir dir;
  for (double value : values) {
    ZelUserCfg cfg;
    cfg.last_br.money = value;
    ASSERT_TRUE(codec_.SaveFile((dir / "d.json").c_str(), MdClassOf<ZelUserCfg>(), &cfg, false));
    const std::string text = zel_test::ReadTextFile(dir / "d.json");
    const ZelUserCfg* read = LoadCfg(text);
    ASSERT_NE(read, nullptr) << text;
    // Compares bits because == would hide a lost sign on -0.0, which equals 0.0, and would fail
    // for NaN, which does not equal itself.
    EXPECT_EQ(std::bit_cast<uint64_t>(read->last_br.money), std::bit_cast<uint64_t>(value)) << value;
  }
}

TEST_F(JsonCodecTest, LineCommentRunsToTheNextCrLf) {
  // The lone line feed after "note" does not end the comment, so the name on the next line is
  // swallowed and stays empty. Reading resumes after the CR LF with login_ok_times, and the comma
  // before the comment is the one that separates the two fields.
  const ZelUserCfg* cfg = LoadCfg("{\"login_times\" : 1, // note\n\"name\" : \"x\",\r\n\"login_ok_times\" : 2}");
  ASSERT_NE(cfg, nullptr);
  EXPECT_STREQ(cfg->name, "");
  EXPECT_EQ(cfg->login_ok_times, 2);
  cfg = LoadCfg("{\"login_times\" : 1, // note\r\n\"name\" : \"x\"}");
  ASSERT_NE(cfg, nullptr);
  EXPECT_STREQ(cfg->name, "x");
}

// Failure is reported through the return value alone: the code stays 0 and the text empty after a
// good load, a refused text and an unreadable file. Callers cannot use either one to detect an
// error.
TEST_F(JsonCodecTest, ErrorCodeAndTextStayUnsetWhateverTheLoad) {
  const auto expect_unset = [this](const char* when) {
    EXPECT_EQ(codec_.GetErrorCode(), 0) << when;
    EXPECT_STREQ(codec_.GetErrorText(), "") << when;
  };
  expect_unset("fresh codec");
  ASSERT_NE(LoadCfg("{\"login_times\" : 4}"), nullptr);
  expect_unset("after a load");
  EXPECT_FALSE(codec_.Parse("[]", 2));
  expect_unset("after a text that does not parse");
  EXPECT_FALSE(codec_.LoadFile("/nonexistent/file.json", "ZelUserCfg"));
  expect_unset("after a file that cannot be read");
}

TEST_F(JsonCodecTest, UnknownTypeParsesWithoutARecord) {
  const std::string text = "{\"a\" : {\"b\" : [1, {}]}}";
  codec_.LoadBuffer(nullptr, 0, "NoSuchType");
  // The grammar alone decides the return value, so a well-formed text succeeds even though no
  // record can be built. Callers must therefore check the result's object as well as the return
  // value.
  EXPECT_TRUE(codec_.Parse(text.data(), static_cast<int>(text.size())));
  EXPECT_EQ(codec_.GetResult().object, nullptr);
  // Returns false because there is no record to free.
  EXPECT_FALSE(codec_.FreeResult());
  EXPECT_FALSE(codec_.LoadFile("/nonexistent/file.json", "ZelUserCfg"));
}

}  // namespace
