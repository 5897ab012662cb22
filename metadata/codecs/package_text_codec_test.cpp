// The package text codec: its grammar's tables, its lexer, reading texts
// into records of registered types and writing records back.

#include "metadata/codecs/package_text_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/lr/lr_infos.h"
#include "base/testing/plain_xml_check.h"
#include "md/accounting_cfg.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dl.h"
#include "md/accounting_dto.h"
#include "md/accounting_rpc.h"
#include "md/debug_rpt.h"
#include "md/gui_src.h"
#include "metadata/codecs/package_text_grammar.h"
#include "metadata/codecs/package_text_lexer.h"
#include "metadata/testing/package_xml.h"
#include "tools/testing/test_support.h"

namespace {

// Both paths hang on directories the build defines; the generator is looked up relative to the
// test's binary directory, so moving either target breaks the first test.
const std::string kGrammarPath = std::string(ZEL_SOURCE_DIR) + "/metadata/codecs/package_text_grammar.grammar";
const std::string kGeneratorPath = std::string(ZEL_BIN_DIR) + "/../tools/lr_gen/lr_gen";

// Runs the generator on the grammar source and demands the same bytes as the document linked into
// the program. The counts are pinned by hand, so a grammar change that alters states, productions,
// codes or symbols needs new numbers here.
TEST(PackageTextGrammar, RegeneratedTablesHaveTheCanonicalCounts) {
  zel_test::TempDir dir;
  std::string output;
  ASSERT_EQ(
      zel_test::RunProgram({kGeneratorPath, "--stats", "--xml", dir / "pt.xml", kGrammarPath}, dir.path(), &output), 0)
      << output;
  // Searching backwards from position 0 can match only at the start, so this demands that the
  // output begins with the state count.
  EXPECT_EQ(output.rfind("states: 108\n", 0), 0u) << output;
  EXPECT_NE(output.find("conflicts: 0\n"), std::string::npos) << output;
  EXPECT_EQ(zel_test::ReadTextFile(dir / "pt.xml"),
            std::string(kPackageTextGrammarInfos, kPackageTextGrammarInfosSize));
  // Read without a document tree, as the XML parser reads it.
  lr_fixture::ExpectPlainReaderAgrees(std::string(kPackageTextGrammarInfos, kPackageTextGrammarInfosSize));

  CLRInfos infos;
  const LRTableImage* tables = infos.LoadFromBuffer(kPackageTextGrammarInfos, kPackageTextGrammarInfosSize);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->states_end - tables->states_begin, package_text_grammar_codes::kStateCount);
  EXPECT_EQ(tables->productions_end - tables->productions_begin, 36);
  EXPECT_EQ(tables->codes_end - tables->codes_begin, 23);
  EXPECT_EQ(tables->symbols_end - tables->symbols_begin, 34);
  // The end mark's offset equals its token id, and the names below are looked up by id too: the
  // lexer's token ids serve as indexes into the symbol array.
  EXPECT_EQ(tables->end_mark - tables->symbols_begin, package_text_tk::END_OF_FILE);
  EXPECT_STREQ(tables->symbols_begin[package_text_tk::TK_D_STRING].enum_def, "TK_D_STRING");
  EXPECT_STREQ(tables->symbols_begin[package_text_tk::TK_SERVER_ID].enum_def, "TK_SERVER_ID");
}

// The start-up's call builds the shared tables once; codecs made later use
// them and build none of their own.
TEST(PackageTextGrammar, AssembledOnceForEveryCodec) {
  const LRTableImage* tables = AssemblePackageTextGrammar();
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->states_end - tables->states_begin, package_text_grammar_codes::kStateCount);
  // Equal pointers show that the second call answered the tables already built and did not compile
  // a new set.
  EXPECT_EQ(AssemblePackageTextGrammar(), tables);
  CPackageTextCodec codec(zel_test::Manager());
  EXPECT_EQ(AssemblePackageTextGrammar(), tables);
  // The text has 51 bytes but claims 40, and the parse still accepts it: the length line is
  // stored, not compared with the real size.
  const std::string header = "length = 40;\npackage = accounting_cfg;\ncmd = ping;\n";
  EXPECT_TRUE(codec.Parse(header.data(), static_cast<int>(header.size())));
  EXPECT_STREQ(codec.GetCmd(), "ping");
}

