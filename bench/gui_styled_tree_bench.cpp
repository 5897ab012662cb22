// Painting a tree of 10,000 items (100 roots of 99 children, all expanded)
// in 300 x 400 pixels, at the top and scrolled to the end: the styled tree
// with an attribute entry (text colour, every tenth also a background) for
// every item, the window layer's plain tree, and as the reference a plain
// QTreeView over a bare model of the same items, in the same run. Run with
// QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QImage>
#include <QTreeView>
#include <cstdio>
#include <memory>

#include "bench/bench_app.h"
#include "bench/bench_ratios.h"
#include "gui/controls/lists/styled_tree_ctrl.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_internal.h"

namespace {

constexpr int kRoots = 100;
constexpr int kChildren = 99;
constexpr int kWidth = 300;
constexpr int kHeight = 400;

void ItemText(int root, int child, char* out, int cap) {
  if (child < 0) {
    std::snprintf(out, cap, "root %d", root);
  } else {
    std::snprintf(out, cap, "item %d-%d", root, child);
  }
}

ui::CUiApp& App() { return zel_bench::BenchApp("gui_styled_tree_bench"); }

CGuiResources* Resources() {
  App();
  InitGuiResources();
  return g_GuiResourcesPtr;
}

// A tree window of ours, filled and expanded, with the last item's handle.
template <class Tree>
struct OurTree {
  ui::CUiWindow host;
  Tree tree;
  ui::HTREEITEM last = 0;

  template <class... Args>
  explicit OurTree(Args... args) : tree(args...) {
    App();
    host.Create(nullptr, 0, "", ui::UiRect{0, 0, kWidth, kHeight});
    tree.Create(&host, 1, ui::UiRect{0, 0, kWidth, kHeight}, ui::TVS_HASBUTTONS | ui::TVS_HASLINES);
    // Filled collapsed, then expanded: the tree recounts its shown rows on
    // every change.
    char text[32];
    for (int r = 0; r < kRoots; ++r) {
      ItemText(r, -1, text, sizeof text);
      const ui::HTREEITEM root = tree.InsertItem(text);
      for (int c = 0; c < kChildren; ++c) {
        ItemText(r, c, text, sizeof text);
        last = tree.InsertItem(text, root);
      }
    }
    for (ui::HTREEITEM root = tree.GetRootItem(); root != 0; root = tree.GetNextSiblingItem(root)) {
      tree.Expand(root, ui::TVE_EXPAND);
    }
  }
  QWidget* Widget() { return tree.Impl()->widget; }
};

// Styled, with an entry for every item.
struct Styled : OurTree<CStyledTreeCtrl> {
  Styled() : OurTree<CStyledTreeCtrl>(Resources()) {
    CTreeItemAttrTable& attrs = *g_GuiResourcesPtr->attrs;
    for (ui::HTREEITEM item = 1; item <= last; ++item) {
      attrs.SetTextColor(&tree, static_cast<int32_t>(item), ui::RGB(0, 0, 255));
      if (item % 10 == 0) attrs.SetBkColor(&tree, static_cast<int32_t>(item), ui::RGB(255, 255, 0));
    }
  }
  ~Styled() { g_GuiResourcesPtr->attrs->RemoveAll(&tree); }
};

// The items of the reference: an index's internal id is 0 for a root and
// its root's row + 1 for a child.
class BareTreeModel : public QAbstractItemModel {
 public:
  QModelIndex index(int row, int column, const QModelIndex& parent) const override {
    if (!parent.isValid()) return createIndex(row, column, quintptr{0});
    return createIndex(row, column, static_cast<quintptr>(parent.row() + 1));
  }
  QModelIndex parent(const QModelIndex& child) const override {
    if (!child.isValid() || child.internalId() == 0) return QModelIndex();
    return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr{0});
  }
  int rowCount(const QModelIndex& parent) const override {
    if (!parent.isValid()) return kRoots;
    return parent.internalId() == 0 ? kChildren : 0;
  }
  int columnCount(const QModelIndex&) const override { return 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return QVariant();
    char text[32];
    const bool root = index.internalId() == 0;
    ItemText(root ? index.row() : static_cast<int>(index.internalId() - 1), root ? -1 : index.row(), text, sizeof text);
    return QString::fromLatin1(text);
  }
};

struct Reference {
  bool app_made = (App(), true);  // before the first widget
  BareTreeModel model;
  QTreeView view;
  Reference() {
    view.setModel(&model);
    view.setHeaderHidden(true);
    view.setFont(ui::DialogFont());
    view.setGeometry(0, 0, kWidth, kHeight);
    view.expandAll();
    view.show();
  }
};

QImage Canvas() { return QImage(kWidth, kHeight, QImage::Format_RGB32); }

template <class Ours>
void PaintOurs(benchmark::State& state, bool at_end) {
  Ours ours;
  if (at_end) ours.tree.EnsureVisible(ours.last);
  QImage image = Canvas();
  for (auto _ : state) ours.Widget()->render(&image);
}

// One view for both runs, never destroyed: the view drops its 10,000
// expanded items' persistent indices one by one (quadratic), which would
// take minutes.
Reference& TheReference() {
  static Reference* ref = new Reference;
  return *ref;
}

void PaintReference(benchmark::State& state, bool at_end) {
  Reference& ref = TheReference();
  if (!at_end) ref.view.scrollToTop();
  if (at_end) ref.view.scrollToBottom();
  QImage image = Canvas();
  for (auto _ : state) ref.view.render(&image);
}

void BM_Styled_PaintTop(benchmark::State& state) { PaintOurs<Styled>(state, false); }
void BM_Plain_PaintTop(benchmark::State& state) { PaintOurs<OurTree<ui::CUiTreeView>>(state, false); }
void BM_Reference_PaintTop(benchmark::State& state) { PaintReference(state, false); }
void BM_Styled_PaintEnd(benchmark::State& state) { PaintOurs<Styled>(state, true); }
void BM_Plain_PaintEnd(benchmark::State& state) { PaintOurs<OurTree<ui::CUiTreeView>>(state, true); }
void BM_Reference_PaintEnd(benchmark::State& state) { PaintReference(state, true); }

}  // namespace

BENCHMARK(BM_Styled_PaintTop);
BENCHMARK(BM_Plain_PaintTop);
BENCHMARK(BM_Reference_PaintTop);
BENCHMARK(BM_Styled_PaintEnd);
BENCHMARK(BM_Plain_PaintEnd);
BENCHMARK(BM_Reference_PaintEnd);
ZEL_BENCH_RATIO("BM_Styled_PaintTop", "BM_Reference_PaintTop");
ZEL_BENCH_RATIO("BM_Styled_PaintEnd", "BM_Reference_PaintEnd");
ZEL_BENCH_RATIO("BM_Plain_PaintTop", "BM_Reference_PaintTop");
ZEL_BENCH_RATIO("BM_Plain_PaintEnd", "BM_Reference_PaintEnd");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
