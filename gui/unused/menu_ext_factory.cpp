/*
 * Turns a menu definition file into menus. LoadFile reads and sorts the definitions, BuildMenus
 * appends a menu for each, and the lookups search the built menus alone, so a load by itself
 * changes nothing they return. Loading and saving each take a fresh XML engine from the root for
 * the length of one call.
 */
#include "gui/unused/menu_ext_factory.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "platform/disk_calls.h"
#include "platform/shell_open.h"

namespace {

// An XML engine of the root's XML module, released at the end of the scope.
class ScopedEngine {
 public:
  // A null root, or one without an XML module, leaves the engine null, so callers test get()
  // before use.
  explicit ScopedEngine(CHalcorRoot* root) {
    CHalcorModule* module = root ? root->GetXmlModule() : nullptr;
    if (module) engine_ = static_cast<CVexoXML*>(module->Create(reinterpret_cast<intptr_t>("CMenuExtFactory")));
  }
  ~ScopedEngine() {
    if (engine_) engine_->Release();
  }
  // A copy would release the same engine a second time.
  ScopedEngine(const ScopedEngine&) = delete;
  ScopedEngine& operator=(const ScopedEngine&) = delete;
  CVexoXML* get() const { return engine_; }

 private:
  CVexoXML* engine_ = nullptr;
};

}  // namespace

CMenuExtFactory::CMenuExtFactory(CHalcorRoot* root) : root_(root) {
  CMetaDataManager* manager = root_ ? root_->GetMetaDataManager() : nullptr;
  // Looking the name up first keeps a second factory on the same root from registering the package
  // again.
  if (manager && !manager->FindPackage(md_package_gui_src.name)) manager->RegisterPackage(&md_package_gui_src);
}

bool CMenuExtFactory::LoadFile(const char* path) {
  // Cleared before anything can fail, so each early return leaves no definitions. Menus built
  // earlier stay.
  definitions_.clear();
  ScopedEngine engine(root_);
  if (!engine.get() || !engine.get()->LoadFile(path)) return false;
  const VexoXmlResult* result = engine.get()->GetResult();
  // The cast below holds only for a VEC_Menu, so the class of the record is compared first.
  if (!result->object || result->class_def != MdClassOf<VEC_Menu>()) return false;
  // Copies the list, because the engine that produced the result is released on return.
  definitions_ = static_cast<const VEC_Menu*>(result->object)->vec_menu;
  // The stable sort keeps definitions of equal name in file order.
  std::stable_sort(definitions_.begin(), definitions_.end(),
                   [](const MenuDefine& a, const MenuDefine& b) { return std::strcmp(a.name, b.name) < 0; });
  return true;
}

bool CMenuExtFactory::BuildMenus() {
  for (const MenuDefine& definition : definitions_) {
    auto menu = std::make_unique<CMenuExt>(definition.name, this);
    for (const MenuItem& item : definition.vec_item) {
      // The separator bit wins: an item with MS_SEPARATOR and MS_CHECK becomes a plain separator
      // and loses its id and caption.
      if (item.ms_type & MS_SEPARATOR) {
        menu->AppendMenu(ui::MF_SEPARATOR);
        continue;
      }
      uint32_t flags = ui::MF_STRING;
      if (item.ms_type & MS_CHECK) flags |= ui::MF_CHECKED;
      if (item.ms_type & MS_GRAY) flags |= ui::MF_GRAYED;
      if (item.ms_type & MS_DISABLE) flags |= ui::MF_DISABLED;
      menu->AppendMenu(flags, static_cast<int>(item.menu_id), item.caption);
    }
    menus_.push_back(std::move(menu));
  }
  return true;
}

CMenuExt* CMenuExtFactory::FindMenu(const char* name) const {
  // Searches in build order, so after a second BuildMenus the menu from the first build is still
  // the one found.
  for (const auto& menu : menus_)
    if (name && std::strcmp(menu->GetName(), name) == 0) return menu.get();
  return nullptr;
}

CMenuExt* CMenuExtFactory::GetMenu(int index) const {
  return index >= 0 && index < GetMenuCount() ? menus_[index].get() : nullptr;
}

bool CMenuExtFactory::WriteSample(const char* path, int form, bool open) {
  VEC_Menu sample;
  sample.vec_menu.resize(1);
  sample.vec_menu[0].vec_item.resize(2);
  ScopedEngine engine(root_);
  if (!engine.get() || !engine.get()->SaveFile(path, MdClassOf<VEC_Menu>(), &sample, form)) return false;
  if (open) {
    // A relative path is joined to the current folder: "menus.xml" in /tmp is opened as
    // "/tmp/menus.xml".
    const std::string full = path[0] == '/' ? std::string(path) : platform::CurrentDir() + "/" + path;
    platform::ShellOpen(full.c_str(), nullptr);
  }
  return true;
}