// The tokens PackageTextLexer gives for `text` as "id:text" joined by
// blanks, skipped tokens left out; with `scan` the lexer remembers a '{'.
std::string Lex(const std::string& text, PackageTextScan* scan = nullptr) {
  // Plays the parser's part: it calls the lexer, then moves the cursor by the token length
  // reported, until a negative id marks the end of the text.
  CLRScanState state{};
  state.scan_cursor = text.data();
  state.scan_remaining = static_cast<int>(text.size());
  state.syn_arg = reinterpret_cast<intptr_t>(scan);
  std::string tokens;
  for (;;) {
    // Both fields must be cleared before each call, because the lexer sets skip_token for skipped
    // tokens but never resets it; a stale 1 would hide the tokens that follow.
    state.token_length = 0;
    state.skip_token = 0;
    const int id = PackageTextLexer(&state);
    if (id < 0) break;
    EXPECT_GT(state.token_length, 0) << text;
    if (state.skip_token == 0) {
      if (!tokens.empty()) tokens += ' ';
      tokens += std::to_string(id) + ":" + std::string(state.scan_cursor, static_cast<size_t>(state.token_length));
    }
    state.scan_cursor += state.token_length;
    state.scan_remaining -= state.token_length;
  }
  return tokens;
}

// The numbers in the expected strings are the generated token ids, so renumbering the grammar's
// tokens changes them. Cases to note: "012" splits into 0 and 12, the minus of "-5" is skipped,
// and the line comment swallows b because only a CR ends it.
TEST(PackageTextLexer, Tokens) {
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      {"length = 12;", "12:length 2:= 11:12 1:;"},
      {"lengthy cmd1 cmd _x9 client_id server_id package",
       "10:lengthy 10:cmd1 8:cmd 10:_x9 7:client_id 15:server_id 14:package"},
      {"012 -5", "11:0 11:12 11:5"},
      {"\"a\\\"b\" \"\"", "9:\"a\\\"b\" 9:\"\""},
      {"[]{},", "3:[ 4:] 5:{ 6:} 0:,"},
      {"/* c */a // d\nb\r\nc / e", "10:a 10:c 10:e"},
      {"\"open x", "10:open 10:x"},
      {"/* open x", "10:open 10:x"},
      {"记 a\x01", "10:a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lex(c.text), c.tokens) << c.text;
  PackageTextScan scan;
  // The same word changes its meaning at the brace: the first cmd is the keyword 8, while cmd and
  // client_id after '{' are plain identifiers, 10, so fields may bear header names.
  EXPECT_EQ(Lex("cmd = x; T = { cmd client_id", &scan), "8:cmd 2:= 10:x 1:; 10:T 2:= 5:{ 10:cmd 10:client_id");
  // An unclosed string or comment is remembered, and later ones are skipped
  // as the scan to the end would find them.
  PackageTextScan unclosed;
  EXPECT_EQ(Lex("\"a\\\" b /* c /* d", &unclosed), "10:a 10:b 10:c 10:d");
  EXPECT_TRUE(unclosed.string_unclosed);
  EXPECT_TRUE(unclosed.comment_unclosed);
}

class PackageTextCodecTest : public ::testing::Test {
 protected:
  // The codec member is constructed before SetUp runs, so it already holds the manager when these
  // packages are registered.
  void SetUp() override {
    zel_test::EnsureRegistered({&md_package_accounting_db_def, &md_package_accounting_dto, &md_package_accounting_cfg,
                                &md_package_gui_src, &md_package_accounting_dl, &md_package_debug_rpt,
                                &md_package_accounting_rpc});
  }

  // Captures what the codec prints, so a test can check the message or show it on failure. Each
  // call also destroys the records of the call before, unless ownership was switched off.
  bool Parse(const std::string& text) {
    testing::internal::CaptureStdout();
    const bool parsed = codec_.Parse(text.data(), static_cast<int>(text.size()));
    printed_ = testing::internal::GetCapturedStdout();
    return parsed;
  }

  // The only record read, as a T, or null.
  template <class T>
  const T* Single(const char* type_name) {
    // The cast below is unchecked: T must be the C++ type registered as `type_name`. The pointer
    // stays valid only until the next Parse, because the record still belongs to the codec.
    int count = 0;
    PackageTextObject* objects = codec_.GetObjects(&count);
    if (count != 1 || std::strcmp(objects[0].md_class->GetName(), type_name) != 0) return nullptr;
    return static_cast<const T*>(objects[0].record);
  }

  CPackageTextCodec codec_{zel_test::Manager()};
  std::string printed_;
};

// Picks values that are easy to lose in text: non-ASCII bytes, characters that need escapes, an
// unsigned number beyond the signed 32-bit range, a negative number, and 5, which is written as
// two flag names joined by a bar.
Vec_UpdateIns SampleScript() {
  Vec_UpdateIns script;
  script.work_dir = "C:\\zel\\新";
  script.parent_module = "a\tb\nc\"d\\e";
  script.parent_process_id = 4000000000u;
  script.act_to_parent = 5;
  script.wait_parent_seconds = -7;
  script.total = 2;
  for (int i = 0; i < 2; ++i) {
    UpdateIns ins;
    ins.cmd = i == 0 ? CMD_SAVE_FILE : CMD_MAKE_DIR;
    ins.zel_res.local_path = "bin/" + std::to_string(i);
    ins.zel_res.t_update = 1400000000 + i;
    ins.zel_res.b_backup = i == 1;
    // Copies 16 characters and the terminator, 17 bytes in all.
    std::strcpy(ins.zel_res.md5, "0123456789abcdef");
    ins.zel_res.type = 6;
    ins.vec_base64 = {'Q', 'U', '=', '\r', '\n'};
    script.vec_update_ins.push_back(ins);
  }
  return script;
}

// Built from the iterators and not from a C string, so the NUL that ends a full message stays in
// and is counted by size().
std::string Text(const std::vector<char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST_F(PackageTextCodecTest, DumpedMessageReadsBackToTheSameBytes) {
  const Vec_UpdateIns script = SampleScript();
  std::vector<char> first;
  // Server id 0 and client id 3 make the header carry a client_id line but no server_id line; the
  // expected head below depends on it.
  ASSERT_TRUE(codec_.Dump(MdClassOf<Vec_UpdateIns>(), &script, "update", 0, 3, &first, 1));
  const std::string text = Text(first);
  ASSERT_GT(text.size(), 32u);
  const std::string length_line = "length = " + std::to_string(text.size()) + ";";
  // The line has a fixed width whatever the number: a three-digit size gives 13 characters, 17
  // blanks fill it to 30, and CR LF makes 32.
  EXPECT_EQ(text.substr(0, 32), length_line + std::string(30 - length_line.size(), ' ') + "\r\n");
  const std::string head = "package = accounting_cfg;\r\ncmd = update;\r\nclient_id = 3;\r\nVec_UpdateIns =\r\n{\r\n";
  EXPECT_EQ(text.substr(32, head.size()), head);
  EXPECT_NE(text.find("\tparent_module = \"a\\tb\\nc\\\"d\\\\e\";\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tact_to_parent = \"ACT_WAIT_PARENT_EXIT | ACT_RESTART_PARENT\";\r\n"), std::string::npos);
  EXPECT_NE(text.find("\tUpdateIns vec_update_ins[2]=\r\n\t{\r\n\t{\r\n\t\tcmd = \"CMD_SAVE_FILE\";\r\n"
                      "\t\tZelResource zel_res=\r\n\t\t{\r\n\t\t\tlocal_path = \"bin/0\";\r\n"),
            std::string::npos)
      << text;
  // For byte arrays and byte vectors the bracket holds the number of bytes written, before
  // escaping: 16 for the digits here and 5 for the bytes below, though their CR and LF take two
  // characters each in the text.
  EXPECT_NE(text.find("\t\t\tmd5[16] = {\"0123456789abcdef\"};\r\n"), std::string::npos);
  EXPECT_NE(text.find("\t\tvec_base64[5] = {\"QU=\\r\\n\"};\r\n\t},\r\n\t{\r\n"), std::string::npos);
  EXPECT_EQ(text.back(), '\0');

  // The text still ends in its NUL here; the lexer skips that byte like any other it has no token
  // for.
  ASSERT_TRUE(Parse(text)) << printed_;
  EXPECT_EQ(codec_.GetLength(), static_cast<int>(text.size()));
  EXPECT_STREQ(codec_.GetPackage(), "accounting_cfg");
  EXPECT_STREQ(codec_.GetCmd(), "update");
  EXPECT_EQ(codec_.GetClientID(), 3);
  EXPECT_EQ(codec_.GetServerID(), 0);
  const Vec_UpdateIns* read = Single<Vec_UpdateIns>("Vec_UpdateIns");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->work_dir, script.work_dir);
  EXPECT_EQ(read->parent_module, script.parent_module);
  EXPECT_EQ(read->parent_process_id, script.parent_process_id);
  EXPECT_EQ(read->act_to_parent, 5);
  EXPECT_EQ(read->wait_parent_seconds, -7);
  ASSERT_EQ(read->vec_update_ins.size(), 2u);
  EXPECT_EQ(read->vec_update_ins[1].cmd, CMD_MAKE_DIR);
  EXPECT_EQ(read->vec_update_ins[1].zel_res.t_update, 1400000001);
  EXPECT_TRUE(read->vec_update_ins[1].zel_res.b_backup);
  EXPECT_STREQ(read->vec_update_ins[1].zel_res.md5, "0123456789abcdef");
  EXPECT_EQ(read->vec_update_ins[1].vec_base64, script.vec_update_ins[1].vec_base64);

  std::vector<char> second;
  // Writes from the record the codec still owns, so no Parse may come between. Equal bytes also
  // cover the fields not compared one by one above.
  ASSERT_TRUE(codec_.Dump(MdClassOf<Vec_UpdateIns>(), read, "update", 0, 3, &second, 1));
  EXPECT_EQ(Text(second), text);
}

TEST_F(PackageTextCodecTest, EveryWrittenFormReadsBack) {
  const Vec_UpdateIns script = SampleScript();
  // Covers the full message with and without TABs, once with no ids and once with a server id,
  // then the bare record and the two array cases.
  std::vector<std::vector<char>> texts(5);
  ASSERT_TRUE(codec_.Dump(MdClassOf<Vec_UpdateIns>(), &script, "update", 0, 0, &texts[0], 1));
  ASSERT_TRUE(codec_.Dump(MdClassOf<Vec_UpdateIns>(), &script, "update", 9, 0, &texts[1], 0));
  ASSERT_TRUE(codec_.DumpObject(MdClassOf<Vec_UpdateIns>(), &script, &texts[2], 0));
  ASSERT_TRUE(codec_.DumpArray(MdClassOf<Vec_UpdateIns>(), &script, 1, sizeof(script), &texts[3], 1));
  ZelUrlCall calls[2];
  calls[1].cmd = "sync";
  ASSERT_TRUE(codec_.DumpArray(MdClassOf<ZelUrlCall>(), calls, 2, sizeof(ZelUrlCall), &texts[4], 1));
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(Text(texts[i]));
    ASSERT_TRUE(Parse(Text(texts[i]))) << printed_;
    int count = 0;
    PackageTextObject* objects = codec_.GetObjects(&count);
    ASSERT_EQ(count, i == 4 ? 2 : 1);
    // Only the last text holds two records of another type; the cast after this branch would be
    // wrong for it.
    if (i == 4) {
      EXPECT_EQ(static_cast<ZelUrlCall*>(objects[1].record)->cmd, "sync");
      continue;
    }
    EXPECT_EQ(static_cast<Vec_UpdateIns*>(objects[0].record)->vec_update_ins.size(), 2u);
  }
  // The second text set the server id to 9, and the later ones have no such line, so 0 shows that
  // each parse starts from cleared header values. This relies on the order of the texts.
  EXPECT_EQ(codec_.GetServerID(), 0);
  EXPECT_STREQ(codec_.GetPackage(), "accounting_cfg");
}

