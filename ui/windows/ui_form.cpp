/*
 * Keeps a private copy of each added form in one map guarded by a mutex, and hands out pointers to
 * those copies.
 */
#include "ui/windows/ui_form.h"

#include <map>
#include <memory>
#include <mutex>

namespace ui {
namespace {

struct Catalog {
  std::mutex mutex;
  std::map<int, std::unique_ptr<UiForm>> forms;
};

Catalog& TheCatalog() {
  // Made on first use, so a form can be added even from a static initialiser.
  static Catalog catalog;
  return catalog;
}

}  // namespace

void UiFormCatalog::Add(const UiForm& form) {
  Catalog& c = TheCatalog();
  std::lock_guard lock(c.mutex);
  // Under an id already present this destroys the earlier copy, ending pointers got from Find or
  // All.
  c.forms[form.id] = std::make_unique<UiForm>(form);
}

const UiForm* UiFormCatalog::Find(int id) {
  Catalog& c = TheCatalog();
  std::lock_guard lock(c.mutex);
  auto it = c.forms.find(id);
  return it == c.forms.end() ? nullptr : it->second.get();
}

std::vector<const UiForm*> UiFormCatalog::All() {
  Catalog& c = TheCatalog();
  std::lock_guard lock(c.mutex);
  std::vector<const UiForm*> all;
  // The map's order makes the list ascend by id, whatever the order of adding.
  for (auto& [id, form] : c.forms) all.push_back(form.get());
  return all;
}

}  // namespace ui
