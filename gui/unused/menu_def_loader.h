#pragma once
// The older menu definitions: menus and a navigation tree read from a plain
// XML file (TinyXML-2). The file holds, at its top level, "menu" elements
// (attributes "id", "language", "name", "type") with "menu_item" elements
// ("name", "type") at any depth below them, and one "navigate_define"
// element with "navigate_item" elements at any depth.
//
// Item ids come from one counter of the process: 100000 for the first item
// read, then one more for every item, across files and loaders.

#include <cstdint>
#include <string>
#include <vector>

// The kinds of the definitions.
constexpr int32_t kMenuDefChinese = 64;
constexpr int32_t kMenuDefEnglish = 65;
constexpr int32_t kMenuDefMain = 64;
constexpr int32_t kMenuDefOther = 65;
constexpr int32_t kMenuDefSeparator = 64;
constexpr int32_t kMenuDefCommand = 65;  // a command, or a pop-up when it has children

struct MenuDefItem {
  int32_t id = 0;
  std::string name;
  int32_t type = kMenuDefCommand;
  std::vector<MenuDefItem> children;
};

struct MenuDefRecord {
  int32_t id = -1;       // -1 when the file gives none
  int32_t language = 0;  // kMenuDefChinese, kMenuDefEnglish, or 0
  std::string name;
  int32_t type = kMenuDefOther;
  std::vector<MenuDefItem> items;
};

struct NavDefNode {
  std::string name;
  std::vector<NavDefNode> children;
};

class CMenuDefLoader {
 public:
  // Reads `path` (at most 255 bytes of it) at once.
  explicit CMenuDefLoader(const char* path);

  // False when the file did not parse or has no "navigate_define"; the
  // menus read before that stay.
  bool IsLoaded() const { return loaded_; }
  const char* GetPath() const { return path_; }
  const std::vector<MenuDefRecord>& GetMenus() const { return menus_; }
  const NavDefNode& GetNavigateRoot() const { return navigate_; }
  // The first menu of type kMenuDefMain, or null.
  const MenuDefRecord* FindMainMenu() const;

 private:
  bool Load();

  char path_[256] = {};
  bool loaded_ = false;
  std::vector<MenuDefRecord> menus_;
  NavDefNode navigate_;
};