TEST_F(PackageTextCodecTest, LongValuesAreWrittenWhole) {
  DL_BillBook book;
  book.top_income_br[1].money = 1e300;  // "%f" gives 308 characters
  const std::string long_cmd(300, 'c');
  std::vector<char> bytes;
  ASSERT_TRUE(codec_.Dump(MdClassOf<DL_BillBook>(), &book, long_cmd.c_str(), 0, 1, &bytes, 0));
  EXPECT_NE(Text(bytes).find("cmd = " + long_cmd + ";\r\n"), std::string::npos);
  ASSERT_TRUE(Parse(Text(bytes))) << printed_;
  // The writer puts out all 300 characters, but the reader stores the command in 256 bytes, which
  // leaves 255 and a terminator.
  EXPECT_EQ(std::string(codec_.GetCmd()), long_cmd.substr(0, 255));
  const DL_BillBook* read = Single<DL_BillBook>("DL_BillBook");
  ASSERT_NE(read, nullptr);
  // Exact comparison works because "%f" writes all 301 digits before the point, so nothing is lost
  // to a short precision.
  EXPECT_EQ(read->top_income_br[1].money, 1e300);
}

TEST_F(PackageTextCodecTest, RecordsWithoutFieldsReadBack) {
  const char* const texts[] = {
      "ZelUserCfg =\r\n{\r\n};\r\n",
      "package = accounting_cfg;\r\nZelUserCfg =\r\n{\r\n\tBRMaxCnt vec_max_cnt[2]=\r\n\t{\r\n\t{\r\n\t},\r\n\t{\r\n"
      "\tmax_cnt = \"4\";\r\n\t}\r\n\t};\r\n};\r\n",
  };
  ASSERT_TRUE(Parse(texts[0])) << printed_;
  ASSERT_TRUE(Parse(texts[1])) << printed_;
  const ZelUserCfg* cfg = Single<ZelUserCfg>("ZelUserCfg");
  ASSERT_NE(cfg, nullptr);
  // An empty block still takes up an element: the first one stays at its defaults and the 4 lands
  // at index 1, not 0.
  ASSERT_EQ(cfg->vec_max_cnt.size(), 2u);
  EXPECT_EQ(cfg->vec_max_cnt[1].max_cnt, 4);
}

