// The change journal: its file form, written by a process that ends without
// closing it, killed in the middle of a line, and damaged lines among good
// ones.

#include "metadata/codecs/vexo_action_segment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "base/codecs/base64.h"
#include "metadata/testing/journal_changes.h"
#include "metadata/testing/package_xml.h"
#include "platform/sys_calls.h"
#include "tools/testing/test_support.h"

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";

// What a replay handed over: each change's operation and its record's XML.
struct Replayed {
  CVexoXML* engine = nullptr;
  bool answer = true;
  std::vector<int> codes;
  std::vector<std::string> texts;
};

bool Collect(int ins_code, const MdClassDef* type, void* record, void* context) {
  auto* replayed = static_cast<Replayed*>(context);
  replayed->codes.push_back(ins_code);
  replayed->texts.push_back(zel_test::SaveText(replayed->engine, type, record, kVexoXmlAttributeForm));
  return replayed->answer;
}

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zel_test::RegisterJournalPackages();
    engine_ = zel_test::NewEngine();
    ASSERT_NE(engine_, nullptr);
  }

  std::string Path(const char* name) const { return dir_ / name; }

  std::string ChangeText(int i) {
    const zel_test::JournalChange change = zel_test::MakeJournalChange(i);
    return zel_test::SaveText(engine_.get(), change.type, change.record(), kVexoXmlAttributeForm);
  }

  // Appends changes [first, last) through a journal that is then closed.
  void Append(const std::string& path, int first, int last) {
    CVexoActionSegment journal(zel_test::TestRoot(), path.c_str());
    for (int i = first; i < last; ++i) {
      const zel_test::JournalChange change = zel_test::MakeJournalChange(i);
      ASSERT_TRUE(journal.Append(change.ins_code, change.type, change.record())) << i;
    }
  }

  // The journal lines of changes [first, last), CR LF ended.
  std::string Lines(int first, int last) {
    const std::string path = Path("lines.act");
    std::remove(path.c_str());
    Append(path, first, last);
    return zel_test::ReadTextFile(path);
  }

  Replayed Replay(const std::string& path, bool* ok, int* skipped, bool answer = true) {
    Replayed replayed;
    replayed.engine = engine_.get();
    replayed.answer = answer;
    CVexoActionSegment journal(zel_test::TestRoot(), path.c_str());
    *ok = journal.Replay(Collect, &replayed);
    *skipped = journal.SkippedLines();
    return replayed;
  }

  // Expects the replay of `path` to hand over changes [first, last) in order.
  void ExpectReplays(const std::string& path, int first, int last, int skipped_lines) {
    bool ok = false;
    int skipped = -1;
    const Replayed replayed = Replay(path, &ok, &skipped);
    EXPECT_TRUE(ok);
    EXPECT_EQ(skipped, skipped_lines);
    ASSERT_EQ(replayed.texts.size(), static_cast<size_t>(last - first));
    for (int i = first; i < last; ++i) {
      ASSERT_EQ(replayed.codes[i - first], i % 3) << i;
      ASSERT_EQ(replayed.texts[i - first], ChangeText(i)) << i;
    }
  }

  zel_test::TempDir dir_;
  zel_test::EnginePtr engine_;
};

uint64_t FileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

// The CR LF ended lines of `text`; empty when anything else is left.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) return {};
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Base64(const std::string& text) { return CBase64().Base64EncodeToString(text.data(), text.size()); }

