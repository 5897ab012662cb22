// Loading, laying out and binding a render data page.

#include "render/windows/render_data_wnd.h"

#include <algorithm>
#include <cmath>

#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "render/windows/render_data_lookup.h"

namespace {

// Gives up quietly at the first null link from the XML object to the metadata manager. The
// FindPackage test keeps a second window on the same manager from registering the package again.
void RegisterPackage(CVexoXML* xml) {
  CHalcorModule* module = xml != nullptr ? xml->GetXmlModule() : nullptr;
  CHalcorRoot* root = module != nullptr ? module->GetRoot() : nullptr;
  CMetaDataManager* manager = root != nullptr ? root->GetMetaDataManager() : nullptr;
  if (manager != nullptr && manager->FindPackage(md_package_render_data_def.name) == nullptr) {
    manager->RegisterPackage(&md_package_render_data_def);
  }
}

// Shares [low, high) out to `items` (columns or rows) by their fixed sizes
// and grown rates. Each item's span starts where the last ended; spans
// past `high` collapse to it.
template <class Item, class Size>
void ShareOut(std::vector<Item>* items, int32_t low, int32_t high, Size Item::*fixed, Size Item::*min_size,
              Size Item::*max_size) {
  // Summed in 64 bits, as several int32_t sizes together can pass the 32-bit range.
  int64_t fixed_sum = 0, rate_sum = 0;
  for (const Item& item : *items) {
    fixed_sum += item.*fixed;
    rate_sum += item.grown_rate;
  }
  // Negative when the fixed sizes exceed the range; positive rates then shrink their items. For
  // [0, 300) with two items of fixed size 100 and rates 1 and 3, 100 is free, the shares are 25
  // and 75, and the spans become 0–125 and 125–300.
  const int64_t free_space = int64_t{high} - low - fixed_sum;
  int64_t x = low;
  for (Item& item : *items) {
    // Rates that add up to 0 give no share.
    const double share = rate_sum != 0 ? static_cast<double>(free_space) * item.grown_rate / rate_sum : 0.0;
    // The clamp keeps the double within what int64_t can hold, since rates of opposite sign can
    // nearly cancel and make a share huge. Truncation may leave a remainder unused: 100 shared at
    // rates 1, 1, 1 gives 33 each.
    int64_t size = static_cast<int64_t>(std::trunc(std::clamp(share, -1e15, 1e15))) + item.*fixed;
    size = std::max<int64_t>(size, 0);
    // A limit of 0 means no limit. The maximum comes last, so it wins over a larger minimum. What
    // a limit adds or takes away is not shared out again among the other items.
    if (item.*min_size != 0) size = std::max<int64_t>(size, item.*min_size);
    if (item.*max_size != 0) size = std::min<int64_t>(size, item.*max_size);
    item.start = static_cast<int32_t>(std::min<int64_t>(x, high));
    x += size;
    item.end = static_cast<int32_t>(std::min<int64_t>(x, high));
  }
}

int32_t SideOf(const RenderPos& pos, int32_t extent) {
  // The product is taken in 64 bits before the division: 25 percent of 300 is 75. An absolute
  // position ignores the extent.
  return pos.b_per_rate ? static_cast<int32_t>(int64_t{pos.pos} * extent / 100) : pos.pos;
}

}  // namespace

void RenderRCToRect(int32_t width, int32_t height, RenderRC* rc) {
  rc->rect_left = SideOf(rc->left_pos, width);
  rc->rect_right = SideOf(rc->right_pos, width);
  rc->rect_top = SideOf(rc->top_pos, height);
  rc->rect_bottom = SideOf(rc->bottom_pos, height);
}

CRenderDataWnd::CRenderDataWnd(CVexoXML* xml, const RenderDataCaches& caches) : caches_(caches), xml_(xml) {
  RegisterPackage(xml_);
}

CRenderDataWnd::~CRenderDataWnd() = default;

