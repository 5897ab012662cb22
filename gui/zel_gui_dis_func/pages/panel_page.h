#pragma once
// What a page made by the page factory with an argument implements: the
// category page takes its category kind (before its window exists), the
// single-entity pages their record (after).

#include <cstdint>

class IPanelPage {
 public:
  // `id` is the record's id (the category kind for the category page);
  // `name` its name ("" for the category page).
  virtual void SetEntity(int32_t id, const char* name) = 0;

 protected:
  ~IPanelPage() = default;
};
