// Splitting a mapped journal into lines and holes, over texts of several
// hundred kilobytes (a long view is looked at a part at a time), checked
// against a plain byte-by-byte reading of the same rules.

#include "metadata/codecs/journal_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/testing/test_support.h"

namespace {

// "L" and a line's text, or "H" and a hole's offset and length, with "c"
// after a hole that cut a line short.
using SplitEvents = std::vector<std::string>;

std::string HoleEvent(uint64_t offset, uint64_t length, bool cuts_line) {
  return "H" + std::to_string(offset) + "," + std::to_string(length) + (cuts_line ? "c" : "");
}

std::string LineEvent(std::string text) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return "L" + text;
}

// The rules of ForEachJournalLine, one byte at a time.
SplitEvents SplitByteByByte(const std::string& file) {
  SplitEvents events;
  std::string line;
  for (size_t i = 0; i < file.size();) {
    if (file[i] == '\0') {
      size_t end = i;
      while (end < file.size() && file[end] == '\0') ++end;
      if (end < file.size()) {  // more text follows: a hole, not the end
        if (!line.empty()) events.push_back(LineEvent(line));
        events.push_back(HoleEvent(i, end - i, !line.empty()));
        line.clear();
      }
      i = end;
      continue;
    }
    if (file[i] == '\n') {
      events.push_back(LineEvent(line));
      line.clear();
    } else {
      line += file[i];
    }
    ++i;
  }
  if (!line.empty()) events.push_back(LineEvent(line));
  return events;
}

// ForEachJournalLine over `file` mapped as views that start at `cuts`.
SplitEvents SplitInViews(std::string& file, const std::vector<size_t>& cuts) {
  std::vector<MapBlock> blocks;
  for (size_t i = 0; i < cuts.size(); ++i) {
    const size_t end = i + 1 < cuts.size() ? cuts[i + 1] : file.size();
    char* begin = file.data() + cuts[i];
    blocks.push_back({cuts[i], begin, file.data() + end, begin, file.data() + end});
  }
  SplitEvents events;
  metadata::ForEachJournalLine(
      blocks, [&events](const char* text, size_t length) { events.push_back("L" + std::string(text, length)); },
      [&events](uint64_t offset, uint64_t length, bool cuts_line) {
        events.push_back(HoleEvent(offset, length, cuts_line));
      });
  return events;
}

// ForEachJournalLineRead of the same views over `file` written to `path`,
// read `chunk` bytes at a time; false when it answered false.
bool SplitReadInViews(std::string& file, const std::vector<size_t>& cuts, const std::string& path, size_t chunk,
                      SplitEvents* events) {
  std::vector<MapBlock> blocks;
  for (size_t i = 0; i < cuts.size(); ++i) {
    const size_t end = i + 1 < cuts.size() ? cuts[i + 1] : file.size();
    char* begin = file.data() + cuts[i];
    blocks.push_back({cuts[i], begin, file.data() + end, begin, file.data() + end});
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool read = metadata::ForEachJournalLineRead(
      fd, blocks, chunk,
      [events](const char* text, size_t length) { events->push_back("L" + std::string(text, length)); },
      [events](uint64_t offset, uint64_t length, bool cuts_line) {
        events->push_back(HoleEvent(offset, length, cuts_line));
      });
  close(fd);
  return read;
}

// Lines of 0 to about 3000 characters ending in CR LF or LF, one of them
// longer than the part of a view looked at at once, about `size` bytes.
std::string JournalText(size_t size) {
  std::string text;
  uint32_t seed = 12345;
  for (int n = 0; text.size() < size; ++n) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = n == 40 ? 150000 : (seed >> 8) % 3000;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('A' + (i + n) % 26);
    text += (seed & 0x10000) != 0 ? "\r\n" : "\n";
  }
  return text;
}

// Where zero runs are written over the text: offset and length.
struct ZeroRun {
  size_t offset;
  size_t length;
};

