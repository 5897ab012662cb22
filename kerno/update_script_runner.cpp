#include "kerno/update_script_runner.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "base/codecs/base64.h"
#include "base/codecs/md5.h"
#include "base/files/file_replace.h"
#include "base/files/file_sys_util.h"
#include "base/files/program_folder.h"
#include "base/files/replacement_file.h"
#include "host/api/log_vexo.h"
#include "host/api/vexo_xml.h"
#include "kerno/script_confinement.h"
#include "kerno/staging_file.h"
#include "platform/disk_calls.h"

namespace {

// The digest texts are hexadecimal: letter case carries no meaning.
bool SameDigest(const char* computed, const char (&expected)[64]) {
  const size_t length = strnlen(expected, sizeof(expected) - 1);
  if (computed == nullptr || std::strlen(computed) != length) return false;
  for (size_t i = 0; i < length; ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(computed[i]) != lower(expected[i])) return false;
  }
  return true;
}

std::string CurrentFolder() { return platform::CurrentDir(); }

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Why `target` cannot be replaced by a rename, or null: it is no plain file,
// or it is immutable or append-only.
const char* CannotReplace(const std::string& target) {
  struct stat info {};
  if (platform::LstatPath(target.c_str(), &info) != 0) return nullptr;  // a new file
  if (!S_ISREG(info.st_mode)) return "not a plain file";
  const int fd = platform::OpenPath(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return nullptr;
  int flags = 0;
  const bool locked = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
  close(fd);
  return locked ? "immutable" : nullptr;
}

// Writes a staged temporary file; a link put in its place is refused.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = platform::OpenPath(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
  return close(fd) == 0 && done == bytes.size();
}

}  // namespace

// One file written to its temporary file, waiting to be renamed into place.
struct UpdateScriptRunner::Staged {
  const UpdateIns* ins = nullptr;
  std::unique_ptr<CReplacementFile> file;  // removes the temporary file unless committed
  mode_t new_mode = 0666;
};

UpdateScriptRunner::~UpdateScriptRunner() { Destroy(); }

bool UpdateScriptRunner::Init(CLogVexo* log, CVexoXML* engine) {
  Destroy();
  if (log == nullptr || engine == nullptr) return false;
  engine_ = engine->Clone();
  if (engine_ == nullptr) return false;
  log_ = log;
  return true;
}

void UpdateScriptRunner::Destroy() {
  if (engine_ != nullptr) engine_->Release();
  engine_ = nullptr;
  log_ = nullptr;
  resource_list_.clear();
  folder_.clear();
}

bool UpdateScriptRunner::Run(const Vec_UpdateIns& script) {
  if (engine_ == nullptr) return false;
  folder_ = CurrentFolder();
  resource_list_.clear();
  if (!kerno::ResolveResourceList(folder_, script.zel_res_xml, &resource_list_)) {
    log_->Printf("refuse resource list outside the program folder: %s", script.zel_res_xml.c_str());
    log_->Printf("update stopped, no file was written");
    return false;
  }
  bool checked = true;
  for (const UpdateIns& ins : script.vec_update_ins) {
    if (Check(ins)) continue;
    log_->Printf("execute ins of '%s' %s", ins.zel_res.local_path.c_str(), "failed");
    checked = false;
  }
  if (!checked) {
    log_->Printf("update stopped, no file was written");
    return false;
  }
  // All before the first is staged, so that no file of this run is taken
  // for a leftover.
  for (const UpdateIns& ins : script.vec_update_ins) {
    std::string target;
    if (base::ResolveInFolder(folder_, ins.zel_res.local_path, &target)) kerno::RemoveStagingLeftovers(target);
  }
  std::vector<Staged> staged;
  for (const UpdateIns& ins : script.vec_update_ins) {
    if (Stage(ins, &staged)) continue;
    log_->Printf("execute ins of '%s' %s", ins.zel_res.local_path.c_str(), "failed");
    log_->Printf("update stopped, no file was replaced");
    return false;  // the staged temporary files go with `staged`
  }
  bool all = true;
  std::vector<ZelResource> replaced;
  for (Staged& file : staged) {
    const char* path = file.ins->zel_res.local_path.c_str();
    const bool done = file.file->Commit(file.new_mode);
    log_->Printf(done ? "update success: %s" : "fail to write file: %s", path);
    log_->Printf("execute ins of '%s' %s", path, done ? "success" : "failed");
    if (done) replaced.push_back(file.ins->zel_res);
    all = all && done;
  }
  // Written after the renames, the list never names a file newer than the one on disk.
  return RecordResources(replaced) && all;
}

// Writes the file of a CMD_SAVE_FILE to a temporary file beside its target.
bool UpdateScriptRunner::Stage(const UpdateIns& ins, std::vector<Staged>* staged) {
  CheckedFile file;
  if (!CheckFile(ins, &file)) return false;
  const char* path = ins.zel_res.local_path.c_str();
  CFileSysUtil().CreateDirectoryChain(ParentFolder(file.path));
  if (const char* why = CannotReplace(file.path)) {
    log_->Printf("fail to write file: %s (%s)", path, why);
    return false;
  }
  Staged entry;
  entry.ins = &ins;
  entry.file = std::make_unique<CReplacementFile>();
  // A replaced file keeps its permission bits; a new one is executable when
  // it is a program.
  entry.new_mode = base::NewFileModeFor(file.bytes.data(), file.bytes.size());
  if (!kerno::CreateStagingFile(entry.file.get(), file.path) || !WriteAll(entry.file->TempPath(), file.bytes)) {
    log_->Printf("fail to write file: %s", path);
    return false;
  }
  staged->push_back(std::move(entry));
  return true;
}

