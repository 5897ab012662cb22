#pragma once
// A data-link builder: turns one entity's statistics into a named list of
// label and value lines (DLItem) ready to be shown, plus a list of buttons.
// Builders are ordered and matched by (kind, name).

#include <cstdint>
#include <vector>

#include "md/accounting_dl.h"

class CDLBuilderBase {
 public:
  virtual ~CDLBuilderBase() = default;

  // True when (kind, name) of this builder is below the other's: the
  // smaller kind first, then the byte-wise smaller name.
  virtual bool IsLess(const CDLBuilderBase& other) const = 0;
  // True when both kinds are equal and the names are byte-wise equal.
  virtual bool IsSame(const CDLBuilderBase& other) const = 0;
  // Appends the lines of the builder's statistics to its items; true.
  virtual bool Build() = 0;
  // Six hooks the interface keeps for builders to come (their places in
  // the interface are fixed, between Build and GetName); every builder
  // answers false and nothing calls them yet. Four take one word-sized
  // argument, two none.
  virtual bool Hook4(intptr_t argument) = 0;
  virtual bool Hook5(intptr_t argument) = 0;
  virtual bool Hook6() = 0;
  virtual bool Hook7(intptr_t argument) = 0;
  virtual bool Hook8(intptr_t argument) = 0;
  virtual bool Hook9() = 0;
  // The name of the entity the builder describes.
  virtual const char* GetName() const = 0;
  // The DLKind of the builder.
  virtual int32_t GetKind() const = 0;
  // The item at `index`, or null when the index is not below GetItemCount().
  virtual const DLItem* GetItem(int index) const = 0;
  // Replaces `out` with a copy of the items; answers their count.
  virtual int GetItems(std::vector<DLItem>* out) const = 0;
  virtual int GetItemCount() const = 0;
  // Replaces `out` with a copy of the buttons; answers their count.
  virtual int GetButtons(std::vector<DLButton>* out) const = 0;
  virtual int GetButtonCount() const = 0;
};
