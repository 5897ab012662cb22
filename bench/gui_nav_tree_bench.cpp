// The accounting navigation tree's display functions against a plain
// QTreeWidget doing the same, in one run, offscreen
// (QT_QPA_PLATFORM=offscreen):
//  - the category section rebuilt from 5,000 categories in 500 chains of
//    depth 10 (income and expense in turn), and from one chain of 2,000
//    whose ids descend from the top (every child listed before its
//    parent); against the widget's two category nodes emptied and the same
//    items built under their parents;
//  - the account section brought up to date from 2,000 accounts, one of
//    them renamed each time; against the widget's 2,000 items compared with
//    the same list by text and the changed one set.

#include <benchmark/benchmark.h>

#include <QHash>
#include <QTreeWidget>
#include <cstdio>
#include <vector>

#include "bench/bench_app.h"
#include "bench/bench_ratios.h"
#include "gui/controls/lists/styled_tree_ctrl.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_text.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 400;
constexpr int kChains = 500;
constexpr int kDepth = 10;
constexpr int kLongChain = 2000;
constexpr int kAccounts = 2000;

ui::CUiApp& App() { return zel_bench::BenchApp("gui_nav_tree_bench"); }

BillType Category(int32_t id, int32_t parent, int32_t type) {
  BillType category{};
  category.id = id;
  category.parent_id = parent;
  category.type = type;
  std::snprintf(category.name, sizeof category.name, "类别%d", id);
  return category;
}

// 500 chains of 10: ids 1 to 5,000, each chain's top first.
VEC_BillType DeepForest() {
  VEC_BillType list;
  for (int32_t id = 1; id <= kChains * kDepth; ++id) {
    const int32_t chain = (id - 1) / kDepth;
    const bool top = (id - 1) % kDepth == 0;
    list.vec_bill_type.push_back(Category(id, top ? 0 : id - 1, chain % 2 ? BT_TYPE_INCOME : BT_TYPE_EXPENSE));
  }
  return list;
}

// One expense chain: id 2,000 on top, each id the child of the one above
// it, listed by ascending id.
VEC_BillType DescendingChain() {
  VEC_BillType list;
  for (int32_t id = 1; id <= kLongChain; ++id)
    list.vec_bill_type.push_back(Category(id, id == kLongChain ? 0 : id + 1, BT_TYPE_EXPENSE));
  return list;
}

VEC_AccountingAccount Accounts() {
  VEC_AccountingAccount list;
  for (int32_t id = 1; id <= kAccounts; ++id) {
    AccountingAccount account{};
    account.id = id;
    std::snprintf(account.name, sizeof account.name, "账户%d", id);
    list.vec_acc.push_back(account);
  }
  return list;
}

// Renames account `turn` % 2,000 to a name it did not have before.
void RenameOne(VEC_AccountingAccount* list, int64_t turn) {
  AccountingAccount& account = list->vec_acc[static_cast<size_t>(turn % kAccounts)];
  std::snprintf(account.name, sizeof account.name, "账户%d-%lld", account.id, static_cast<long long>(turn));
}

// Our tree with the accounting panel's fixed nodes built.
struct OurTree {
  ui::CUiWindow host;
  CTreeItemKeyMap keys;
  CStyledTreeCtrl tree{(App(), InitGuiResources(), g_GuiResourcesPtr)};
  GuiDataListener listener;

  OurTree() {
    host.Create(nullptr, 0, "", ui::UiRect{0, 0, kWidth, kHeight});
    tree.Create(&host, 1069, ui::UiRect{0, 0, kWidth, kHeight},
                ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT);
    g_NavAccountingTreeKeys = &keys;
    listener.owner = &tree;
    LogContext context{};
    context.b_is_login = true;
    context.b_is_bill_book_open = true;
    ShowNavAccountingTree(&listener, MdClassOf<LogContext>(), &context);
  }
  ~OurTree() {
    g_GuiResourcesPtr->attrs->RemoveAll(&tree);
    g_NavAccountingTreeKeys = nullptr;
  }
};

// The reference: a QTreeWidget with the same fixed nodes the sections use.
struct Reference {
  bool app_made = (App(), true);  // before the first widget
  QTreeWidget view;
  QTreeWidgetItem* income = nullptr;
  QTreeWidgetItem* expense = nullptr;
  QTreeWidgetItem* accounts = nullptr;
  QHash<int32_t, QTreeWidgetItem*> account_items;