TEST_F(PackageTextCodecTest, TextsTheGrammarRefuses) {
  const char* const refused[] = {
      "length = 5;\r\npackage = accounting_cfg;\r\nZelUserCfg =\r\n{\r\n};\r\n",  // no command line
      "ZelUserCfg = { login_times = 4 };",                                        // a value needs quotes
      "ZelUserCfg = { login_times = \"4\"; }",                                    // no ';' after the block
      "cmd = x;",
      // Header numbers that do not fit their 32-bit fields (before, silently wrapped to -1 and others).
      "length = 4294967295;\r\npackage = p;\r\ncmd = c;\r\n",
      "length = 2147483648;\r\npackage = p;\r\ncmd = c;\r\n",
      "length = 1;\r\npackage = p;\r\ncmd = c;\r\nclient_id = 99999999999999999999;\r\n",
      "length = 1;\r\npackage = p;\r\ncmd = c;\r\nserver_id = 2147483648;\r\n",
  };
  // The message is compared as a whole, so a refused text must print this line once and nothing
  // else.
  for (const char* text : refused) {
    EXPECT_FALSE(Parse(text)) << text;
    EXPECT_EQ(printed_, "parse error\n");
  }
  // A text of unclosed strings and comments costs one scan to its end, not
  // one per quote.
  std::string quotes = "\"";
  // Gives 400001 bytes in which every quote after the first is escaped and no comment closes.
  // Without the lexer's two flags each of some 200000 openers would scan to the end, billions of
  // steps in all.
  for (int i = 0; i < 100000; ++i) quotes += "\\\"/*";
  EXPECT_FALSE(Parse(quotes));
  // These go to the codec directly, since the helper takes a string and could not pass a null
  // pointer or a length that differs from the text's.
  EXPECT_FALSE(codec_.Parse("x", 0));
  EXPECT_FALSE(codec_.Parse(nullptr, 4));
}

