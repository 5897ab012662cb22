// The journal's own line reader against the XML engine: on every line it
// takes, the same change as the engine reads; every other line is left to
// the engine.

#include "metadata/codecs/journal_fixed_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "md/__dat_act_segment.h"
#include "md/accounting_db_def.h"
#include "metadata/testing/journal_changes.h"
#include "metadata/testing/package_xml.h"

namespace {

class JournalFixedLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zel_test::RegisterJournalPackages();
    engine_ = zel_test::NewEngine();
    operands_ = zel_test::NewEngine();
    ASSERT_NE(engine_, nullptr);
    ASSERT_NE(operands_, nullptr);
  }

  // A decoded journal line, as the journal writes one, of `record`.
  std::string Line(int ins_code, const MdClassDef* type, const void* record) {
    DatActionIns action;
    action.t_action = 1300000000;
    action.ins_code = ins_code;
    action.operand = zel_test::SaveText(engine_.get(), type, record, kVexoXmlAttributeForm);
    return zel_test::SaveText(engine_.get(), MdClassOf<DatActionIns>(), &action, kVexoXmlAttributeForm);
  }

  // "<code> <record's XML>" of the change the engine reads from `line`; empty
  // when it reads none.
  std::string ByEngine(std::string line) {
    auto* action = static_cast<DatActionIns*>(zel_test::LoadText(engine_.get(), line));
    if (action == nullptr) return "";
    void* record = zel_test::LoadText(operands_.get(), action->operand);
    if (record == nullptr) return "";
    return std::to_string(action->ins_code) + " " +
           zel_test::SaveText(engine_.get(), operands_->GetResult()->class_def, record, kVexoXmlAttributeForm);
  }
  // The same through the fixed-form reader; empty when it leaves the line.
  std::string ByReader(const std::string& line) {
    int code = 0;
    const MdClassDef* type = nullptr;
    void* record = nullptr;
    if (!reader_.Read(line, &code, &type, &record)) return "";
    return std::to_string(code) + " " + zel_test::SaveText(engine_.get(), type, record, kVexoXmlAttributeForm);
  }

  zel_test::EnginePtr engine_;
  zel_test::EnginePtr operands_;
  CJournalFixedLineReader reader_{zel_test::Manager()};
};

TEST_F(JournalFixedLineTest, TakesEveryBillAndDeletionLineAsTheEngineReadsIt) {
  for (int i = 0; i < 60; ++i) {
    const zel_test::JournalChange change = zel_test::MakeJournalChange(i);
    const std::string line = Line(change.ins_code, change.type, change.record());
    const std::string by_reader = ByReader(line);
    ASSERT_NE(by_reader, "") << line;
    EXPECT_EQ(by_reader, ByEngine(line)) << line;
  }
}

TEST_F(JournalFixedLineTest, TakesADeletionOfNoIdOrOneIdAsTheEngineReadsIt) {
  for (const std::vector<int32_t>& ids : {std::vector<int32_t>{}, std::vector<int32_t>{-7}}) {
    DelEntity deleted;
    deleted.et_type = 3;
    deleted.vec_id = ids;
    const std::string line = Line(2, MdClassOf<DelEntity>(), &deleted);
    ASSERT_NE(ByReader(line), "") << line;
    EXPECT_EQ(ByReader(line), ByEngine(line)) << line;
  }
}

// The reader copies plain bytes sixteen at a time: escaped characters and a
// GBK character at every place of a copied block still read as the engine
// reads them.
TEST_F(JournalFixedLineTest, ReadsEscapesAtEveryPlaceOfACopiedBlockAsTheEngineDoes) {
  for (size_t plain = 0; plain <= 24; ++plain) {
    TB_BillRecord bill{};
    bill.id = 7;
    bill.money = 12.5;
    const std::string comment = std::string(plain, 'a') + "<&\"\xbc\xc7z";
    std::memcpy(bill.comment, comment.data(), comment.size());
    const std::string line = Line(0, MdClassOf<TB_BillRecord>(), &bill);
    const std::string by_reader = ByReader(line);
    ASSERT_NE(by_reader, "") << line;
    EXPECT_EQ(by_reader, ByEngine(line)) << line;
    EXPECT_NE(by_reader.find(comment.substr(0, plain) + "&lt;&amp;&quot;\xbc\xc7z"), std::string::npos) << by_reader;
  }
}

// A bill whose texts need no unescaping is read where it stands in the
// line; one with a tab or line break is left to the engine, which reads
// each as a blank.
TEST_F(JournalFixedLineTest, ReadsAnOperandThatNeedsNoUnescapingAsTheEngineDoes) {
  const struct {
    const char* comment;
    bool taken;
  } cases[] = {
      {"", true},      {"plain words", true}, {"\xbc\xc7", true}, {"a\xbc\xc7", true},
      {"a\tb", false}, {"a\r\nb", false},     {"a\nb", false},
  };
  for (const auto& c : cases) {
    TB_BillRecord bill{};
    bill.id = 1000001;
    bill.money = -2.75;
    bill.t_time = 1600000000;
    std::strncpy(bill.comment, c.comment, sizeof(bill.comment) - 1);
    const std::string line = Line(0, MdClassOf<TB_BillRecord>(), &bill);
    const std::string by_reader = ByReader(line);
    EXPECT_EQ(!by_reader.empty(), c.taken) << c.comment;
    if (c.taken) {
      EXPECT_EQ(by_reader, ByEngine(line)) << line;
    }
  }
}

