/*
 * Removes the zero bytes a killed run left at the end of its logs, from one fixed file or from the
 * day files of a folder.
 */
#include "host/logs/log_file_cut.h"

#include <cctype>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "base/mapped/map_file_writer.h"
#include "base/text/fixed_field.h"

namespace host {
namespace {

// Whether `path` ends in a day file's name, "yyyy-mm-dd.txt".
bool IsDayFile(const std::string& path) {
  constexpr char kShape[] = "0000-00-00.txt";
  constexpr size_t kLength = sizeof(kShape) - 1;
  // What stands before the name must end in a slash: logs/2010-01-01.txt passes,
  // logs/x2010-01-01.txt does not.
  if (path.size() < kLength || (path.size() > kLength && path[path.size() - kLength - 1] != '/')) return false;
  const std::string name = path.substr(path.size() - kLength);
  for (size_t at = 0; at < kLength; ++at) {
    const bool digit = std::isdigit(static_cast<unsigned char>(name[at])) != 0;
    if (kShape[at] == '0' ? !digit : name[at] != kShape[at]) return false;
  }
  return true;
}

}  // namespace

void CutLogFilesToText(const LogConfig& config) {
  const std::string path = base::FieldText(config.path);
  if (path.empty()) return;
  if (config.daily != 1) {
    (void)CMapFileWriter::CutZeroTail(path.c_str());  // a held file stays as it is
    return;
  }
  std::vector<std::string> files;
  CFileSysUtil().EnumFiles(path.c_str(), "*.txt", files, false, 0);
  for (const std::string& file : files) {
    // The pattern also finds other text files, such as notes.txt, which are not day files and must
    // keep their bytes.
    if (IsDayFile(file)) (void)CMapFileWriter::CutZeroTail(file.c_str());
  }
}

}  // namespace host