// What can be known before anything is written: the command, the file's
// digest and path, and that the resource list loads.
bool UpdateScriptRunner::Check(const UpdateIns& ins) {
  if (ins.cmd != CMD_SAVE_FILE) return Execute(ins);
  CheckedFile file;
  return CheckFile(ins, &file) && CanLoadResourceList();
}

bool UpdateScriptRunner::Execute(const UpdateIns& ins) {
  switch (ins.cmd) {
    case CMD_SAVE_FILE: return SaveFile(ins);
    case CMD_DELETE_FILE: return DeleteFile(ins);
    case CMD_BACKUP_FILE: return BackupFile(ins);
    case CMD_MAKE_DIR: return MakeDir(ins);
    case CMD_REMOVE_DIR: return RemoveDir(ins);
    default: return false;
  }
}

bool UpdateScriptRunner::CheckFile(const UpdateIns& ins, CheckedFile* file) {
  const char* path = ins.zel_res.local_path.c_str();
  if (!CBase64().Base64Decode(ins.vec_base64.data(), ins.vec_base64.size(), file->bytes) || file->bytes.empty()) {
    log_->Printf("fail to decode file: %s", path);
    return false;
  }
  CMd5 md5;
  if (!SameDigest(md5.Md5String(file->bytes.data(), static_cast<int64_t>(file->bytes.size())), ins.zel_res.md5)) {
    log_->Printf("md5 mismatch for file: %s", path);
    return false;
  }
  if (!base::ResolveInFolder(folder_, ins.zel_res.local_path, &file->path)) {
    log_->Printf("refuse file outside the program folder: %s", path);
    return false;
  }
  return true;
}

bool UpdateScriptRunner::SaveFile(const UpdateIns& ins) {
  if (engine_ == nullptr) return false;
  if (folder_.empty()) folder_ = CurrentFolder();
  CheckedFile file;
  if (!CheckFile(ins, &file)) return false;
  const char* path = ins.zel_res.local_path.c_str();
  CFileSysUtil().CreateDirectoryChain(ParentFolder(file.path));
  // A replaced file keeps its permission bits; a new one is executable when
  // it is a program.
  const mode_t new_mode = base::NewFileModeFor(file.bytes.data(), file.bytes.size());
  CReplacementFile staged;
  if (CannotReplace(file.path) != nullptr || !kerno::CreateStagingFile(&staged, file.path) ||
      !WriteAll(staged.TempPath(), file.bytes) || !staged.Commit(new_mode)) {
    log_->Printf("fail to write file: %s", path);
    return false;
  }
  log_->Printf("update success: %s", path);
  return RecordResource(ins.zel_res);
}

bool UpdateScriptRunner::DeleteFile(const UpdateIns&) { return false; }
bool UpdateScriptRunner::BackupFile(const UpdateIns&) { return false; }
bool UpdateScriptRunner::MakeDir(const UpdateIns&) { return false; }
bool UpdateScriptRunner::RemoveDir(const UpdateIns&) { return false; }

bool UpdateScriptRunner::CanLoadResourceList() {
  const bool loaded = engine_->LoadFile(resource_list_.c_str()) &&
                      engine_->GetResult()->class_def == MdClassOf<Vec_ZelResource>() &&
                      engine_->GetResult()->object != nullptr;
  engine_->FreeResult();
  if (!loaded) log_->Printf("fail to load resource list: %s", resource_list_.c_str());
  return loaded;
}

bool UpdateScriptRunner::RecordResource(const ZelResource& resource) { return RecordResources({resource}); }

// Loads the resource list, puts each resource in the entry of its path (or
// a new one at the end) and saves the list once; only `vec_resouce` changes.
bool UpdateScriptRunner::RecordResources(const std::vector<ZelResource>& resources) {
  if (!engine_->LoadFile(resource_list_.c_str()) || engine_->GetResult()->class_def != MdClassOf<Vec_ZelResource>() ||
      engine_->GetResult()->object == nullptr) {
    engine_->FreeResult();
    log_->Printf("fail to load resource list: %s", resource_list_.c_str());
    return false;
  }
  auto* list = static_cast<Vec_ZelResource*>(engine_->GetResult()->object);
  for (const ZelResource& resource : resources) {
    ZelResource* entry = nullptr;
    for (ZelResource& existing : list->vec_resouce) {
      if (existing.local_path == resource.local_path) {
        entry = &existing;
        break;
      }
    }
    if (entry != nullptr) {
      *entry = resource;
    } else {
      list->vec_resouce.push_back(resource);
    }
  }
  const bool saved =
      engine_->SaveFile(resource_list_.c_str(), MdClassOf<Vec_ZelResource>(), list, kVexoXmlAttributeForm);
  engine_->FreeResult();
  if (!saved) log_->Printf("fail to save resource list: %s", resource_list_.c_str());
  return saved;
}
