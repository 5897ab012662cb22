/*
 * Reads a whole XML file while the loader is being constructed and turns it into menu records and
 * a navigation tree. Two recursive readers collect the nested items by element name. Menus are
 * stored as they are read, before the navigation tree is looked for.
 */
#include "gui/unused/menu_def_loader.h"

#include <strings.h>
#include <tinyxml2.h>

#include <atomic>
#include <cstring>

#include "base/files/file_data.h"
#include "base/text/fixed_field.h"

namespace {

using tinyxml2::XMLElement;

// Atomic, so loaders running on different threads cannot draw the same id.
std::atomic<int32_t> g_next_item_id{100000};

std::string Attribute(const XMLElement* element, const char* name) {
  const char* value = element->Attribute(name);
  return value ? value : "";
}

// Upper and lower case are treated alike; a missing or unknown language gives 0.
int32_t LanguageOf(const char* text) {
  if (!text) return 0;
  if (strcasecmp(text, "Chinese") == 0) return kMenuDefChinese;
  if (strcasecmp(text, "English") == 0) return kMenuDefEnglish;
  return 0;
}

// The "menu_item" elements below `parent`, depth first: each goes to the
// children of its nearest "menu_item" ancestor, or to `items`.
void ReadItems(const XMLElement* parent, std::vector<MenuDefItem>* items) {
  for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (std::strcmp(e->Name(), "menu_item") != 0) {
      // Other elements are transparent: items inside them join the same list, as if the wrapper
      // were not there.
      ReadItems(e, items);
      continue;
    }
    MenuDefItem item;
    // Drawn before the children are read, so a parent's id is lower than its descendants': 100000
    // for the parent, 100001 for its first child.
    item.id = g_next_item_id++;
    item.name = Attribute(e, "name");
    item.type = Attribute(e, "type") == "separator" ? kMenuDefSeparator : kMenuDefCommand;
    ReadItems(e, &item.children);
    items->push_back(std::move(item));
  }
}

void ReadNavigate(const XMLElement* parent, std::vector<NavDefNode>* nodes) {
  for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (std::strcmp(e->Name(), "navigate_item") != 0) {
      ReadNavigate(e, nodes);
      continue;
    }
    NavDefNode node;
    node.name = Attribute(e, "name");
    ReadNavigate(e, &node.children);
    nodes->push_back(std::move(node));
  }
}

}  // namespace

CMenuDefLoader::CMenuDefLoader(const char* path) {
  // The path has to be copied first, because Load reads it from the member.
  base::CopyToField(path_, path);
  loaded_ = Load();
}

bool CMenuDefLoader::Load() {
  std::vector<char> bytes;
  if (!base::LoadFileData(path_, bytes)) return false;
  tinyxml2::XMLDocument document;
  if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) return false;
  for (const XMLElement* e = document.FirstChildElement("menu"); e; e = e->NextSiblingElement("menu")) {
    MenuDefRecord& menu = menus_.emplace_back();
    // The default of -1 also applies when the attribute is not a number.
    menu.id = e->IntAttribute("id", -1);
    menu.language = LanguageOf(e->Attribute("language"));
    menu.name = Attribute(e, "name");
    // This comparison is case-sensitive, unlike the language: "Main" counts as kMenuDefOther.
    menu.type = Attribute(e, "type") == "main" ? kMenuDefMain : kMenuDefOther;
    ReadItems(e, &menu.items);
  }
  // Only the first such element at the top level is used.
  const XMLElement* navigate = document.FirstChildElement("navigate_define");
  if (!navigate) return false;
  navigate_.name = Attribute(navigate, "name");
  ReadNavigate(navigate, &navigate_.children);
  return true;
}

const MenuDefRecord* CMenuDefLoader::FindMainMenu() const {
  for (const MenuDefRecord& menu : menus_)
    if (menu.type == kMenuDefMain) return &menu;
  return nullptr;
}
