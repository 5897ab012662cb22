/*
 * Holds the name, items and buttons the statistics builders share, and compares builders by kind,
 * then by name bytes, with the kind supplied by the derived class.
 */
#include "tables/views/dl_stat_builder.h"

#include <cstdio>
#include <cstring>

#include "base/text/fixed_field.h"

// A null name becomes an empty one, so the comparisons below have a string to read.
CDLStatBuilder::CDLStatBuilder(const char* name) { base::CopyToField(name_, name != nullptr ? name : ""); }

bool CDLStatBuilder::IsLess(const CDLBuilderBase& other) const {
  if (GetKind() != other.GetKind()) return GetKind() < other.GetKind();
  return std::strcmp(GetName(), other.GetName()) < 0;
}

bool CDLStatBuilder::IsSame(const CDLBuilderBase& other) const {
  return GetKind() == other.GetKind() && std::strcmp(GetName(), other.GetName()) == 0;
}

const DLItem* CDLStatBuilder::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  // The pointer is good only until the next Build, which may move the items.
  return &items_[static_cast<size_t>(index)];
}

int CDLStatBuilder::GetItems(std::vector<DLItem>* out) const {
  *out = items_;
  return GetItemCount();
}

int CDLStatBuilder::GetButtons(std::vector<DLButton>* out) const {
  *out = buttons_;
  return GetButtonCount();
}