TEST_F(PackageTextCodecTest, HeaderValuesAreStoredAsTheyStand) {
  ASSERT_TRUE(
      Parse("length = 99999;\npackage = accounting_cfg;\ncmd = sync;\r\nclient_id = -5;\r\n"
            "server_id = 2147483647;\r\n"));
  EXPECT_EQ(codec_.GetLength(), 99999);
  // The lexer has no token for a minus sign and skips it, so -5 is read as 5.
  EXPECT_EQ(codec_.GetClientID(), 5);
  EXPECT_EQ(codec_.GetServerID(), 2147483647);
  EXPECT_STREQ(codec_.GetCmd(), "sync");
  // Starts at -1 so that the 0 below must have been written by the call.
  int count = -1;
  codec_.GetObjects(&count);
  EXPECT_EQ(count, 0);
  // A line comment ended by a lone LF runs on to the next CR.
  ASSERT_TRUE(Parse("/* a */ ZelUserCfg = { // x\nlogin_times = \"4\";\r\n login_ok_times = \"5\"; };"));
  const ZelUserCfg* cfg = Single<ZelUserCfg>("ZelUserCfg");
  ASSERT_NE(cfg, nullptr);
  EXPECT_EQ(cfg->login_times, 0);
  EXPECT_EQ(cfg->login_ok_times, 5);
}

