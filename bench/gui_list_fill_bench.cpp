// The list display functions against a plain QTableView doing the same, in
// one run, drawn offscreen (QT_QPA_PLATFORM=offscreen):
//  - a batch end that republishes 100,000 bills (one fewer or one more in
//    turn) to a bill list subscribed to the data pool, with colours on and
//    off, then its first paint; against a model reset of the same rows and
//    the view's first paint, the model answering the same colours, the view
//    painting what our list paints (no row numbers, no grid, our row
//    height; the old reference draws the view's grid);
//  - sorting 100,000 account rows, written by the account filler, by their
//    name column with the list's own sort (the bill list sorts through its
//    column-click callback, which lives elsewhere), ascending and
//    descending in turn; against a QTableView sorting the same texts
//    through a QSortFilterProxyModel (without row numbers, as our list; the
//    old reference keeps them).

#include <benchmark/benchmark.h>

#include <QColor>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/time/time_format.h"
#include "bench/bench_ratios.h"
#include "bench/list_bench_support.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "md/accounting_dto.h"
#include "md/gui_src.h"
#include "metadata/gui_src_list_defs.h"
#include "ui/windows/ui_text.h"

namespace {

using list_bench::kHeight;
using list_bench::kWidth;

constexpr int kBills = 100000;
constexpr int kColumns = 8;
constexpr int kColumnWidth = 80;  // the default width of every bill column
constexpr int kRowHeight = 23;
constexpr char kBillKey[] = "Bench::m_ListBillRecord";
constexpr char kAccountKey[] = "Bench::m_ListAcc";
// The field shown at each position of the default bill-list layout.
constexpr int kFieldAt[kColumns] = {0, 1, 6, 2, 3, 4, 5, 7};

const char* const kWords[] = {"现金", "银行卡", "信用卡", "工资", "餐饮", "交通", "日常项目", "张三"};

BillRecord MakeBill(int i) {
  BillRecord bill{};
  bill.id = i + 1;
  bill.t_time = 1312848000 + i * 3600;
  bill.money = ((i * 7919) % 20001 - 10000) / 4.0;
  std::snprintf(bill.accounting_account, sizeof bill.accounting_account, "%s账户", kWords[i % 3]);
  std::snprintf(bill.project, sizeof bill.project, "%s%d", kWords[6], i % 5);
  std::snprintf(bill.bill_type, sizeof bill.bill_type, "%s", kWords[3 + i % 3]);
  std::snprintf(bill.person, sizeof bill.person, "%s", kWords[7]);
  std::snprintf(bill.comment, sizeof bill.comment, "备注%d", (i * 31) % 1000);
  return bill;
}

// Colours of every bill: its account always, its category on every other.
DisBillRecord MakeColours(const BillRecord& bill) {
  static const int32_t kPalette[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
  const int32_t shade = kPalette[bill.id % 5];
  return DisBillRecord{bill.id, -1, -1, -1, shade, -1, bill.id % 2 ? shade : -1, -1};
}

// The text of `field` of `bill`, as the bill list shows it.
void BillCellText(const BillRecord& bill, int field, char* out, size_t cap) {
  switch (field) {
    case 0: base::FormatDateTimeInto(out, cap, bill.t_time); return;
    case 1: std::snprintf(out, cap, "%s", bill.accounting_account); return;
    case 2: std::snprintf(out, cap, "%s", bill.project); return;
    case 3: std::snprintf(out, cap, "%s", bill.bill_type); return;
    case 4: bill.money > 0.001 ? (void)std::snprintf(out, cap, "%.2lf", bill.money) : (void)(out[0] = '\0'); return;
    case 5: bill.money < -0.001 ? (void)std::snprintf(out, cap, "%.2lf", -bill.money) : (void)(out[0] = '\0'); return;
    case 6: std::snprintf(out, cap, "%s", bill.person); return;
    default: std::snprintf(out, cap, "%s", bill.comment); return;
  }
}

// The bills the bill list's display-info callback reads.
const VEC_BillRecord* g_shown = nullptr;

void ShowBillCell(CDataListCtrl* list, int row, int column, void* request) {
  auto& item = static_cast<ui::UiNmLvDispInfo*>(request)->item;
  BillCellText(g_shown->vec_bill_record[static_cast<size_t>(row)], list->GetColumnField(column), item.text,
               static_cast<size_t>(item.text_max));
}

// A list of the window layer subscribed to its layout and rows in a pool.
struct PooledList {
  CGuiDataPool pool{nullptr, nullptr};
  ui::CUiWindow parent;
  CDataListCtrl list;

  PooledList(const char* key, int list_type) : list(key, kRowHeight, list_type) {
    list_bench::App();
    parent.Create(nullptr, 0, "", ui::UiRect{0, 0, kWidth, kHeight});
    list.CreateAsItem(&parent, 1, ui::UiRect{0, 0, kWidth, kHeight}, ui::LVS_REPORT);
  }
  // Publishes the default layout of the list's type (columns 80 wide, not
  // fitted), with `disp_info`, and applies it.
  void ApplyLayout(ListDispInfoFn disp_info) {
    const int32_t batch = pool.BeginUpdate();
    auto* init =
        static_cast<ListCtrlInit*>(pool.ModifyData(batch, MdClassOf<ListCtrlInit>(), list.GetStateKey(), nullptr));
    metadata::DefaultListCtrlInit(list.GetListType(), list.GetStateKey(), init);
    init->b_auto_range = false;
    init->func_disp_info = disp_info;
    pool.EndUpdate(batch);
    pool.Subscribe(ListOwner(&list), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), list.GetStateKey(), 0, 0);
    pool.NotifyListener(ListOwner(&list), MdClassOf<ListCtrlInit>(), list.GetStateKey());
  }
  QWidget* Widget() { return list.Impl()->widget; }
};

struct OurBillList : PooledList {
  BillRecord spare;  // the last bill, dropped and put back in turn