TEST(JournalLines, LinesAndHolesOfALongTextAreWhatAByteByByteReadingFinds) {
  constexpr size_t kWindow = 0x10000;
  const zel_test::TempDir dir;
  const std::string text = JournalText(5 * kWindow);
  const struct {
    const char* name;
    std::vector<ZeroRun> zeros;
    size_t tail;   // zeros after the text, the writer's unfilled room
    size_t every;  // also a short hole every so many bytes, unless 0
  } cases[] = {
      {"text only", {}, 0, 0},
      {"unfilled end", {}, 70000, 0},
      {"hole at the start", {{0, 3}}, 0, 0},
      {"one zero before a window's end", {{kWindow - 1, 1}}, 0, 0},
      {"hole from a window's start", {{kWindow, 5}}, 100, 0},
      {"hole across a window's end", {{2 * kWindow - 16, 40}}, 0, 0},
      {"hole longer than a window", {{kWindow + 7, kWindow + 100}}, 0, 0},
      {"short holes everywhere", {}, 0, 997},
      {"hole at the text's end before the unfilled end", {{text.size() - 2, 2}}, 9, 0},
  };
  for (const auto& c : cases) {
    std::string file = text;
    std::vector<ZeroRun> zeros = c.zeros;
    for (size_t at = 500; c.every != 0 && at < file.size(); at += c.every) zeros.push_back({at, 1 + at % 3});
    for (const ZeroRun& run : zeros) file.replace(run.offset, run.length, run.length, '\0');
    file.append(c.tail, '\0');
    const SplitEvents expected = SplitByteByByte(file);
    ASSERT_TRUE(zel_test::WriteTextFile(dir / "journal.act", file));
    for (const std::vector<size_t>& cuts : {std::vector<size_t>{0}, std::vector<size_t>{0, 70001, 3 * kWindow + 3}}) {
      // Through the views, then read in chunks of a line's size, of an odd
      // size and of more than the file.
      std::vector<SplitEvents> splits = {SplitInViews(file, cuts), {}, {}, {}};
      ASSERT_TRUE(SplitReadInViews(file, cuts, dir / "journal.act", 1000, &splits[1]));
      ASSERT_TRUE(SplitReadInViews(file, cuts, dir / "journal.act", 4096 + 7, &splits[2]));
      ASSERT_TRUE(SplitReadInViews(file, cuts, dir / "journal.act", size_t{1} << 20, &splits[3]));
      for (size_t way = 0; way < splits.size(); ++way) {
        const SplitEvents& split = splits[way];
        ASSERT_EQ(split.size(), expected.size()) << c.name << ", views " << cuts.size() << ", way " << way;
        for (size_t i = 0; i < split.size(); ++i) {
          ASSERT_EQ(split[i], expected[i]) << c.name << ", views " << cuts.size() << ", way " << way << ", event " << i;
        }
      }
    }
  }
}

// A file cut shorter than its views (another process truncated it) stops
// the reading with the lines before the cut passed, where touching the
// views past the file's end would kill the process.
TEST(JournalLines, AReadThatComesShortStopsTheSplitting) {
  const zel_test::TempDir dir;
  std::string file = JournalText(200000);
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "journal.act", file.substr(0, 150000)));
  SplitEvents events;
  EXPECT_FALSE(SplitReadInViews(file, {0}, dir / "journal.act", 65536, &events));
  const SplitEvents whole = SplitByteByByte(file.substr(0, 131072));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.size(), whole.size() - 1);  // the line across the last whole chunk's end is not passed
  for (size_t i = 0; i < events.size() && i < whole.size(); ++i) ASSERT_EQ(events[i], whole[i]) << i;
}

// Regression: the cut opened the journal by its path with no check, so a
// link in its place cut the file it led to.
TEST(JournalLines, TheCutToTheLastLineNeverGoesThroughALink) {
  zel_test::TempDir dir;
  const std::string text = std::string("line\r\nhalf") + std::string(16, '\0');
  const std::string outside = dir / "outside.act";
  ASSERT_TRUE(zel_test::WriteTextFile(outside, text));
  ASSERT_EQ(symlink(outside.c_str(), (dir / "journal.act").c_str()), 0);
  EXPECT_FALSE(metadata::CutJournalToLastLine((dir / "journal.act").c_str()));
  EXPECT_EQ(zel_test::ReadTextFile(outside), text);
  EXPECT_TRUE(metadata::CutJournalToLastLine(outside.c_str()));
  EXPECT_EQ(zel_test::ReadTextFile(outside), "line\r\n");
}

}  // namespace
