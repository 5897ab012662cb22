/*
 * Climbs two parents from a page, answering null if any step fails.
 */
#include "gui/rules/bra_pages.h"

#include "ui/windows/ui_window.h"

IBraEditor* EditorOfPage(ui::CUiWindow* page) {
  ui::CUiWindow* tab = page != nullptr ? page->GetParent() : nullptr;
  return tab != nullptr ? dynamic_cast<IBraEditor*>(tab->GetParent()) : nullptr;
}
