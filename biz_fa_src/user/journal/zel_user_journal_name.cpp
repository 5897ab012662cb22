#include "biz_fa_src/user/journal/zel_user_journal_name.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "base/files/file_sys_util.h"
#include "tables/config/data_set_file_name.h"

namespace {

constexpr size_t kMaxName = 511;

// Appends the integer conversion at format[*at] ("0", width digits, "d")
// filled with `value`; false when it is no such conversion.
bool AppendNumber(const std::string& format, size_t* at, int32_t value, std::string* text) {
  size_t i = *at;
  const bool zero = i < format.size() && format[i] == '0';
  if (zero) ++i;
  int width = 0;
  while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])) != 0 && width < 100) {
    width = width * 10 + (format[i] - '0');
    ++i;
  }
  if (i >= format.size() || format[i] != 'd' || width >= 100) return false;
  char number[128];
  std::snprintf(number, sizeof(number), zero ? "%0*d" : "%*d", width, value);
  text->append(number);
  *at = i + 1;
  return true;
}

// One token of a journal name: a literal text, or an integer written at
// least `width` characters wide.
struct NameToken {
  std::string literal;
  int width = 0;  // 0: the token is the literal
};

// The tokens of the names `format` makes in `folder`; false for a format
// without the folder first and an integer after it.
bool NameTokens(const std::string& format, const std::string& folder, std::vector<NameToken>* tokens) {
  bool folder_seen = false;
  bool number_seen = false;
  auto literal = [tokens](const std::string& text) {
    if (tokens->empty() || tokens->back().width != 0) tokens->push_back(NameToken());
    tokens->back().literal += text;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      literal(std::string(1, format[i]));
      continue;
    }
    ++i;
    if (i < format.size() && format[i] == '%') {
      literal("%");
    } else if (!folder_seen && i < format.size() && format[i] == 's') {
      literal(folder);
      folder_seen = true;
    } else {
      if (!folder_seen) return false;
      if (i < format.size() && format[i] == '0') ++i;
      int width = 0;
      while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])) != 0 && width < 100) {
        width = width * 10 + (format[i] - '0');
        ++i;
      }
      if (i >= format.size() || format[i] != 'd' || width >= 100) return false;
      NameToken number;
      number.width = std::max(width, 1);
      tokens->push_back(number);
      number_seen = true;
    }
  }
  return number_seen;
}

// Whether `name` (no folder) is a journal's by its ending.
bool IsJournalKind(const std::string& name) {
  DataSetFileType type{};
  int64_t number = 0;
  return ParseDataSetFileName(name, &type, &number) && type == DataSetFileType::kJournal;
}

bool IsNumberChar(char c) { return c == ' ' || c == '-' || std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Whether name[at..] matches tokens[token..]; the first integer's text goes
// to *first. An integer takes as many characters as the tokens after it
// leave, so an unpadded number before fixed-width ones splits where the
// numbers were written.
bool MatchTokens(const std::string& name, size_t at, const std::vector<NameToken>& tokens, size_t token,
                 std::string* first) {
  if (token == tokens.size()) return at == name.size();
  const NameToken& current = tokens[token];
  if (current.width == 0) {
    return name.compare(at, current.literal.size(), current.literal) == 0 &&
           MatchTokens(name, at + current.literal.size(), tokens, token + 1, first);
  }
  size_t end = at;
  while (end < name.size() && IsNumberChar(name[end])) ++end;
  for (; end >= at + static_cast<size_t>(current.width); --end) {
    if (MatchTokens(name, end, tokens, token + 1, first)) {
      *first = name.substr(at, end - at);  // the outermost, the first integer, comes last
      return true;
    }
  }
  return false;
}

}  // namespace

std::string SetFileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FormatJournalName(const std::string& format, const std::string& folder, const int32_t* numbers, int count,
                       std::string* out) {
  std::string text;
  int used = -1;  // -1 until the folder's "%s" was filled
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      text.push_back(format[i]);
      continue;
    }
    ++i;
    if (i < format.size() && format[i] == '%') {
      text.push_back('%');
    } else if (used < 0 && i < format.size() && format[i] == 's') {
      text += folder;
      used = 0;
    } else if (used >= 0 && used < count && AppendNumber(format, &i, numbers[used], &text)) {
      ++used;
      --i;
    } else {
      return false;
    }
  }
  const std::string prefix = folder + "/";
  const bool inside = used >= 0 && text.compare(0, prefix.size(), prefix) == 0;
  if (!inside || text.size() > kMaxName || !IsJournalKind(text.substr(prefix.size()))) return false;
  *out = text;
  return true;
}