// The current page stays untouched until the object has been loaded and its class checked; that
// check is what permits the static_cast. The root is copied into page_ before FreeResult gives the
// result back. Once the copy is made the answer is true whatever Relayout returns, whereas
// LoadRoot passes Relayout's answer on.
bool CRenderDataWnd::LoadFile(const char* path) {
  if (xml_ == nullptr || !xml_->LoadFile(path)) return false;
  const VexoXmlResult* result = xml_->GetResult();
  if (result->object == nullptr || result->class_def != MdClassOf<RenderRoot>()) {
    xml_->FreeResult();
    return false;
  }
  // layout_ points into page_, whose lists the assignment replaces.
  layout_ = nullptr;
  page_ = *static_cast<const RenderRoot*>(result->object);
  xml_->FreeResult();
  ClearBindings();
  Relayout();
  return true;
}

bool CRenderDataWnd::LoadRoot(const RenderRoot& root) {
  layout_ = nullptr;
  page_ = root;
  // The copy took the caller's bindings, which point into the caller's lists.
  ClearBindings();
  return Relayout();
}

void CRenderDataWnd::OnSize(int /*cx*/, int /*cy*/) {
  if (IsWindow()) Relayout();
}

void CRenderDataWnd::ClearBindings() {
  for (RenderLayer& layer : page_.vec_layer) {
    for (RenderElement& element : layer.vec_element) {
      element.bound_data = element.bound_style = element.bound_place = nullptr;
    }
  }
}

// Puts the lists that FindByName searches into the order its binary search needs. The sort is
// stable, so of entries with equal names the one that stood first is found. Columns, rows and the
// elements of a layer keep their order; columns and rows are addressed by index.
void CRenderDataWnd::SortPage() {
  for (Renderlayout& layout : page_.header.vec_layout) {
    render::SortByName(&layout.vec_layout_tb);
    render::SortByName(&layout.vec_rect);
  }
  render::SortByName(&page_.header.vec_layout);
  StyleZone& styles = page_.header.style_zone;
  render::SortByName(&styles.vec_text_style);
  render::SortByName(&styles.vec_line_style);
  render::SortByName(&styles.vec_image_style);
  render::SortByName(&styles.vec_rectange_style);
  render::SortByName(&styles.vec_table_style);
  render::SortByName(&page_.data.vec_dat_text);
  render::SortByName(&page_.data.vec_dat_line);
  render::SortByName(&page_.data.vec_dat_image);
  render::SortByName(&page_.data.vec_dat_rectangle);
  render::SortByName(&page_.vec_layer);
}

// The order matters: bindings are dropped, lists sorted, the hot layout found, its tables and
// rects computed, and only then elements bound to entries that no longer move.
bool CRenderDataWnd::Relayout() {
  const ui::UiRect client = GetClientRect();
  area_ = ui::UiRect{0, 0, client.Width(), client.Height()};
  // Sorting moves the entries the bindings point at.
  ClearBindings();
  SortPage();
  layout_ = render::FindByName(page_.header.vec_layout, page_.hot_layout);
  // Leaves the bindings null and asks for no repaint.
  if (layout_ == nullptr) return false;

  std::vector<RenderTable>& tables = layout_->vec_layout_tb;
  // Clears the last spans, so a table that fails this time keeps zeros instead of an old layout.
  for (RenderTable& table : tables) {
    table.b_laid_out = 0;
    for (TableCol& col : table.vec_col) col.start = col.end = 0;
    for (TableRow& row : table.vec_row) row.start = row.end = 0;
  }
  std::vector<TableState> states(tables.size(), TableState::kOpen);
  for (size_t i = 0; i < tables.size(); ++i) {
    // A table may already be done or failed here, because an earlier child laid it out as its
    // parent.
    if (states[i] == TableState::kOpen) LayoutTable(i, &states);
  }
  for (RenderRC& rc : layout_->vec_rect) RenderRCToRect(area_.Width(), area_.Height(), &rc);

  for (RenderLayer& layer : page_.vec_layer) {
    // Elements of a hidden layer keep the null bindings set above.
    if (layer.b_hide) continue;
    for (RenderElement& element : layer.vec_element) BindElement(&element);
  }
  Invalidate();
  return true;
}

