#pragma once
// What every statistics builder shares: the entity's name, the items its
// Build appends and the (always empty) buttons. The concrete builders add
// the record they describe, Build and GetKind.

#include <vector>

#include "tables/views/dl_stat_builder_base.h"

class CDLStatBuilder : public CDLBuilderBase {
 public:
  CDLStatBuilder(const CDLStatBuilder&) = delete;
  CDLStatBuilder& operator=(const CDLStatBuilder&) = delete;

  bool IsLess(const CDLBuilderBase& other) const override;
  bool IsSame(const CDLBuilderBase& other) const override;
  bool Hook4(intptr_t /*argument*/) override { return false; }
  bool Hook5(intptr_t /*argument*/) override { return false; }
  bool Hook6() override { return false; }
  bool Hook7(intptr_t /*argument*/) override { return false; }
  bool Hook8(intptr_t /*argument*/) override { return false; }
  bool Hook9() override { return false; }
  const char* GetName() const override { return name_; }
  const DLItem* GetItem(int index) const override;
  int GetItems(std::vector<DLItem>* out) const override;
  int GetItemCount() const override { return static_cast<int>(items_.size()); }
  int GetButtons(std::vector<DLButton>* out) const override;
  int GetButtonCount() const override { return static_cast<int>(buttons_.size()); }

 protected:
  // A builder named after the first 63 bytes of `name`, with no items.
  explicit CDLStatBuilder(const char* name);
  std::vector<DLItem>* items() { return &items_; }

 private:
  char name_[64] = {};
  std::vector<DLItem> items_;
  std::vector<DLButton> buttons_;
};
