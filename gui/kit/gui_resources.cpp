/*
 * Collects pointers to the shared drawing objects into one block by calling a table of getter
 * functions, so the filling step works with any such table and block.
 */
#include "gui/kit/gui_resources.h"

namespace {
CGuiResources g_gui_resources;
}  // namespace

CGuiResources* const g_GuiResourcesPtr = &g_gui_resources;

const GuiResourceMakers kGuiResourceInstances = {&CBrushCache::Instance, &CFontCache::Instance, &CPenCache::Instance,
                                                 &CImageCache::Instance, &CTreeItemAttrTable::Instance};

void FillGuiResources(const GuiResourceMakers& makers, CGuiResources* block) {
  block->brushes = &makers.brushes();
  block->fonts = &makers.fonts();
  block->pens = &makers.pens();
  block->images = &makers.images();
  block->attrs = &makers.attrs();
}

void InitGuiResources() {
  static bool filled = false;
  if (filled) return;
  // Set before the filling, so a call that comes back here from one of the makers returns at once.
  filled = true;
  FillGuiResources(kGuiResourceInstances, g_GuiResourcesPtr);
}
