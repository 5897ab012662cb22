#pragma once
// The shared drawing resources of the client's windows: the four caches and
// the item attribute table, filled once at start-up by InitGuiResources and
// never written afterwards. Controls take the block in their constructors
// and read through it; the block owns nothing.

#include "gui/kit/tree_item_attr_table.h"
#include "render/drawing/brush_cache.h"
#include "render/drawing/font_cache.h"
#include "render/drawing/image_cache.h"
#include "render/drawing/pen_cache.h"

struct CGuiResources {
  CBrushCache* brushes = nullptr;
  CFontCache* fonts = nullptr;
  CPenCache* pens = nullptr;
  CImageCache* images = nullptr;
  CTreeItemAttrTable* attrs = nullptr;
};

// The functions that give each field its object, in the block's field order.
struct GuiResourceMakers {
  CBrushCache& (*brushes)();
  CFontCache& (*fonts)();
  CPenCache& (*pens)();
  CImageCache& (*images)();
  CTreeItemAttrTable& (*attrs)();
};

// The process's block; empty until InitGuiResources ran.
extern CGuiResources* const g_GuiResourcesPtr;

// The five Instance functions.
extern const GuiResourceMakers kGuiResourceInstances;

// Fills `block` by calling each maker once, in field order.
void FillGuiResources(const GuiResourceMakers& makers, CGuiResources* block);

// Fills *g_GuiResourcesPtr from kGuiResourceInstances on the first call;
// later calls change nothing. User-interface thread, once a window-layer
// application exists (the caches draw with it).
void InitGuiResources();