  Reference() {
    view.setHeaderHidden(true);
    view.setGeometry(0, 0, kWidth, kHeight);
    accounts = new QTreeWidgetItem(&view, QStringList(ui::UiText::ToQt("账户")));
    auto* types = new QTreeWidgetItem(&view, QStringList(ui::UiText::ToQt("收支类别")));
    income = new QTreeWidgetItem(types, QStringList(ui::UiText::ToQt("收入类别")));
    expense = new QTreeWidgetItem(types, QStringList(ui::UiText::ToQt("支出类别")));
    income->setForeground(0, QColor(0, 128, 0));
    expense->setForeground(0, QColor(128, 0, 0));
    view.show();
  }

  // Empties both category nodes, then puts every category under its parent
  // (or its kind's node): items made first, linked by id afterwards.
  void BuildCategories(const VEC_BillType& list) {
    qDeleteAll(income->takeChildren());
    qDeleteAll(expense->takeChildren());
    QHash<int32_t, QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(list.vec_bill_type.size()));
    for (const BillType& category : list.vec_bill_type)
      items.insert(category.id, new QTreeWidgetItem(QStringList(ui::UiText::ToQt(category.name))));
    for (const BillType& category : list.vec_bill_type) {
      QTreeWidgetItem* parent = items.value(category.parent_id, nullptr);
      if (parent == nullptr) parent = category.type == BT_TYPE_INCOME ? income : expense;
      parent->addChild(items.value(category.id));
    }
  }

  // Compares each item's text with the list and sets the ones that differ.
  void UpdateAccounts(const VEC_AccountingAccount& list) {
    for (const AccountingAccount& account : list.vec_acc) {
      const QString name = ui::UiText::ToQt(account.name);
      QTreeWidgetItem*& item = account_items[account.id];
      if (item == nullptr) {
        item = new QTreeWidgetItem(accounts, QStringList(name));
      } else if (item->text(0) != name) {
        item->setText(0, name);
      }
    }
  }
};

void OursCategories(benchmark::State& state, const VEC_BillType& list) {
  OurTree ours;
  VEC_BillType data = list;
  for (auto _ : state) ShowNavBillTypes(&ours.listener, MdClassOf<VEC_BillType>(), &data);
  state.counters["items"] = ours.tree.GetCount();
}

void ReferenceCategories(benchmark::State& state, const VEC_BillType& list) {
  Reference ref;
  for (auto _ : state) ref.BuildCategories(list);
}

void BM_Ours_DeepCategories(benchmark::State& state) { OursCategories(state, DeepForest()); }
void BM_Reference_DeepCategories(benchmark::State& state) { ReferenceCategories(state, DeepForest()); }
void BM_Ours_DescendingChain(benchmark::State& state) { OursCategories(state, DescendingChain()); }
void BM_Reference_DescendingChain(benchmark::State& state) { ReferenceCategories(state, DescendingChain()); }

void BM_Ours_RenameAccount(benchmark::State& state) {
  OurTree ours;
  VEC_AccountingAccount list = Accounts();
  ShowNavAccounts(&ours.listener, MdClassOf<VEC_AccountingAccount>(), &list);
  int64_t turn = 0;
  for (auto _ : state) {
    RenameOne(&list, turn++);
    ShowNavAccounts(&ours.listener, MdClassOf<VEC_AccountingAccount>(), &list);
  }
}

void BM_Reference_RenameAccount(benchmark::State& state) {
  Reference ref;
  VEC_AccountingAccount list = Accounts();
  ref.UpdateAccounts(list);
  int64_t turn = 0;
  for (auto _ : state) {
    RenameOne(&list, turn++);
    ref.UpdateAccounts(list);
  }
}

}  // namespace

BENCHMARK(BM_Ours_DeepCategories)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_DeepCategories)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_DescendingChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_DescendingChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_RenameAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_RenameAccount)->Unit(benchmark::kMillisecond);

ZEL_BENCH_RATIO("BM_Ours_DeepCategories", "BM_Reference_DeepCategories");
ZEL_BENCH_RATIO("BM_Ours_DescendingChain", "BM_Reference_DescendingChain");
ZEL_BENCH_RATIO("BM_Ours_RenameAccount", "BM_Reference_RenameAccount");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