  explicit OurBillList(bool colours) : PooledList(kBillKey, 1) {
    // The list reads its colours from the program's pool, as its cells do.
    CZELUser::SetDataPool(&pool);
    ApplyLayout(&ShowBillCell);
    const int32_t batch = pool.BeginUpdate();
    auto* bills = Bills(batch);
    bills->b_show_color = colours;
    for (int i = 0; i < kBills; ++i) bills->vec_bill_record.push_back(MakeBill(i));
    for (const BillRecord& bill : bills->vec_bill_record) bills->vec_dis_br.push_back(MakeColours(bill));
    spare = bills->vec_bill_record.back();
    g_shown = bills;
    pool.EndUpdate(batch);
    pool.Subscribe(ListOwner(&list), &FillBillRecordList, MdClassOf<VEC_BillRecord>(), kBillKey, 0, 0);
  }
  ~OurBillList() { CZELUser::SetDataPool(nullptr); }
  VEC_BillRecord* Bills(int32_t batch) {
    return static_cast<VEC_BillRecord*>(pool.ModifyData(batch, MdClassOf<VEC_BillRecord>(), kBillKey, nullptr));
  }
  // One batch as a business object ends it: the bills changed, the list refilled.
  void Republish(bool shorter) {
    const int32_t batch = pool.BeginUpdate();
    auto& rows = Bills(batch)->vec_bill_record;
    if (shorter) {
      rows.pop_back();
    } else {
      rows.push_back(spare);
    }
    pool.EndUpdate(batch);
  }
};

// The same bills and colours for the reference view.
class BillModel : public list_bench::ResetModel {
 public:
  explicit BillModel(bool colours) : ResetModel(kColumns), colours_(colours) {
    for (int i = 0; i < kBills; ++i) bills_.push_back(MakeBill(i));
    for (const BillRecord& bill : bills_) shades_.push_back(MakeColours(bill));
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const BillRecord& bill = bills_[static_cast<size_t>(index.row())];
    const int field = kFieldAt[index.column()];
    if (role == Qt::DisplayRole) {
      char text[256];
      BillCellText(bill, field, text, sizeof text);
      return ui::UiText::ToQt(text);
    }
    if (!colours_ || (role != Qt::BackgroundRole && role != Qt::ForegroundRole)) return QVariant();
    const int32_t shade = ShadeOf(bill.id, field);
    if (shade == -1) return QVariant();
    const uint32_t c = role == Qt::BackgroundRole ? static_cast<uint32_t>(shade) : ~static_cast<uint32_t>(shade);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  }

 private:
  int32_t ShadeOf(int32_t id, int field) const {
    auto it = std::lower_bound(shades_.begin(), shades_.end(), id,
                               [](const DisBillRecord& entry, int32_t key) { return entry.id < key; });
    if (it == shades_.end() || it->id != id) return -1;
    switch (field) {
      case 1: return it->cor_acc;
      case 2: return it->cor_project;
      case 3: return it->cor_bill_type;
      case 6: return it->cor_user;
      case 7: return it->cor_br;
      default: return -1;
    }
  }

