#pragma once
// The data-link builders of one finance set, made from its statistics files
// ("dl_bill_book.xml", "dl_acc.xml", "dl_person.xml", "dl_project.xml",
// "dl_bill_type.xml"). The list owns its builders from LoadAll until
// ReleaseAll or its own end. The files are read by the name of their root
// type, so the package accounting_dl must be registered with the root's
// metadata manager before LoadAll.

#include <cstdint>
#include <memory>
#include <vector>

#include "tables/views/dl_stat_builder_base.h"

class CHalcorRoot;

class CDLStatBuilderList {
 public:
  // An empty list whose XML engines come from `root`.
  explicit CDLStatBuilderList(CHalcorRoot* root) : root_(root) {}
  CDLStatBuilderList(const CDLStatBuilderList&) = delete;
  CDLStatBuilderList& operator=(const CDLStatBuilderList&) = delete;

  // Appends, in the order bill books, accounts, persons, projects,
  // categories, one built builder per record of each statistics file in
  // `folder`. A file that is missing, does not parse or holds another root
  // is skipped. Always true.
  bool LoadAll(const char* folder);
  // Deletes every builder; true.
  bool ReleaseAll();
  // The first builder of `kind` whose name equals `name` byte for byte, or
  // null. The list keeps ownership.
  CDLBuilderBase* Find(int32_t kind, const char* name) const;

  int Count() const { return static_cast<int>(builders_.size()); }
  // The builder at `index` in load order, or null when out of range.
  CDLBuilderBase* At(int index) const;

 private:
  CHalcorRoot* root_;
  std::vector<std::unique_ptr<CDLBuilderBase>> builders_;
};