bool JournalActionNumber(const std::string& format, const std::string& folder, const std::string& path,
                         int64_t* number) {
  std::vector<NameToken> tokens;
  std::string text;
  if (!NameTokens(format, folder, &tokens) || !MatchTokens(path, 0, tokens, 0, &text)) return false;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0') return false;
  *number = value;
  return true;
}

bool RetiredJournalActionNumber(const std::string& format, const std::string& folder, const std::string& path,
                                int64_t* number) {
  return JournalActionNumber(format, folder, folder + "/" + SetFileNameOf(path), number);
}

bool IsJournalFileName(const std::string& format, const std::string& name) {
  // Any folder will do: the name is matched after it.
  const std::string folder = ".";
  int64_t number = 0;
  return name.find('/') == std::string::npos && JournalActionNumber(format, folder, folder + "/" + name, &number);
}

void ListJournalFiles(const std::string& folder, std::vector<std::string>* journals) {
  CFileSysUtil().EnumFiles(folder.c_str(), DataSetFileWildcard(DataSetFileType::kJournal).c_str(), *journals, false, 0);
}

int64_t LargestJournalNumber(const std::string& format, const std::string& folder,
                             const std::vector<std::string>& journals, int64_t floor) {
  int64_t largest = floor;
  for (const std::string& path : journals) {
    int64_t number = 0;
    if (RetiredJournalActionNumber(format, folder, path, &number)) largest = std::max(largest, number);
  }
  return largest;
}

namespace {

// LargestJournalNumber at most INT32_MAX. `floor` is never above it, so
// capping the largest is capping each number.
int64_t LargestNumber(const std::string& format, const std::string& folder, const std::vector<std::string>& journals,
                      int64_t floor) {
  return std::min<int64_t>(LargestJournalNumber(format, folder, journals, floor), std::numeric_limits<int32_t>::max());
}

}  // namespace

void ListSetAsideJournalFiles(const std::string& folder, std::vector<std::string>* aside) {
  CFileSysUtil().EnumFilesMulti(folder.c_str(), {"*.act.set-aside-*", "*.act.replayed-*"}, *aside, false, 0);
}

int32_t NextJournalNumber(const std::string& format, const std::string& folder, const std::string& history,
                          int32_t counter) {
  constexpr int64_t kLast = std::numeric_limits<int32_t>::max();
  std::vector<std::string> pending;
  ListJournalFiles(folder, &pending);
  std::vector<std::string> retired;
  if (!history.empty()) ListJournalFiles(history, &retired);
  // A journal set aside keeps its name before the tag it was given.
  std::vector<std::string> aside;
  ListSetAsideJournalFiles(folder, &aside);
  for (std::string& path : aside) path.erase(path.rfind(".act.") + 4);
  const int64_t largest =
      std::max({LargestNumber(format, folder, pending, counter), LargestNumber(format, folder, retired, counter),
                LargestNumber(format, folder, aside, counter)});
  if (largest < kLast) return static_cast<int32_t>(std::max<int64_t>(largest, 0) + 1);
  // Equal numbers replay in the order of their names, which the time follows.
  return static_cast<int32_t>(std::min(LargestNumber(format, folder, pending, 0) + 1, kLast));
}

void SortJournalsForReplay(const std::string& format, const std::string& folder, std::vector<std::string>* journals) {
  // (fits the format, action number, path): strangers first, in byte order.
  std::vector<std::tuple<bool, int64_t, std::string>> keyed;
  keyed.reserve(journals->size());
  for (const std::string& path : *journals) {
    int64_t number = 0;
    const bool fits = JournalActionNumber(format, folder, path, &number);
    keyed.emplace_back(fits, fits ? number : 0, path);
  }
  std::sort(keyed.begin(), keyed.end());
  for (size_t i = 0; i < keyed.size(); ++i) (*journals)[i] = std::get<2>(keyed[i]);
}