// Random records of every type of the bill package, texts with escapes,
// line breaks, control bytes and GBK among them: whatever the reader takes,
// it reads as the engine does.
TEST_F(JournalFixedLineTest, ReadsWhatItTakesAsTheEngineDoes) {
  CMdPackage* package = zel_test::Manager()->FindPackage(md_package_accounting_db_def.name);
  ASSERT_NE(package, nullptr);
  int taken = 0;
  for (int32_t i = 0; i < md_package_accounting_db_def.class_count; ++i) {
    const MdClassDef* def = &md_package_accounting_db_def.classes[i];
    CMdClass* type = package->FindClass(def->name);
    ASSERT_NE(type, nullptr);
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      void* record = def->create();
      zel_test::RandomRecords(seed * 131 + static_cast<uint32_t>(i)).Fill(type, record, 0);
      const std::string line = Line(static_cast<int>(seed % 3), def, record);
      def->destroy(record);
      const std::string by_reader = ByReader(line);
      if (by_reader.empty()) continue;
      ++taken;
      EXPECT_EQ(by_reader, ByEngine(line)) << def->name << " " << seed;
    }
  }
  EXPECT_GT(taken, 20);
}

TEST_F(JournalFixedLineTest, LeavesEveryOtherFormToTheEngine) {
  const zel_test::JournalChange change = zel_test::MakeJournalChange(4);
  const std::string line = Line(change.ins_code, change.type, change.record());
  ASSERT_NE(ByReader(line), "");
  const auto replaced = [&line](const std::string& from, const std::string& to) {
    std::string changed = line;
    const size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? line : changed.replace(at, from.size(), to);
  };
  const std::string two_blanks = replaced("ins_code = ", "ins_code  = ");
  const std::string with_elements = replaced(" /&gt;\r\n\" />", "&gt;&lt;/TB_BillRecord&gt;\r\n\" />");
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"two blanks", two_blanks},
      {"another declaration", replaced("encoding=\"GB2312\"", "encoding=\"GBK\"")},
      {"a signed code", replaced("ins_code = \"1\"", "ins_code = \"+1\"")},
      {"fields out of order", replaced("id = &quot;4&quot; day_idx", "day_idx = &quot;4&quot; id")},
      {"an unknown type", replaced("TB_BillRecord", "TB_Unknown")},
      {"a tab in a value", replaced("&amp;lt;4&amp;gt;", "&amp;lt;4\t&amp;gt;")},
      {"a character reference", replaced("&amp;amp;", "&amp;#38;")},
      // Found by the journal fuzzer: the engine refuses a raw '>' in a value.
      {"a '>' in a value", replaced("t_action = \"", "t_action = \">")},
      {"a raw apostrophe in a value", replaced("&amp;amp;", "'amp;amp;")},
      {"half a GBK character", replaced("\xbc\xc7 ", "\xbc ")},
      {"text after the root", line + "x"},
      {"a root with elements", with_elements},
      {"a line cut short", line.substr(0, line.size() / 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(ByReader(c.line), "") << c.what << ": " << c.line;
  // The engine still reads the forms that are only written differently.
  EXPECT_EQ(ByEngine(two_blanks), ByEngine(line));
  EXPECT_EQ(ByEngine(with_elements), ByEngine(line));
}

// A deletion's ids are child elements: any shape of them the writer does
// not write is the engine's, and whatever the engine makes of it stays so.
TEST_F(JournalFixedLineTest, LeavesEveryOtherShapeOfADeletionsIdsToTheEngine) {
  const zel_test::JournalChange change = zel_test::MakeJournalChange(2);
  const std::string line = Line(change.ins_code, change.type, change.record());
  ASSERT_NE(ByReader(line), "");
  const auto replaced = [&line](const std::string& from, const std::string& to) {
    std::string changed = line;
    const size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? line : changed.replace(at, from.size(), to);
  };
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"no tab", replaced("\t&lt;vec_id&gt;2&lt;", "&lt;vec_id&gt;2&lt;")},
      {"two tabs", replaced("\t&lt;vec_id&gt;2&lt;", "\t\t&lt;vec_id&gt;2&lt;")},
      {"a blank in the text", replaced("&gt;2&lt;", "&gt; 2&lt;")},
      {"a blank after the text", replaced("&gt;2&lt;", "&gt;2 &lt;")},
      {"an empty text", replaced("&gt;2&lt;", "&gt;&lt;")},
      {"a line break in the text", replaced("&gt;2&lt;", "&gt;2\r\n&lt;")},
      {"an attribute on an id", replaced("&lt;vec_id&gt;2", "&lt;vec_id a = &quot;1&quot;&gt;2")},
      {"an unknown child", replaced("&lt;vec_id&gt;2&lt;/vec_id&gt;", "&lt;other&gt;2&lt;/other&gt;")},
      {"another closing name",
       replaced("&lt;/vec_id&gt;\r\n\t&lt;vec_id&gt;3", "&lt;/vec_ix&gt;\r\n\t&lt;vec_id&gt;3")},
      {"a nested element", replaced("&gt;2&lt;/vec_id", "&gt;&lt;b&gt;2&lt;/b&gt;&lt;/vec_id")},
      {"a comment among the ids", replaced("\t&lt;vec_id&gt;3", "&lt;!-- x --&gt;\r\n\t&lt;vec_id&gt;3")},
      {"another root closing", replaced("&lt;/DelEntity&gt;", "&lt;/DelEntit&gt;")},
      {"text after the root", replaced("&lt;/DelEntity&gt;\r\n", "&lt;/DelEntity&gt;\r\nx")},
      {"the root left open", replaced("&lt;/DelEntity&gt;\r\n", "")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ByReader(c.line), "") << c.what << ": " << c.line;
    // Whatever it leaves, the replay reads through the engine: the reader
    // must not have left a record behind that a later line could see.
    EXPECT_NE(ByReader(line), "") << c.what;
  }
}

}  // namespace
