#include "tables/config/data_set_path.h"

#include "base/text/fixed_field.h"

namespace {

// The longest path a getter answers.
constexpr size_t kMaxPath = 511;

}  // namespace

void CDataSetPath::Set(const char* root, const char* sub_dir) {
  base::CopyToField(root_, root);
  base::CopyToField(sub_dir_, sub_dir);
}

std::array<const char*, kDataSetFixedFiles.size()> CDataSetPath::GetSetFiles() {
  std::array<const char*, kDataSetFixedFiles.size()> files{};
  for (size_t i = 0; i < files.size(); ++i) files[i] = Path(kDataSetFixedFiles[i]);
  return files;
}

const char* CDataSetPath::Path(DataSetFileType type, int64_t number) {
  const std::string made = DataSetFilePath(DataSetFolder(root_, sub_dir_), type, number);
  // Copied into the getter's own text, whose room is kept: a caller may
  // still hold the text an earlier call gave.
  std::string& path = paths_[static_cast<int>(type)];
  path.assign(made, 0, kMaxPath);
  return path.c_str();
}
