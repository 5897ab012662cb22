#pragma once
// Dialog forms described in code: the form's id, caption, client size, kind
// and font, and its items in tab order. A catalogue holds every form of the
// program by id.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/windows/ui_defs.h"

namespace ui {

// The kind of control an item makes when no member is bound to it.
enum class UiItemKind {
  kStatic,
  kButton,
  kEdit,
  kProgress,
  kCustom,
  kComboBox,
  kDateTime,
  kTabCtrl,
  kListView,
  kTreeView
};
// kTip: a top-level pop-up without caption or frame that stays on top of the
// program's other windows (a hover tip).
enum class UiFormKind { kPopup, kChild, kTip };

struct UiFormItem {
  UiFormItem() = default;
  UiFormItem(int item_id, UiItemKind item_kind, std::string text, UiRect place, uint32_t item_style = WS_VISIBLE,
             int item_stack = 0)
      : id(item_id), kind(item_kind), caption(std::move(text)), rect(place), style(item_style), stack(item_stack) {}

  int id = 0;
  UiItemKind kind = UiItemKind::kStatic;
  std::string caption;  // GBK
  UiRect rect;          // client coordinates of the form, pixels
  uint32_t style = WS_VISIBLE;
  int stack = 0;  // items of one non-zero stack may overlap (pages shown in turn)
};

struct UiForm {
  UiForm() = default;
  UiForm(int form_id, std::string text, int client_width, int client_height, UiFormKind form_kind = UiFormKind::kPopup)
      : id(form_id), caption(std::move(text)), width(client_width), height(client_height), kind(form_kind) {}

  int id = 0;
  std::string caption;  // GBK
  int width = 0;        // client size, pixels
  int height = 0;
  UiFormKind kind = UiFormKind::kPopup;
  std::string font_face = "宋体";
  int font_px = 12;
  std::vector<UiFormItem> items;  // tab order
};

class UiFormCatalog {
 public:
  // Adds (or replaces) the form with `form.id`.
  static void Add(const UiForm& form);
  // The form with `id`, or null; valid until the form is replaced.
  static const UiForm* Find(int id);
  // Every form, by id.
  static std::vector<const UiForm*> All();
};

}  // namespace ui
