// The scanners of GBK text: path separators, path pieces, the splitters, the
// literal classifier and line reading. A separator is a '\' or '/' that
// starts a character (a lead byte 0x81-0xFE takes the next byte with it), so
// a trail byte 0x5C is never cut at; the pieces of a cut put together give
// the text back.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/files/file_lines.h"
#include "base/files/file_path.h"
#include "base/files/file_sys_util.h"
#include "base/files/path_parts.h"
#include "base/text/delimiter_split.h"
#include "base/text/literal_classifier.h"
#include "base/text/text_split.h"
#include "fuzz/fuzz_check.h"
#include "platform/gbk.h"
#include "platform/path_normalize.h"

namespace {

using zel_fuzz::Check;

// It tests the byte alone, so a trail byte 0x5C passes as well; Separators pairs it with
// CharacterStarts to rule those out.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Whether each byte of `text` (no NUL in it) starts a character.
std::vector<bool> CharacterStarts(const std::string& text) {
  std::vector<bool> starts(text.size(), false);
  for (size_t i = 0; i < text.size();) {
    starts[i] = true;
    // A lead byte in the last position has nothing to take with it and counts as a character of
    // one byte. For 0x81 0x5C 0x5C the starts are 0 and 2, so the 0x5C at 1 belongs to the pair
    // and only the one at 2 can be a separator.
    const bool pair = platform::IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
    i += pair ? 2 : 1;
  }
  return starts;
}

// Positions of the separators of `text`.
std::vector<size_t> Separators(const std::string& text) {
  const std::vector<bool> starts = CharacterStarts(text);
  std::vector<size_t> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (starts[i] && IsSeparator(text[i])) found.push_back(i);
  }
  return found;
}

// `path` must hold no NUL, since several of the calls below see it as a C string. Each expected
// answer is derived from the one list of positions that Separators gives.
void CheckPaths(const std::string& path) {
  const std::vector<size_t> separators = Separators(path);

  std::string expected = path;
  // A separator is one byte and so is its replacement, so the positions found in `path` hold in
  // `expected` too.
  for (size_t at : separators) expected[at] = '/';
  Check(platform::NormalizePath(path) == expected, "normalising turns exactly the separators into '/'");
  std::vector<char> in_place(path.begin(), path.end());
  // The in-place form gets only a pointer, so the zero added here is what tells it where the text
  // ends.
  in_place.push_back('\0');
  platform::NormalizeSlashesInPlace(in_place.data());
  Check(expected == in_place.data(), "normalising in place does what the copying form does");

  const char* first = CFilePath::FindSeparator(path.c_str());
  Check(separators.empty() ? first == nullptr : first == path.c_str() + separators.front(),
        "FindSeparator finds the first separator");
  const size_t last = separators.empty() ? std::string::npos : separators.back();
  Check(base::LastSeparatorOf(path) == last, "LastSeparatorOf finds the last separator");
  // The separator is put back as the byte it was, '\' or '/', so neither the folder nor the file
  // name may keep it: "a/b/c" is "a/b", '/' and "c".
  if (last != std::string::npos) {
    Check(base::FolderOfPath(path) + path[last] + base::FileNameOfPath(path) == path,
          "folder, separator and file name make the path");
  }
  const std::string extension = base::ExtensionOfPath(path);
  // The strict comparison leaves at least one byte for the dot, which the extension must not
  // include: "a.txt" has 5 bytes and "txt" has 3.
  if (!extension.empty()) Check(path.size() > extension.size(), "an extension follows a dot");

  std::vector<std::string> parts;
  const int count = base::SplitPathParts(path, parts);
  // The returned count is that of the separators, not of the parts: "a/b" answers 1 with two
  // parts, and an empty path answers 0 with one empty part.
  Check(count == static_cast<int>(separators.size()) && parts.size() == separators.size() + 1,
        "one more path part than separators");
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) {
    // Separator i - 1 stands between parts i - 1 and i. The index stays in range because the check
    // above ends the process when the sizes differ.
    if (i > 0) joined += path[separators[i - 1]];
    joined += parts[i];
  }
  Check(joined == path, "the path parts and their separators make the path");

  CFileSysUtil files;
  // The results are not compared; these calls only have to return. The cut at half the bytes can
  // fall inside a two-byte character, so the second half may start with a trail byte.
  files.CombinePath(path.substr(0, path.size() / 2), path.substr(path.size() / 2));
  CFileSysUtil::MatchWildcard(path.c_str(), path.c_str() + path.size() / 2);
}