// Each table is visited once: a failed table stays failed and a parent
// chain that returns to a table being laid out fails, so no page recurses
// without end or lays a table out twice.
bool CRenderDataWnd::LayoutTable(size_t index, std::vector<TableState>* states) {
  std::vector<RenderTable>& tables = layout_->vec_layout_tb;
  RenderTable& table = tables[index];
  (*states)[index] = TableState::kVisiting;
  // A table without a parent fills the whole client area.
  ui::UiRect area = area_;
  if (table.parent[0] != '\0') {
    RenderTable* parent = render::FindByName(tables, table.parent);
    // The pointer difference is the parent's index, as the list is not resized during layout. The
    // 0 used for a missing parent is not read, because ready tests for null first.
    const size_t at = parent != nullptr ? static_cast<size_t>(parent - tables.data()) : 0;
    // An open parent is laid out now, since its cell spans are needed below. If a names b as
    // parent and b names a, b finds a still visiting and fails, and then a fails too.
    const bool ready = parent != nullptr && ((*states)[at] == TableState::kDone ||
                                             ((*states)[at] == TableState::kOpen && LayoutTable(at, states)));
    // ready must be tested first: it rules out the null parent that the later conditions would
    // read.
    if (!ready || table.parent_col < 0 || table.parent_col >= static_cast<int32_t>(parent->vec_col.size()) ||
        table.parent_row < 0 || table.parent_row >= static_cast<int32_t>(parent->vec_row.size())) {
      (*states)[index] = TableState::kFailed;
      return false;
    }
    const TableCol& col = parent->vec_col[static_cast<size_t>(table.parent_col)];
    const TableRow& row = parent->vec_row[static_cast<size_t>(table.parent_row)];
    area = ui::UiRect{col.start, row.start, col.end, row.end};
  }
  ShareOut(&table.vec_col, area.left, area.right, &TableCol::width, &TableCol::min_width, &TableCol::max_width);
  ShareOut(&table.vec_row, area.top, area.bottom, &TableRow::height, &TableRow::min_height, &TableRow::max_height);
  table.b_laid_out = 1;
  (*states)[index] = TableState::kDone;
  return true;
}

// Needs layout_ set and the page sorted. A name that is not found gives a null binding. The
// pointers refer to entries of page_ and hold only until its lists are sorted or replaced.
void CRenderDataWnd::BindElement(RenderElement* element) {
  StyleZone& styles = page_.header.style_zone;
  RenderData& data = page_.data;
  std::vector<RenderTable>& tables = layout_->vec_layout_tb;
  switch (element->type) {
    case ELE_LINE:
      element->bound_style = render::FindByName(styles.vec_line_style, element->style);
      element->bound_data = render::FindByName(data.vec_dat_line, element->data);
      break;
    case ELE_RECTANGLE:
      element->bound_style = render::FindByName(styles.vec_rectange_style, element->style);
      element->bound_data = render::FindByName(data.vec_dat_rectangle, element->data);
      break;
    case ELE_TABLE:
      element->bound_style = render::FindByName(styles.vec_table_style, element->style);
      // A table element takes its data from the hot layout, by the name in its place and not by
      // element->data.
      element->bound_data = render::FindByName(tables, element->place.place);
      break;
    case ELE_TEXT:
      element->bound_style = render::FindByName(styles.vec_text_style, element->style);
      element->bound_data = render::FindByName(data.vec_dat_text, element->data);
      break;
    case ELE_IMAGE:
      element->bound_style = render::FindByName(styles.vec_image_style, element->style);
      element->bound_data = render::FindByName(data.vec_dat_image, element->data);
      break;
    // An unknown type leaves style and data null, but its place is still bound below.
    default: break;
  }
  const ElementPlace& place = element->place;
  if (place.type == PLACE_TABLE) {
    element->bound_place = render::FindByName(tables, place.place);
  } else if (place.type == PLACE_CELL) {
    const RenderTable* table = render::FindByName(tables, place.place);
    // Only an index inside the table binds, and the binding is the table, not the cell, so row and
    // column must still be read from the place. A table whose layout failed is bound as well, with
    // b_laid_out at 0.
    const bool inside = table != nullptr && place.col >= 0 && place.col < static_cast<int32_t>(table->vec_col.size()) &&
                        place.row >= 0 && place.row < static_cast<int32_t>(table->vec_row.size());
    element->bound_place = inside ? table : nullptr;
  } else if (place.type == PLACE_RECT) {
    element->bound_place = render::FindByName(layout_->vec_rect, place.place);
  }
}