std::string Decode(const std::string& line) {
  std::vector<uint8_t> bytes;
  if (!CBase64().Base64Decode(line.data(), line.size(), bytes)) return std::string();
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(JournalTest, AProcessEndingWithoutClosingLeavesAZeroTailThatTrimAndReplayHandle) {
  const int kCount = 100000;
  const std::string path = Path("bills.act");
  std::string output;
  ASSERT_EQ(zel_test::RunProgram({JOURNAL_PROBE, "append", path, std::to_string(kCount)}, dir_.path(), &output), 0)
      << output;
  const uint64_t size = FileSize(path);
  ASSERT_GE(size, 524288u);
  EXPECT_EQ(size % 2097152, 0u) << size;  // grown to whole 2 MiB windows
  const std::string written = zel_test::ReadTextFile(path);
  const size_t text_end = written.find('\0');
  ASSERT_NE(text_end, std::string::npos);
  EXPECT_EQ(written.find_first_not_of('\0', text_end), std::string::npos);

  CVexoActionSegment trimmer(zel_test::TestRoot(), path.c_str());
  EXPECT_TRUE(trimmer.TrimFile());
  const std::string text = zel_test::ReadTextFile(path);
  EXPECT_EQ(text, written.substr(0, text_end));
  EXPECT_EQ(text.find('\0'), std::string::npos);
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

  size_t lines = 0;
  for (size_t start = 0; start < text.size(); ++lines) {
    const size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string decoded = Decode(text.substr(start, end - start));
    const size_t element = decoded.find_first_not_of("\r\n", sizeof(kDeclaration) - 1);
    ASSERT_TRUE(decoded.starts_with(kDeclaration) && element != std::string::npos &&
                decoded.compare(element, 14, "<DatActionIns ") == 0)
        << lines << ": " << decoded.substr(0, 80);
    start = end + 2;
  }
  EXPECT_EQ(lines, static_cast<size_t>(kCount));
  ExpectReplays(path, 0, kCount, 0);
}

TEST_F(JournalTest, AJournalKilledInTheMiddleOfALineLosesOnlyThatLine) {
  const std::string path = Path("killed.act");
  std::string output;
  EXPECT_EQ(zel_test::RunProgram({JOURNAL_PROBE, "kill", path, "10"}, dir_.path(), &output), 128 + SIGKILL) << output;
  Append(path, 10, 15);
  const std::vector<std::string> lines = SplitCrLf(zel_test::ReadTextFile(path));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_TRUE(lines[0].starts_with(lines[10]) && lines[10].size() < lines[0].size()) << lines[10];
  ExpectReplays(path, 0, 15, 1);
}

// The system calls of a full disk: a file cannot grow.
const platform::SysCalls& NoSpace() {
  static platform::SysCalls calls = [] {
    platform::SysCalls t = platform::RealSysCalls();
    t.fallocate = [](int, off_t, off_t) { return ENOSPC; };
    return t;
  }();
  return calls;
}

// Regression: a line refused by a full disk stayed in the journal part-way
// and read as a lost change at every later replay.
TEST_F(JournalTest, ALineRefusedPartWayIsCutBackToTheLastWholeLine) {
  const std::string path = Path("full.act");
  const std::string first = Lines(0, 2);
  // Room for only the start of the next line.
  ASSERT_TRUE(zel_test::WriteTextFile(path, first + std::string(16, '\0')));
  {
    CVexoActionSegment journal(zel_test::TestRoot(), path.c_str());
    const zel_test::JournalChange change = zel_test::MakeJournalChange(2);
    platform::SetSysCalls(&NoSpace());
    const bool appended = journal.Append(change.ins_code, change.type, change.record());
    platform::SetSysCalls(nullptr);
    EXPECT_FALSE(appended);
    EXPECT_EQ(zel_test::ReadTextFile(path), first);
    // Space again: the journal goes on after its last whole line.
    ASSERT_TRUE(journal.Append(change.ins_code, change.type, change.record()));
  }
  ExpectReplays(path, 0, 3, 0);
}

TEST_F(JournalTest, AppendsContinueAfterTheLastLineOfAFileWithAZeroTail) {
  const std::string path = Path("tail.act");
  const std::string first = Lines(0, 2);
  ASSERT_TRUE(zel_test::WriteTextFile(path, first + std::string(70000, '\0')));
  {
    CVexoActionSegment journal(zel_test::TestRoot(), path.c_str());
    const zel_test::JournalChange change = zel_test::MakeJournalChange(2);
    ASSERT_TRUE(journal.Append(change.ins_code, change.type, change.record()));
    EXPECT_EQ(FileSize(path), first.size() + 70000);  // still mapped with its tail
  }
  const std::string text = zel_test::ReadTextFile(path);
  EXPECT_TRUE(text.starts_with(first));
  EXPECT_EQ(SplitCrLf(text).size(), 3u);
  ExpectReplays(path, 0, 3, 0);
}

TEST_F(JournalTest, ANewJournalMeasuresItsInitialSizeUntilClosed) {
  const std::string path = Path("new.act");
  {
    CVexoActionSegment journal(zel_test::TestRoot(), path.c_str());
    const zel_test::JournalChange change = zel_test::MakeJournalChange(0);
    ASSERT_TRUE(journal.Append(change.ins_code, change.type, change.record()));
    EXPECT_EQ(FileSize(path), 524288u);
  }
  EXPECT_EQ(SplitCrLf(zel_test::ReadTextFile(path)).size(), 1u);
  ExpectReplays(path, 0, 1, 0);
}

TEST_F(JournalTest, DamagedLinesAreSkippedAndCountedAndTheRestReplayed) {
  const std::string line0 = Lines(0, 1);
  const std::string line1 = Lines(1, 2);
  const std::string lf0 = line0.substr(0, line0.size() - 2) + "\n";
  const std::string lf1 = line1.substr(0, line1.size() - 2) + "\n";
  const std::string bill_alone = Base64(ChangeText(0)) + "\r\n";
  struct Case {
    const char* name;
    std::string text;
    bool answer;
    int replayed;  // changes 0 .. replayed-1
    int skipped;
  };
  const Case cases[] = {
      {"zero bytes only", std::string(4096, '\0'), true, 0, 0},
      {"LF-only lines", lf0 + lf1, true, 2, 0},
      {"empty and non-Base64 lines between good ones", line0 + "\r\n" + "not Base64 at all!\r\n" + line1, true, 2, 2},
      {"XML of another type", line0 + bill_alone + line1, true, 2, 1},
      {"Base64 of no XML", line0 + Base64("plain words") + "\r\n" + line1, true, 2, 1},
      {"a line cut short", line0 + line1.substr(0, 40) + "\r\n" + line1, true, 2, 1},
      // Decoding stops at the first '!': nothing of the line before may fill the rest.
      {"a copy of the line before damaged at its start", line0 + "!!!!!!!!" + line0.substr(8) + line1, true, 2, 1},
      {"a callback answering false", line0 + line1, false, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("case.act");
    ASSERT_TRUE(zel_test::WriteTextFile(path, c.text));
    bool ok = false;
    int skipped = -1;
    const Replayed replayed = Replay(path, &ok, &skipped, c.answer);
    EXPECT_TRUE(ok);
    EXPECT_EQ(skipped, c.skipped);
    ASSERT_EQ(replayed.texts.size(), static_cast<size_t>(c.replayed));
    for (int i = 0; i < c.replayed; ++i) EXPECT_EQ(replayed.texts[i], ChangeText(i)) << i;
  }
}

// A kill in the middle of an append (the line's end copied in before its
// start) once read as two lost changes, and a 300-byte hole inside a line
// as three: each damaged stretch was counted instead of the changes.
TEST_F(JournalTest, LostChangesCountTheChangesADamageHitNotItsStretches) {
  const std::string text = Lines(0, 6);
  const std::vector<std::string> lines = SplitCrLf(text);
  ASSERT_EQ(lines.size(), 6u);
  std::vector<size_t> starts;  // where each line starts, and the text's end
  for (size_t at = 0, i = 0; i <= lines.size(); at += i < lines.size() ? lines[i].size() + 2 : 0, ++i) {
    starts.push_back(at);
  }
  for (const std::string& line : lines) ASSERT_GT(line.size(), 400u);
  const auto zeros = [](std::string file, size_t from, size_t to) {
    return file.replace(from, to - from, to - from, '\0');
  };
  const auto garbled = [](std::string file, size_t at) { return file.replace(at, 8, "!!!!!!!!"); };
  const std::string room(4096, '\0');  // the writer's unfilled room after the text
  const struct {
    const char* name;
    std::string file;
    int lost;
  } cases[] = {
      {"a kill mid-append, the line's start copied in", text.substr(0, starts[5] + 100) + room, 1},
      {"a kill mid-append, the line's end copied in", zeros(text, starts[5], text.size() - 40) + room, 1},
      {"a 300-byte hole inside a line", zeros(text, starts[2] + 100, starts[2] + 400), 1},
      {"two holes inside one line",
       zeros(zeros(text, starts[2] + 50, starts[2] + 80), starts[2] + 200, starts[2] + 260), 1},
      {"a hole over two whole lines", zeros(text, starts[2], starts[4]), 1},
      {"two damaged lines side by side", garbled(garbled(text, starts[1]), starts[2]), 2},
      {"a damaged line, then a hole over the next", zeros(garbled(text, starts[1]), starts[2], starts[3]), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("lost.act");
    ASSERT_TRUE(zel_test::WriteTextFile(path, c.file));
    Replayed replayed;
    replayed.engine = engine_.get();
    CVexoActionSegment journal(zel_test::TestRoot(), path.c_str());
    ::testing::internal::CaptureStdout();  // the error log echoes its lines there
    EXPECT_TRUE(journal.Replay(Collect, &replayed));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(journal.LostChanges(), c.lost);
  }
}

TEST_F(JournalTest, MissingAndEmptyFilesAreRefusedAndUntouched) {
  const std::string path = Path("empty.act");
  bool ok = true;
  int skipped = -1;
  Replay(path, &ok, &skipped);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(CVexoActionSegment(zel_test::TestRoot(), path.c_str()).TrimFile());
  ASSERT_TRUE(zel_test::WriteTextFile(path, ""));
  Replay(path, &ok, &skipped);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(CVexoActionSegment(zel_test::TestRoot(), path.c_str()).TrimFile());
  EXPECT_EQ(FileSize(path), 0u);
}

// Trim once cut at the first zero byte, throwing away every line after a
// hole unread.
TEST_F(JournalTest, TrimCutsOnlyTheZerosAtTheEndAndLeavesATextOnlyFileAlone) {
  const std::string path = Path("trim.act");
  const std::string lines = Lines(0, 2);
  const std::string holed = lines + std::string(3, '\0') + "x";
  for (const auto& [text, trimmed] : {std::pair{lines, lines}, std::pair{holed + std::string(5, '\0'), holed}}) {
    ASSERT_TRUE(zel_test::WriteTextFile(path, text));
    EXPECT_TRUE(CVexoActionSegment(zel_test::TestRoot(), path.c_str()).TrimFile());
    EXPECT_EQ(zel_test::ReadTextFile(path), trimmed);
  }
}

// A hole of zeros once ended the replay: the lines after it were neither
// replayed nor counted, a trim cut them away, and new appends landed behind
// the hole where no replay ever read them.
TEST_F(JournalTest, AZeroHoleInTheMiddleIsSkippedOnceAndEveryLineOutsideItReplays) {
  const std::string path = Path("hole.act");
  const int kLines = 60;
  const std::string text = Lines(0, kLines);
  const std::vector<std::string> lines = SplitCrLf(text);
  ASSERT_EQ(lines.size(), static_cast<size_t>(kLines));
  ASSERT_GT(text.size(), 3 * 4096u);
  // A 4 KiB hole at a 4 KiB boundary in the middle, with each end inside a line.
  size_t hole = text.size() / 2 / 4096 * 4096;
  const auto inside_a_line = [&](size_t at) { return text[at - 1] != '\n' && text[at] != '\r' && text[at] != '\n'; };
  ASSERT_TRUE(inside_a_line(hole) && inside_a_line(hole + 4096));
  std::string holed = text;
  holed.replace(hole, 4096, 4096, '\0');
  ASSERT_TRUE(zel_test::WriteTextFile(path, holed));

  std::vector<int> outside;  // the changes whose lines lie wholly outside the hole
  for (size_t start = 0, i = 0; i < lines.size(); start += lines[i].size() + 2, ++i) {
    if (start + lines[i].size() + 2 <= hole || start >= hole + 4096) outside.push_back(static_cast<int>(i));
  }
  const auto expect_replay = [&](const std::vector<int>& changes) {
    Replayed replayed;
    replayed.engine = engine_.get();
    CVexoActionSegment journal(zel_test::TestRoot(), path.c_str());
    ::testing::internal::CaptureStdout();  // the error log echoes its lines there
    EXPECT_TRUE(journal.Replay(Collect, &replayed));
    const std::string logged = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(journal.SkippedHoles(), 1);
    EXPECT_EQ(journal.SkippedLines(), 2);  // the two lines the hole cuts into
    EXPECT_NE(logged.find("4096 zero bytes at offset " + std::to_string(hole)), std::string::npos) << logged;
    ASSERT_EQ(replayed.texts.size(), changes.size());
    for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(replayed.texts[i], ChangeText(changes[i])) << changes[i];
  };
  expect_replay(outside);

  EXPECT_TRUE(CVexoActionSegment(zel_test::TestRoot(), path.c_str()).TrimFile());
  EXPECT_EQ(zel_test::ReadTextFile(path), holed);
  Append(path, kLines, kLines + 3);
  for (int i = kLines; i < kLines + 3; ++i) outside.push_back(i);
  expect_replay(outside);
}

// A line cut at a whole Base64 group decodes, and the XML engine read the
// start of a record from some such cuts as a change.
TEST_F(JournalTest, ALineCutShortIsSkippedWhereverItCutsIntoTheRecord) {
  const std::string path = Path("cut.act");
  const std::string line = SplitCrLf(Lines(0, 1))[0];
  const size_t record_end = Decode(line).rfind("/>") + 2;  // only line-end bytes follow
  for (size_t cut = 4; Decode(line.substr(0, cut)).size() < record_end; cut += 4) {
    SCOPED_TRACE(cut);
    ASSERT_TRUE(zel_test::WriteTextFile(path, line.substr(0, cut) + "\r\n"));
    bool ok = false;
    int skipped = -1;
    EXPECT_TRUE(Replay(path, &ok, &skipped).texts.empty());
    EXPECT_EQ(skipped, 1);
  }
}

// A line that does not end as the writer ends its lines (the record's end,
// then CR LF, both inside the Base64 text) is damaged however little of it
// is missing, in the form the journal's own reader takes and in the forms
// only the XML engine reads alike.
TEST_F(JournalTest, ALineNotEndingAsWrittenIsSkippedAndCounted) {
  const std::vector<std::string> lines = SplitCrLf(Lines(0, 6));
  ASSERT_EQ(lines.size(), 6u);
  const auto cut = [](const std::string& line, size_t count) { return line.substr(0, line.size() - count); };
  for (const bool engine_form : {false, true}) {
    // Lines 1 to 4 in turn between their neighbours, so the Base64 padding
    // falls differently at the end of each.
    for (size_t at = 1; at + 1 < lines.size(); ++at) {
      std::string text = Decode(lines[at]);
      ASSERT_TRUE(text.ends_with("/>\r\n")) << text;
      if (engine_form) text.replace(text.find("ins_code = "), 11, "ins_code  = ");  // not the fixed form
      const std::string line = Base64(text);
      const struct {
        const char* what;
        std::string line;
        bool replayed;
      } cases[] = {
          {"whole", line, true},
          // Regression: with the last Base64 group gone only line-end bytes
          // were missing, and the rest was taken as a change.
          {"cut 4 characters before its end", cut(line, 4), false},
          {"cut 1 character before its end", cut(line, 1), false},
          {"cut 2 characters before its end", cut(line, 2), false},
          {"cut 3 characters before its end", cut(line, 3), false},
          {"cut 8 characters before its end", cut(line, 8), false},
          {"without its CR LF", Base64(text.substr(0, text.size() - 2)), false},
          {"without its LF", Base64(text.substr(0, text.size() - 1)), false},
          {"a blank after its CR LF", Base64(text + " "), false},
          {"a zero byte after its CR LF", Base64(text + std::string(1, '\0')), false},
      };
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (engine_form ? " (engine form)" : "") + ", line " + std::to_string(at));
        const std::string path = Path("ends.act");
        ASSERT_TRUE(zel_test::WriteTextFile(path, lines[at - 1] + "\r\n" + c.line + "\r\n" + lines[at + 1] + "\r\n"));
        bool ok = false;
        int skipped = -1;
        const Replayed replayed = Replay(path, &ok, &skipped);
        EXPECT_TRUE(ok);
        EXPECT_EQ(skipped, c.replayed ? 0 : 1);
        std::vector<std::string> want = {ChangeText(static_cast<int>(at) - 1)};
        if (c.replayed) want.push_back(ChangeText(static_cast<int>(at)));
        want.push_back(ChangeText(static_cast<int>(at) + 1));
        EXPECT_EQ(replayed.texts, want);
      }
    }
  }
}

TEST_F(JournalTest, TheErrorLogNamesTheFirst100SkippedLinesThenCountsTheRest) {
  const std::string path = Path("bad.act");
  std::string text;
  for (int i = 0; i < 150; ++i) text += "not Base64 at all!\r\n";
  ASSERT_TRUE(zel_test::WriteTextFile(path, text));
  bool ok = false;
  int skipped = -1;
  ::testing::internal::CaptureStdout();
  Replay(path, &ok, &skipped);
  const std::string logged = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(skipped, 150);
  size_t named = 0;
  for (size_t at = logged.find(" skipped: "); at != std::string::npos; at = logged.find(" skipped: ", at + 1)) ++named;
  EXPECT_EQ(named, 100u);
  EXPECT_NE(logged.find("line 100 skipped"), std::string::npos);
  EXPECT_EQ(logged.find("line 101 skipped"), std::string::npos);
  EXPECT_NE(logged.find("50 more lines or holes skipped"), std::string::npos) << logged.substr(0, 300);
}

}  // namespace