TEST_F(PackageTextCodecTest, RecordsFindTheirTypesAndSkipWhatIsUnknown) {
  ASSERT_TRUE(
      Parse("ZelUserCfg = { login_times = \"4\"; };\r\n"
            "NoSuchType = { a = \"1\"; T b = { c = \"2\"; }; };\r\n"
            "DL_BillBook = { cnt_income = \"9\"; no_field = \"3\"; Nope cnt_expense = { x = \"1\"; };"
            " BillRecord top_income_br[3] = { { id = \"1\"; }, { id = \"2\"; }, { id = \"3\"; }, { id = \"4\"; } };"
            " name[3] = {\"abc\"}; };"))
      << printed_;
  int count = 0;
  PackageTextObject* objects = codec_.GetObjects(&count);
  // Three root blocks give two records: the unknown type leaves no entry, not even an empty one,
  // so DL_BillBook is at index 1.
  ASSERT_EQ(count, 2);
  EXPECT_EQ(static_cast<ZelUserCfg*>(objects[0].record)->login_times, 4);
  const auto* book = static_cast<DL_BillBook*>(objects[1].record);
  EXPECT_EQ(book->cnt_income, 9);
  // The text gives this number field a nested block, which is skipped with its content; the field
  // keeps its initial 0.
  EXPECT_EQ(book->cnt_expense, 0);
  EXPECT_EQ(book->top_income_br[0].id, 1);
  EXPECT_EQ(book->top_income_br[1].id, 2);
  // Four blocks meet three elements: ids 1, 2 and 3 fill them in turn, then the fourth block is
  // read into the last element again and turns its 3 into 4.
  EXPECT_EQ(book->top_income_br[2].id, 4);
  EXPECT_STREQ(book->name, "abc");

  // A header package keeps out the types of other packages.
  ASSERT_TRUE(
      Parse("package = accounting_dl;\r\nZelUserCfg = { login_times = \"4\"; };\r\n"
            "DL_BillBook = { cnt_income = \"1\"; };"));
  // Single also demands that there is just one record, which proves that ZelUserCfg, a type
  // outside the named package, was passed over.
  ASSERT_NE(Single<DL_BillBook>("DL_BillBook"), nullptr);
}