  bool colours_;
  std::vector<BillRecord> bills_;
  std::vector<DisBillRecord> shades_;
};

// The reference shows what our list shows: no row numbers, rows 23 high,
// and when `fair`, no grid. The application comes first, before the view,
// whichever benchmark runs first.
struct ReferenceBillView {
  bool app_made = (list_bench::App(), true);
  BillModel model;
  QTableView view;
  ReferenceBillView(bool colours, bool fair) : model(colours) {
    list_bench::ShowReferenceView(view, &model, kColumnWidth);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(kRowHeight);
    view.setShowGrid(!fair);
  }
};

void BM_Ours_RefillAndPaint(benchmark::State& state) {
  OurBillList ours(state.range(0) != 0);
  QImage image = list_bench::Canvas();
  int i = 0;
  for (auto _ : state) {
    ours.Republish((i++ & 1) == 0);
    ours.Widget()->render(&image);
  }
  state.counters["rows"] = ours.list.GetItemCount();
}

void ResetAndPaint(benchmark::State& state, bool fair) {
  ReferenceBillView ref(state.range(0) != 0, fair);
  QImage image = list_bench::Canvas();
  int i = 0;
  for (auto _ : state) {
    ref.model.SetRows(kBills - (i++ & 1));
    ref.view.render(&image);
  }
  state.counters["rows"] = ref.model.rowCount(QModelIndex());
}
void BM_Reference_ResetAndPaint(benchmark::State& state) { ResetAndPaint(state, true); }
void BM_OldRef_ResetAndPaint(benchmark::State& state) { ResetAndPaint(state, false); }

// Account names in a scrambled order.
void AccountName(int i, char* out, size_t cap) {
  std::snprintf(out, cap, "%s%05d", kWords[(i * 31) % 8], (i * 7919) % 100000);
}

void BM_Ours_SortText(benchmark::State& state) {
  PooledList ours(kAccountKey, 22);
  ours.ApplyLayout(nullptr);
  const int32_t batch = ours.pool.BeginUpdate();
  auto* accounts = static_cast<VEC_AccountingAccount*>(
      ours.pool.ModifyData(batch, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount", nullptr));
  accounts->vec_acc.resize(kBills);
  for (int i = 0; i < kBills; ++i) {
    accounts->vec_acc[static_cast<size_t>(i)].id = i + 1;
    AccountName(i, accounts->vec_acc[static_cast<size_t>(i)].name, sizeof accounts->vec_acc[0].name);
  }
  ours.pool.EndUpdate(batch);
  ours.pool.Subscribe(ListOwner(&ours.list), &FillAccountList, MdClassOf<VEC_AccountingAccount>(),
                      "VEC_AccountingAccount", 0, 0);
  ours.pool.NotifyListener(ListOwner(&ours.list), MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount");
  const int name_column = ours.list.FindColumnByField(1);
  for (auto _ : state) ours.list.SortByColumn(name_column);
  state.counters["rows"] = ours.list.GetItemCount();
}

class NameModel : public list_bench::ResetModel {
 public:
  NameModel() : ResetModel(9) {
    for (int i = 0; i < kBills; ++i) {
      char name[32];
      AccountName(i, name, sizeof name);
      names_.push_back(ui::UiText::ToQt(name));
    }
    SetRows(kBills);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return QVariant();
    return index.column() == 1 ? QVariant(names_[static_cast<size_t>(index.row())]) : QVariant(QString());
  }

 private:
  std::vector<QString> names_;
};

void SortText(benchmark::State& state, bool fair) {
  list_bench::App();  // before the view
  NameModel model;
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&model);
  QTableView view;
  list_bench::ShowReferenceView(view, &proxy, kColumnWidth);
  if (fair) view.verticalHeader()->hide();
  bool down = false;
  for (auto _ : state) {
    proxy.sort(1, down ? Qt::DescendingOrder : Qt::AscendingOrder);
    down = !down;
  }
  state.counters["rows"] = proxy.rowCount();
}
void BM_Reference_SortText(benchmark::State& state) { SortText(state, true); }
void BM_OldRef_SortText(benchmark::State& state) { SortText(state, false); }

}  // namespace

BENCHMARK(BM_Ours_RefillAndPaint)->ArgName("colours")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_ResetAndPaint)->ArgName("colours")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRef_ResetAndPaint)->ArgName("colours")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_SortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_SortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRef_SortText)->Unit(benchmark::kMillisecond);
ZEL_BENCH_RATIO("BM_Ours_RefillAndPaint/colours:1", "BM_Reference_ResetAndPaint/colours:1");
ZEL_BENCH_RATIO("BM_Ours_RefillAndPaint/colours:0", "BM_Reference_ResetAndPaint/colours:0");
ZEL_BENCH_RATIO("BM_Ours_SortText", "BM_Reference_SortText");
ZEL_BENCH_RATIO("BM_Ours_RefillAndPaint/colours:1", "BM_OldRef_ResetAndPaint/colours:1");
ZEL_BENCH_RATIO("BM_Ours_RefillAndPaint/colours:0", "BM_OldRef_ResetAndPaint/colours:0");
ZEL_BENCH_RATIO("BM_Ours_SortText", "BM_OldRef_SortText");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
