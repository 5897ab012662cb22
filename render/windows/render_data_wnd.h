#pragma once
// A child window that shows a page of render data records (RenderRoot):
// it lays out the layout named by the page's hot_layout (nested tables
// whose columns and rows share the space by weights, and rectangles),
// binds every element of the visible layers to its style, data and place
// by name, and paints the visible layers, in name order, through a back
// buffer with the shared drawing caches.
//
// The page is the window's own copy; each load replaces it whole and
// starts with no element bound. A relayout sorts the page's lists by name,
// so bindings always point into the window's own lists.

#include <cstdint>

#include "md/render_data_def.h"
#include "ui/windows/ui_window.h"

class CBrushCache;
class CFontCache;
class CPenCache;
class CImageCache;
class CVexoXML;

// The drawing caches a render data window paints with (not owned).
struct RenderDataCaches {
  CBrushCache* brushes = nullptr;
  CFontCache* fonts = nullptr;
  CPenCache* pens = nullptr;
  CImageCache* images = nullptr;
};

// The rectangle of `rc` in an area of `width` × `height`: each side its
// position, or that percentage of the width (left, right) or height (top,
// bottom).
void RenderRCToRect(int32_t width, int32_t height, RenderRC* rc);

class CRenderDataWnd : public ui::CUiWindow {
 public:
  // `xml` (not owned, outlives the window) loads pages; registers the
  // package render_data_def with its root when missing. `caches` must hold
  // all four caches.
  CRenderDataWnd(CVexoXML* xml, const RenderDataCaches& caches);
  ~CRenderDataWnd() override;

  // Loads the page of the XML file at `path`; false, keeping the page,
  // when it does not load or its root is not a RenderRoot. True once the
  // page is taken, whatever its relayout answers.
  bool LoadFile(const char* path);
  // Copies `root` (left unchanged) into the page and relays it out;
  // answers the relayout.
  bool LoadRoot(const RenderRoot& root);
  // Lays out and binds the page in the window's rectangle and repaints;
  // false, binding nothing, when no layout has the hot_layout name.
  bool Relayout();

  const RenderRoot& Page() const { return page_; }
  const Renderlayout* CurrentLayout() const { return layout_; }

 protected:
  void OnPaint(ui::CUiDC& dc) override;
  void OnSize(int cx, int cy) override;

 private:
  enum class TableState : uint8_t { kOpen, kVisiting, kDone, kFailed };

  void SortPage();
  void ClearBindings();
  bool LayoutTable(size_t index, std::vector<TableState>* states);
  void BindElement(RenderElement* element);
  void DrawLayer(ui::CUiDC& dc, const RenderLayer& layer) const;
  void DrawElement(ui::CUiDC& dc, const RenderElement& element, const ui::UiRect& rect) const;

  RenderRoot page_;
  Renderlayout* layout_ = nullptr;
  RenderDataCaches caches_;
  CVexoXML* xml_;
  ui::UiRect area_;
};