TEST_F(PackageTextCodecTest, RecordsLeftToTheCallerSurviveTheNextParse) {
  ASSERT_TRUE(Parse("ZelUserCfg = { login_times = \"4\"; };"));
  std::vector<PackageTextObject> taken;
  // Copies the type and record pointers, not the records, so `taken` and the codec point at the
  // same memory until the codec forgets it.
  ASSERT_EQ(codec_.CopyObjects(&taken), 1);
  // Must come before the next Parse, because that call is what would destroy the record now held
  // in `taken`.
  codec_.SetOwnsObjects(0);
  ASSERT_TRUE(Parse("ZelUserCfg = { login_times = \"5\"; };"));
  // The first text's record was forgotten, not destroyed.
  EXPECT_EQ(static_cast<ZelUserCfg*>(taken[0].record)->login_times, 4);
  taken[0].md_class->GetDef()->destroy(taken[0].record);
  // Owned again, the second text's record goes with the next parse (the
  // leak checker would see it otherwise).
  codec_.SetOwnsObjects(1);
  // The flag counts when records are dropped, not when they are read: the record with 5 was read
  // while the codec did not own its records, yet this parse destroys it.
  ASSERT_TRUE(Parse("ZelUserCfg = { login_times = \"6\"; };"));
  CPackageTextCodec copy(codec_);
  EXPECT_EQ(copy.GetManager(), codec_.GetManager());
  int count = -1;
  copy.GetObjects(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(PackageTextCodecTest, UnknownTypesAreNotWritten) {
  static const MdClassDef kUnknown = {"NoSuchType", nullptr, 4, 0, nullptr, nullptr, nullptr, nullptr};
  // Filled beforehand, so that finding it empty shows the failed call cleared it.
  std::vector<char> out = {'x'};
  int record = 0;
  EXPECT_FALSE(codec_.Dump(&kUnknown, &record, "c", 1, 1, &out, 1));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(codec_.DumpObject(&kUnknown, &record, &out, 0));
  EXPECT_FALSE(codec_.DumpArray(&kUnknown, &record, 1, 4, &out, 0));
}

// Every record type of the packages, filled at random, in both forms: written,
// read and written again gives the same text, but for negative times, which
// are written as "1900-01-00 00:00:00" and read back as 0.
TEST_F(PackageTextCodecTest, EveryTypeRoundTrips) {
  for (const MdPackageDef* package :
       {&md_package_accounting_db_def, &md_package_accounting_dto, &md_package_accounting_cfg, &md_package_gui_src,
        &md_package_accounting_dl, &md_package_debug_rpt, &md_package_accounting_rpc}) {
    CMdPackage* registered = zel_test::Manager()->FindPackage(package->name);
    ASSERT_NE(registered, nullptr);
    for (int32_t i = 0; i < package->class_count; ++i) {
      const MdClassDef* def = &package->classes[i];
      CMdClass* type = registered->FindClass(def->name);
      for (int form : {0, 1}) {
        SCOPED_TRACE(std::string(def->name) + " form " + std::to_string(form));
        void* record = def->create();
        // The seed depends only on class index and form, so a failure can be repeated; class 2 in
        // form 1 has seed 63, and the two forms of a class get different records.
        zel_test::RandomRecords(static_cast<uint32_t>(i * 31 + form)).Fill(type, record, 0);
        std::vector<char> bytes;
        ASSERT_TRUE(codec_.DumpObject(def, record, &bytes, form));
        // The text is all that is needed from here on, and what create made must go back through
        // the same type's destroy.
        def->destroy(record);
        std::string first = Text(bytes);
        ASSERT_TRUE(Parse(first)) << first;
        // The C++ type differs from round to round, so the record is taken as untyped memory and
        // only its registered name is checked.
        const void* read = Single<void>(def->name);
        ASSERT_NE(read, nullptr) << first;
        ASSERT_TRUE(codec_.DumpObject(def, read, &bytes, form));
        // Old and new text are both 19 characters long, so replacing keeps all later offsets. The
        // position need not be advanced by hand, as the replaced text no longer matches.
        for (size_t at = 0; (at = first.find("1900-01-00 00:00:00", at)) != std::string::npos;) {
          first.replace(at, 19, "1970-01-01 00:00:00");
        }
        ASSERT_EQ(Text(bytes), first);
      }
    }
  }
}

}  // namespace
