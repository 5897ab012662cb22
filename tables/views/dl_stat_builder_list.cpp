/*
 * Loads up to five statistics files of one folder into a single list of built builders and looks
 * them up by kind and name or by position. LoadAll calls LoadKind once per file type, so the call
 * order fixes where each kind stands. Nothing clears the list before a load: a second LoadAll
 * without ReleaseAll appends further builders, and Find still answers the first match.
 */
#include "tables/views/dl_stat_builder_list.h"

#include <cstring>
#include <string>

#include "tables/config/data_set_file_name.h"
#include "tables/config/vexo_config.h"
#include "tables/views/dl_stat_builder_kinds.h"

namespace {

// Loads the statistics file of kind `file` of `folder` (root type Root) and
// appends one built Builder per record.
template <class Root, class Builder>
void LoadKind(CHalcorRoot* root, const char* folder, DataSetFileType file,
              std::vector<std::unique_ptr<CDLBuilderBase>>* builders) {
  const std::string path = DataSetFilePath(folder, file);
  CVexoConfig config(root, MdClassOf<Root>());
  // A failed load leaves the list as it is, so the other kinds still load.
  if (!config.Load(path.c_str())) return;
  for (const auto& record : config.Record<Root>()->vec_dl) {
    // The builder copies the record, so it does not depend on config, which ends with this call.
    auto builder = std::make_unique<Builder>(record);
    builder->Build();
    builders->push_back(std::move(builder));
  }
}

}  // namespace

bool CDLStatBuilderList::LoadAll(const char* folder) {
  if (folder == nullptr) return true;
  LoadKind<Vec_DL_BillBook, CDLBillBookStatBuilder>(root_, folder, DataSetFileType::kDlBillBook, &builders_);
  LoadKind<Vec_DL_Acc, CDLAccStatBuilder>(root_, folder, DataSetFileType::kDlAcc, &builders_);
  LoadKind<Vec_DL_Person, CDLUserStatBuilder>(root_, folder, DataSetFileType::kDlPerson, &builders_);
  LoadKind<Vec_DL_Project, CDLProjectStatBuilder>(root_, folder, DataSetFileType::kDlProject, &builders_);
  LoadKind<Vec_DL_BillType, CDLBillTypeStatBuilder>(root_, folder, DataSetFileType::kDlBillType, &builders_);
  return true;
}

bool CDLStatBuilderList::ReleaseAll() {
  // Pointers handed out by Find and At dangle after this.
  builders_.clear();
  return true;
}

CDLBuilderBase* CDLStatBuilderList::Find(int32_t kind, const char* name) const {
  if (name == nullptr) return nullptr;
  for (const auto& builder : builders_) {
    if (builder->GetKind() == kind && std::strcmp(builder->GetName(), name) == 0) return builder.get();
  }
  return nullptr;
}

CDLBuilderBase* CDLStatBuilderList::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return builders_[static_cast<size_t>(index)].get();
}
