// CZELNetUser: the journals a full download brings, written into the
// set's history folder.

#include <strings.h>

#include <string>
#include <vector>

#include "base/file_path.h"
#include "base/file_sys_util.h"
#include "base/gbk.h"
#include "base/md5.h"
#include "biz_fa_src/net_user/zel_net_user.h"
#include "biz_fa_src/runtime/one_text_format.h"
#include "biz_fa_src/runtime/system_context.h"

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

}  // namespace

// Every journal is checked before the first is written, so a reply with a
// bad one leaves the folder as it was.
bool CZELNetUser::StoreServedJournals(const std::vector<OKSSegFile>& segments) {
  const ZelInitRoot* init = g_sysContext != nullptr ? g_sysContext->init_root : nullptr;
  std::string history;
  if (init == nullptr || !FormatOneText(init->fmt_act_history.format, set_dir_, 255, &history)) return false;
  std::vector<std::string> names;
  for (const OKSSegFile& segment : segments) {
    names.push_back(PlainFileName(segment.file));
    if (names.back().empty() || !DigestMatches(segment)) return false;
  }
  CFileSysUtil().CreateDirectoryChain(history);
  bool written = true;
  for (size_t i = 0; i < segments.size(); ++i) {
    const std::vector<char>& data = segments[i].vec_data;
    const char* bytes = data.empty() ? "" : data.data();
    written = CFilePath(history + "/" + names[i]).Write(bytes, data.size(), true) && written;
  }
  return written;
}