void CheckSplitters(const char* bytes, size_t length) {
  std::vector<base::TextRange> ranges;
  base::SplitIdentifiers(bytes, length, ranges);
  for (const base::TextRange& range : ranges) {
    // `begin < end` also forbids empty runs, as the same test does for lines below: two line feeds
    // in a row must give no range between them.
    Check(bytes <= range.begin && range.begin < range.end && range.end <= bytes + length, "runs lie in the text");
  }
  base::SplitLines(bytes, length, ranges);
  for (const base::TextRange& range : ranges) {
    Check(bytes <= range.begin && range.begin < range.end && range.end <= bytes + length, "lines lie in the text");
    Check(std::memchr(range.begin, '\n', static_cast<size_t>(range.end - range.begin)) == nullptr,
          "no line holds a line feed");
  }

  // The first byte says how long the delimiter is that starts the text.
  if (length < 2) return;
  // The length is 1 to 3. A first byte of 5 gives 5 % 3 = 2 and so 3 bytes; the input then needs
  // at least 4 bytes, and with exactly 4 the text to split is empty.
  const size_t delimiter_length = 1 + static_cast<unsigned char>(bytes[0]) % 3;
  if (length < 1 + delimiter_length) return;
  const std::vector<char> delimiter(bytes + 1, bytes + 1 + delimiter_length);
  const char* text = bytes + 1 + delimiter_length;
  const int64_t text_length = static_cast<int64_t>(length - 1 - delimiter_length);
  std::vector<std::vector<char>> parts;
  if (base::SplitBytes(text, text_length, delimiter, parts)) {
    std::vector<char> joined;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) joined.insert(joined.end(), delimiter.begin(), delimiter.end());
      joined.insert(joined.end(), parts[i].begin(), parts[i].end());
    }
    Check(joined == std::vector<char>(text, text + text_length), "the parts and the delimiter make the text");
  }
  // The second delimiter is the first byte of the first one, so wherever the longer matches the
  // shorter does too. The two splitters below meet that overlap; their parts are not compared.
  const std::vector<std::vector<char>> two = {delimiter, std::vector<char>(1, delimiter[0])};
  base::SplitBytesCycling(text, text_length, two, parts);
  base::SplitBytesByAny(text, text_length, two, parts);
}

void CheckClassifier(const char* bytes, size_t length) {
  const uint32_t classes = base::ClassifyLiteral(bytes, length);
  bool high = false;
  for (size_t i = 0; i < length; ++i) high = high || static_cast<unsigned char>(bytes[i]) >= 0x80;
  if (high) Check(classes == 0, "a text with a byte of 0x80 or above fits no class");
  if (classes & base::kLiteralInteger) {
    // Starting from `length > 0` makes an empty text fail if it is classed as an integer; a sign,
    // as in "-5", fails in the loop.
    bool digits = length > 0;
    for (size_t i = 0; i < length; ++i) digits = digits && bytes[i] >= '0' && bytes[i] <= '9';
    Check(digits, "an integer is digits only");
  }
}

// The file of this process that line reading reads, in memory where the
// machine has a memory file system; removed at exit.
const std::string& LinesPath() {
  // The process id in the name keeps fuzzers running side by side from writing each other's file.
  static const std::string path =
      std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/zel_fuzz_lines_" + std::to_string(getpid());
  // The static makes the registration happen once. It comes after `path` is constructed, so at
  // exit the handler runs before `path` is destroyed and can still read it.
  static const bool removed_at_exit = std::atexit([] { unlink(LinesPath().c_str()); }) == 0;
  (void)removed_at_exit;
  return path;
}

void CheckLineReading(const char* bytes, size_t length) {
  const std::string& path = LinesPath();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  const bool written = std::fwrite(bytes, 1, length, file) == length;
  // fclose comes first so that the file is closed even after a short write. In either failure the
  // file may differ from `bytes`, and the checks below would compare the wrong content.
  if (std::fclose(file) != 0 || !written) return;

  std::vector<std::string> lines;
  const int count = base::ReadLines(path, lines);
  Check(count == static_cast<int>(lines.size()), "ReadLines counts its lines");
  size_t breaks = 0;
  size_t break_bytes = 0;
  for (size_t i = 0; i < length; ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    // CR LF is one break of two bytes, a lone CR or LF one break of one byte. "a\r\n\rb" has 2
    // breaks in 3 bytes and the lines "a", "" and "b": 2 line bytes and 3 break bytes make its 5.
    const bool pair = bytes[i] == '\r' && i + 1 < length && bytes[i + 1] == '\n';
    ++breaks;
    break_bytes += pair ? 2 : 1;
    i += pair ? 1 : 0;
  }
  size_t line_bytes = 0;
  for (const std::string& line : lines) {
    Check(line.find_first_of("\r\n") == std::string::npos, "no line holds a line break");
    line_bytes += line.size();
  }
  // A break at the end is followed by an empty last line, so "a\n" gives "a" and ""; only an empty
  // file gives no lines.
  Check(length == 0 ? lines.empty() : lines.size() == breaks + 1, "a file has one line more than line breaks");
  Check(line_bytes + break_bytes == length, "the lines and their breaks make the file");

  const int first = length > 0 ? static_cast<unsigned char>(bytes[0]) % 8 : 0;
  std::vector<std::string> tail;
  base::ReadLinesFrom(path, tail, first);
  // `first` is 0 to 7 and may lie past the last line. The clamp keeps the iterator below in range,
  // and the expected tail is then empty.
  const size_t skipped = std::min(lines.size(), static_cast<size_t>(first));
  Check(tail == std::vector<std::string>(lines.begin() + static_cast<ptrdiff_t>(skipped), lines.end()),
        "ReadLinesFrom gives the lines from `first` on");
  std::vector<std::string> non_empty;
  CFilePath(path).ReadLines(non_empty);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  // The input has no terminator, so strnlen bounds the search by `size`. Only the path checks need
  // the cut at the first NUL; the others take all the bytes with their length.
  const std::string until_nul(bytes, strnlen(bytes, size));
  CheckPaths(until_nul);
  CheckSplitters(bytes, size);
  CheckClassifier(bytes, size);
  CheckLineReading(bytes, size);
  return 0;
}
