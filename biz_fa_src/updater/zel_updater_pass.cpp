// One pass of the updater: the local and the server's resource lists, the
// downloads and their checks, and the files written in place.

#include <unistd.h>

#include <climits>

#include "base/codecs/md5.h"
#include "base/files/file_replace.h"
#include "base/files/file_sys_util.h"
#include "base/files/program_folder.h"
#include "base/net/http_client.h"
#include "biz_fa_src/updater/zel_update_list.h"
#include "biz_fa_src/updater/zel_updater.h"
#include "biz_fa_src/updater/zel_updater_ids.h"
#include "host/api/vexo_xml.h"
#include "platform/disk_calls.h"

namespace {

std::string WorkingFolder() { return platform::CurrentDir(); }

// The folder part of `path` ("" when it has none).
std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// Only the program folder may change: a path that is absolute, climbs out
// with "..", or leads out through a link is refused.
bool CZELUpdater::ResolveLocal(const std::string& local_path, std::string* full) {
  if (base::ResolveInFolder(WorkingFolder(), local_path, full)) return true;
  LogError("refused file outside the program folder: '%s'", local_path.c_str());
  return false;
}

// A download the client cut at one of its limits says so: it is tried
// again and again, and would otherwise fail without a word.
void CZELUpdater::LogLimitCut(const std::string& url) {
  if (const char* limit = http_->GetLimitCut()) LogError("download '%s' cut at the %s", url.c_str(), limit);
}

int32_t CZELUpdater::load_res_cfg(BizFAArgs* /*args*/) {
  Vec_ZelResource list;
  if (!document_.Load(resource_file_.c_str(), MdClassOf<Vec_ZelResource>(), &list)) return kOperFail;
  local_list_ = std::move(list);
  return kOperOk;
}

int32_t CZELUpdater::get_res_url_xml(BizFAArgs* /*args*/) {
  list_buffer_.clear();
  if (!http_->Get(local_list_.url_self.c_str(), &list_buffer_)) {
    LogLimitCut(local_list_.url_self);
    return kOperFail;
  }
  fail_pause_ = 0;
  return kOperOk;
}

int32_t CZELUpdater::make_update_file_lst(BizFAArgs* /*args*/) {
  std::vector<char> text(list_buffer_.begin(), list_buffer_.end());
  Vec_ZelResource server;
  if (!document_.LoadBuffer(text.data(), static_cast<int>(text.size()), MdClassOf<Vec_ZelResource>(), &server)) {
    return kOperFail;
  }
  const auto exists = [](const std::string& path) { return CFileSysUtil::FileExists(path); };
  update_files_.clear();
  for (ZelResource& entry : MakeUpdateFileList(local_list_.vec_resouce, server.vec_resouce, exists)) {
    std::string full;
    if (ResolveLocal(entry.local_path, &full)) update_files_.push_back(std::move(entry));
  }
  return kOperOk;
}

int32_t CZELUpdater::beg_download_file(BizFAArgs* /*args*/) {
  download_index_ = 0;
  return kHasUpdateFile;
}

int32_t CZELUpdater::has_update_file(BizFAArgs* /*args*/) {
  const int32_t index = download_index_++;
  return index < static_cast<int32_t>(update_files_.size()) ? kAnswerYes : kAnswerNo;
}

// A file whose status is not 2xx, or whose digest differs from the one
// the list announces, is dropped and fetched again after a pause.
int32_t CZELUpdater::download_file(BizFAArgs* /*args*/) {
  const ZelResource& entry = update_files_[static_cast<size_t>(download_index_ - 1)];
  Log("download file: '%s'...", entry.url.c_str());
  DownloadedFile file;
  if (!http_->Get(entry.url.c_str(), &file.data)) {
    LogLimitCut(entry.url);
    return kOperFail;
  }
  CMd5 md5;
  const char* digest = md5.Md5String(file.data.data(), static_cast<int64_t>(file.data.size()));
  if (digest == nullptr || !SameMd5(digest, entry.md5)) {
    LogError("download file: '%s' has the digest %s, not %s", entry.url.c_str(), digest ? digest : "", entry.md5);
    return kOperFail;
  }
  file.res = entry;
  downloaded_.push_back(std::move(file));
  Log("download file: '%s' ok", entry.url.c_str());
  fail_pause_ = 0;
  return kOperOk;
}

int32_t CZELUpdater::process_dl_file(BizFAArgs* /*args*/) {
  const DownloadedFile& file = downloaded_.back();
  if ((file.res.type & RES_NEED_RESTART) != 0 || CFileSysUtil::FileExists(kZelDevMarker)) return kOperOk;
  if (!WriteInPlace(file)) return kOperFail;
  downloaded_.pop_back();
  return kOperOk;
}

bool CZELUpdater::WriteInPlace(const DownloadedFile& file) {
  std::string full;
  if (!ResolveLocal(file.res.local_path, &full)) return false;
  const std::string folder = ParentOf(full);
  if (!folder.empty() && !CFileSysUtil().CreateDirectoryChain(folder)) return false;
  // A replaced file keeps its mode; a new program is made executable.
  const mode_t new_mode = base::NewFileModeFor(file.data.data(), file.data.size());
  if (!base::ReplaceFileSafely(full, file.data.data(), file.data.size(), new_mode)) return false;
  ZelResource* entry = nullptr;
  for (ZelResource& mine : local_list_.vec_resouce) {
    if (mine.local_path == file.res.local_path) {
      entry = &mine;
      break;
    }
  }
  if (entry == nullptr) {
    local_list_.vec_resouce.push_back(file.res);
  } else {
    const std::string local_path = entry->local_path;
    *entry = file.res;
    entry->local_path = local_path;
  }
  return document_.Save(resource_file_.c_str(), MdClassOf<Vec_ZelResource>(), &local_list_, kVexoXmlAttributeForm);
}

int32_t CZELUpdater::end_download_file(BizFAArgs* /*args*/) { return kHasRestartFile; }
