// CZELNetUser: the journals a full download brings, written into the
// set's history folder.

#include <strings.h>

#include <string>
#include <vector>

#include "base/codecs/md5.h"
#include "base/files/file_path.h"
#include "base/files/file_sys_util.h"
#include "base/text/gbk.h"
#include "biz_fa_src/net_user/zel_net_user.h"
#include "tables/config/data_set_file_name.h"

namespace {

// The last part of a server-given path ('/' or '\' separate, GBK
// double-byte characters stepped over); "" when it is not a plain name.
std::string PlainFileName(const std::string& path) {
  size_t start = 0;
  for (size_t at = 0; at < path.size(); at += base::GbkCharLength(path.c_str() + at)) {
    if (path[at] == '/' || path[at] == '\\') start = at + 1;
  }
  std::string name = path.substr(start);
  return name == "." || name == ".." ? std::string() : name;
}

// The server gives the digest in either letter case.
bool DigestMatches(const OKSSegFile& segment) {
  CMd5 md5;
  const char* bytes = segment.vec_data.empty() ? "" : segment.vec_data.data();
  const char* digest = md5.Md5String(bytes, static_cast<int64_t>(segment.vec_data.size()));
  return digest != nullptr && strcasecmp(digest, segment.md5.c_str()) == 0;
}

// True when the file at `path` holds exactly `data`.
bool HoldsBytes(const std::string& path, const std::vector<char>& data) {
  std::vector<char> stored;
  return CFilePath(path).ReadAll(stored) && stored == data;
}

// The path in `folder` for a journal named `name` with `data`: the name
// itself when free or holding the same bytes, else the first free
// "stem_N.ext". A journal already there is never replaced.
std::string HistoryPathFor(const std::string& folder, const std::string& name, const std::vector<char>& data) {
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = name.substr(stem.size());
  std::string path = folder + "/" + name;
  for (int n = 1; CFileSysUtil::FileExists(path) && !HoldsBytes(path, data); ++n) {
    path = folder + "/" + stem + "_" + std::to_string(n) + extension;
  }
  return path;
}

}  // namespace

// Every journal is checked before the first is written, so a reply with a
// bad one leaves the folder as it was.
bool CZELNetUser::StoreServedJournals(std::vector<OKSSegFile>* served) {
  std::vector<OKSSegFile>& segments = *served;
  const std::string history = DataSetFilePath(set_dir_, DataSetFileType::kHistoryFolder);
  std::vector<std::string> names;
  for (const OKSSegFile& segment : segments) {
    names.push_back(PlainFileName(segment.file));
    if (names.back().empty() || !DigestMatches(segment)) return false;
  }
  CFileSysUtil().CreateDirectoryChain(history);
  bool written = true;
  for (size_t i = 0; i < segments.size(); ++i) {
    const std::vector<char>& data = segments[i].vec_data;
    const std::string path = HistoryPathFor(history, names[i], data);
    const char* bytes = data.empty() ? "" : data.data();
    if (!CFileSysUtil::FileExists(path)) written = CFilePath(path).Write(bytes, data.size(), true) && written;
    segments[i].file = path;
  }
  return written;
}
