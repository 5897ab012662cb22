#pragma once
// For the model test of the bills: what the boxes of a login say, read
// from their texts. The words each kind is known by, and the ways a box
// names the journals a person is to copy back, are kept here in one place,
// to follow the boxes when their wording changes.

#include <sys/stat.h>

#include <cctype>
#include <string>
#include <vector>

#include "tools/testing/test_support.h"

namespace zel_test {

enum class BoxKind {
  kQuestion,       // whether to replay a journal the bill file cannot tell of
  kAlreadyIn,      // journals set aside as already in the bill file
  kTotals,         // the account totals differ from the bills
  kBillFileEmpty,  // the bill file is empty or missing while the totals count bills
  kNotWritten,     // the bill file could not be written: the login stopped
  kNotRead,        // a file could not be read: the login stopped
  kNotRetired,     // replayed journals stayed out of the history folder
  kOther,
};

inline const char* BoxKindName(BoxKind kind) {
  switch (kind) {
    case BoxKind::kQuestion: return "question";
    case BoxKind::kAlreadyIn: return "already-in box";
    case BoxKind::kTotals: return "totals box";
    case BoxKind::kBillFileEmpty: return "empty-bill-file box";
    case BoxKind::kNotWritten: return "not-written box";
    case BoxKind::kNotRead: return "not-read box";
    case BoxKind::kNotRetired: return "not-retired box";
    case BoxKind::kOther: return "box";
  }
  return "box";
}

inline BoxKind KindOfBox(const std::string& text) {
  const struct {
    const char* words;
    BoxKind kind;
  } kKinds[] = {
      {"请点“是”", BoxKind::kQuestion},
      {"都已经有了", BoxKind::kAlreadyIn},
      {"账户资金与账单不符", BoxKind::kTotals},
      {"但账户的收支合计表明账套中还有账单", BoxKind::kBillFileEmpty},
      {"无法写入磁盘", BoxKind::kNotWritten},
      {"无法读取，登录没有完成", BoxKind::kNotRead},
      {"无法移入历史文件夹", BoxKind::kNotRetired},
  };
  for (const auto& known : kKinds) {
    if (text.find(known.words) != std::string::npos) return known.kind;
  }
  return BoxKind::kOther;
}

// The file names (no folder) of the journals a question asks about: the
// paths of the set folder it quotes (the history's journals it names are
// quoted by name alone).
inline std::vector<std::string> JournalsAskedAbout(const std::string& text) {
  std::vector<std::string> names;
  for (size_t start = text.find("“"); start != std::string::npos; start = text.find("“", start + 1)) {
    const size_t from = start + std::string("“").size();
    const size_t end = text.find("”", from);
    if (end == std::string::npos) break;
    const std::string quoted = text.substr(from, end - from);
    const size_t slash = quoted.find_last_of('/');
    if (slash != std::string::npos && quoted.size() > 4 && quoted.compare(quoted.size() - 4, 4, ".act") == 0) {
      names.push_back(quoted.substr(slash + 1));
    }
  }
  return names;
}

// The journal file names ("00000012_20240501093000.act", and "-2" names
// of the history folder) that `text` holds.
inline std::vector<std::string> JournalNamesIn(const std::string& text) {
  std::vector<std::string> names;
  const auto digit = [&text](size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
  };
  for (size_t at = text.find(".act"); at != std::string::npos; at = text.find(".act", at + 1)) {
    size_t start = at;
    while (start > 0 && (digit(start - 1) || text[start - 1] == '_' || text[start - 1] == '-')) --start;
    // A name begins with its eight-digit number.
    while (start < at && !digit(start)) ++start;
    if (at - start >= 8 + 1 + 14) names.push_back(text.substr(start, at + 4 - start));
  }
  return names;
}

// The journals of the history folder that the boxes `boxes` tell a person
// to copy back into the set folder after putting back a bill file from a
// backup taken at `backup_time` (seconds since the epoch): every one where
// a box says all of them ("中的全部"), else those they name; where they name
// none but say "modified later than the backup", the history's journals
// modified after that time.
inline std::vector<std::string> JournalsTheBoxesName(const std::vector<std::string>& boxes, const std::string& history,
                                                     double backup_time) {
  std::vector<std::string> names;
  bool by_time = false;
  bool all = false;
  for (const std::string& text : boxes) {
    for (const std::string& name : JournalNamesIn(text)) names.push_back(name);
    by_time = by_time || text.find("修改时间晚于备份") != std::string::npos;
    all = all || text.find("中的全部") != std::string::npos;
  }
  if (all) {
    names.clear();
    for (const std::string& name : FolderNames(history)) {
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".act") == 0) names.push_back(name);
    }
    return names;
  }
  if (!names.empty() || !by_time) return names;
  for (const std::string& name : FolderNames(history)) {
    struct stat info {};
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".act") != 0) continue;
    if (stat((history + "/" + name).c_str(), &info) != 0) continue;
    const double modified = static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec / 1e9;
    if (modified > backup_time) names.push_back(name);
  }
  return names;
}

}  // namespace zel_test
