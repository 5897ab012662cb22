// The list display functions on a page of real lists subscribed to the data
// pool of a fresh set, fed in update batches: cell colours of the bill
// list, the account and person rows with their ids, the count-only fillers,
// auto-sort on owner data and the view forwarders.

#include "gui/zel_gui_dis_func/lists/list_display.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gui/data/list_callback_registry.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "gui/zel_gui_dis_func/lists/view_change_sink.h"
#include "md/accounting_dto.h"
#include "md/gui_src.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using ui::RGB;

constexpr int kPageForm = 9311;
constexpr int kBillListId = 1041;
constexpr int kAccountListId = 1020;
constexpr int kPersonListId = 1192;
constexpr char kBillKey[] = "CListDisplayPage::m_ListBillRecord";
constexpr char kAccountKey[] = "CDlgMgrAccountingAccount::m_ListAcc";
constexpr char kPersonKey[] = "CDlgMgrAccPerson::m_ListPerson";
constexpr int kAccField = 1;  // the account column of the bill list

// Stands in for the bill list's display-info callback: every cell reads
// "WWWW", ink enough to probe its text colour.
void WriteCell(CDataListCtrl*, int, int, void* request) {
  auto& item = static_cast<ui::UiNmLvDispInfo*>(request)->item;
  std::snprintf(item.text, static_cast<size_t>(item.text_max), "%s", "WWWW");
}

// A page with the bill, account and person lists, which also follows a
// view record.
class CListDisplayPage : public ui::CUiDialog, public IViewChangeSink {
 public:
  CListDisplayPage()
      : ui::CUiDialog(kPageForm, nullptr),
        bills(kBillKey, 23, 1),
        accounts(kAccountKey, 23, 22),
        persons(kPersonKey, 23, 21) {
    ui::UiForm form{kPageForm, "lists", 720, 620};
    const uint32_t style = ui::WS_VISIBLE | ui::WS_TABSTOP;
    form.items = {{kBillListId, ui::UiItemKind::kListView, "", {8, 8, 712, 208}, style},
                  {kAccountListId, ui::UiItemKind::kListView, "", {8, 216, 712, 408}, style},
                  {kPersonListId, ui::UiItemKind::kListView, "", {8, 416, 712, 608}, style}};
    ui::UiFormCatalog::Add(form);
  }
  void OnViewChanged(const void* data) override { views.push_back(data); }
  void* sink() { return static_cast<IViewChangeSink*>(this); }

  CDataListCtrl bills;
  CDataListCtrl accounts;
  CDataListCtrl persons;
  std::vector<const void*> views;
  int column_clicks = 0;  // header clicks the lists left to the page

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override {
    dx.Bind(kBillListId, bills);
    dx.Bind(kAccountListId, accounts);
    dx.Bind(kPersonListId, persons);
  }
  bool OnNotify(int id, ui::UiNotify& notify) override {
    if (notify.code == ui::LVN_COLUMNCLICK) ++column_clicks;
    return ui::CUiDialog::OnNotify(id, notify);
  }
};

QRgb Rgb(ui::COLORREF c) { return qRgb(ui::GetRValue(c), ui::GetGValue(c), ui::GetBValue(c)); }

// The colour most pixels of `rect` have: the cell's background.
QRgb Background(const QImage& image, const ui::UiRect& rect) {
  std::map<QRgb, int> counts;
  for (int y = rect.top + 2; y < rect.bottom - 2; ++y)
    for (int x = rect.left + 2; x < rect.right - 2; ++x) ++counts[image.pixel(x, y)];
  if (counts.empty()) return 0;  // a cell too small to hold a background
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// Pixels of `rect` within 64 of `color` in every channel (text is antialiased).
int CountNear(const QImage& image, const ui::UiRect& rect, ui::COLORREF color) {
  auto near = [](int a, int b) { return a - b <= 64 && b - a <= 64; };
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const QRgb c = image.pixel(x, y);
      count += near(qRed(c), ui::GetRValue(color)) && near(qGreen(c), ui::GetGValue(color)) &&
               near(qBlue(c), ui::GetBValue(color));
    }
  return count;
}

BillRecord Bill(int32_t id) {
  BillRecord bill{};
  bill.id = id;
  return bill;
}

DisBillRecord Colors(int32_t id, int32_t cor_acc) {
  DisBillRecord colors{id, -1, -1, -1, cor_acc, -1, -1, -1};
  return colors;
}

AccountingAccount Account(int32_t id, const char* name) {
  AccountingAccount account{};
  account.id = id;
  std::snprintf(account.name, sizeof account.name, "%s", name);
  return account;
}

class ListDisplayTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    gui_data::RegisterListDispInfo("list_disp_info_bill_record", &WriteCell);
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
  }
  void TearDown() override {
    for (CDataListCtrl* list : {&page_.bills, &page_.accounts, &page_.persons}) pool().UnsubscribeAll(ListOwner(list));
    pool().UnsubscribeAll(page_.sink());
    page_.DestroyWindow();
    gui_data::ClearListCallbacks();
    DispatcherTest::TearDown();
  }

  // Subscribes `list` to its layout and, with `fill`, to its rows (type,
  // name), then sizes it as a page's layout does after its init, which
  // fits the columns to the list.
  void Show(CDataListCtrl& list, GuiDisplayFn fill, const MdClassDef* type, const char* name, int fetch = 1) {
    pool().Subscribe(ListOwner(&list), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), list.GetStateKey(), 1, 0);
    pool().Subscribe(ListOwner(&list), fill, type, name, fetch, 0);
    const ui::UiRect screen = list.GetWindowRect();
    const ui::UiPoint at = page_.ScreenToClient(ui::UiPoint{screen.left, screen.top});
    list.MoveWindow(ui::UiRect{at.x, at.y, at.x + screen.Width(), at.y + screen.Height() - 8});
    driver_.Flush();
  }

  // Changes item (Record, name) with `change` in one update batch.
  template <class Record, class Change>
  void Publish(const char* name, Change change) {
    const int32_t batch = pool().BeginUpdate();
    change(static_cast<Record*>(pool().ModifyData(batch, MdClassOf<Record>(), name, nullptr)));
    pool().EndUpdate(batch);
  }

  QImage Grab(CDataListCtrl& list) {
    list.Invalidate();
    driver_.Flush();
    return ui::CUiTestDriver::Grab(list);
  }
  ui::UiRect Cell(CDataListCtrl& list, int row, int field) {
    ui::UiRect rect;
    EXPECT_TRUE(list.GetCellRect(row, list.FindColumnByField(field), ui::LVIR_LABEL, &rect));
    return rect;
  }
  std::string Text(CDataListCtrl& list, int row, int field) {
    return list.GetItemText(row, list.FindColumnByField(field));
  }
  // Narrows `list` to 240 pixels, where it stands.
  void Narrow(CDataListCtrl& list) {
    const ui::UiRect screen = list.GetWindowRect();
    const ui::UiPoint at = page_.ScreenToClient(ui::UiPoint{screen.left, screen.top});
    list.MoveWindow(ui::UiRect{at.x, at.y, at.x + 240, at.y + screen.Height()});
    driver_.Flush();
  }
  // The texts of `painted` that begin inside `cell`.
  static std::vector<std::string> TextsIn(const std::vector<ui::CUiTestDriver::PaintedText>& painted,
                                          const ui::UiRect& cell) {
    std::vector<std::string> shown;
    for (const auto& p : painted) {
      if (p.at.x >= cell.left && p.at.x < cell.right && p.at.y >= cell.top && p.at.y <= cell.bottom)
        shown.push_back(p.text);
    }
    return shown;
  }

  ui::CUiTestDriver driver_;
  CListDisplayPage page_;
};

TEST_F(ListDisplayTest, BillCellsTakeTheirColoursWhereverTheColumnIsShown) {
  const struct {
    const char* name;
    bool show_color;
    bool account_last;  // the layout shows 账户 as the last column
    bool coloured;
  } kCases[] = {{"colours on", true, false, true},
                {"colours off", false, false, false},
                {"account column moved", true, true, true}};
  Show(page_.bills, &FillBillRecordList, MdClassOf<VEC_BillRecord>(), kBillKey);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Publish<ListCtrlInit>(kBillKey, [&](ListCtrlInit* init) {
      auto& shown = init->vec_visible_col;
      std::stable_partition(shown.begin(), shown.end(),
                            [&](const std::string& s) { return !(c.account_last && s == "账户"); });
    });
    Publish<VEC_BillRecord>(kBillKey, [&](VEC_BillRecord* bills) {
      bills->b_show_color = c.show_color;
      bills->vec_bill_record = {Bill(7), Bill(3), Bill(5)};
      // Bill 7 has no colours; bill 5 has none that show.
      bills->vec_dis_br = {Colors(3, static_cast<int32_t>(RGB(255, 0, 0))), Colors(5, -1)};
    });
    ASSERT_EQ(page_.bills.GetItemCount(), 3);
    EXPECT_EQ(page_.bills.FindColumnByField(kAccField) == 7, c.account_last);
    const QImage image = Grab(page_.bills);
    const ui::UiRect account = Cell(page_.bills, 1, kAccField);
    if (c.coloured) {
      EXPECT_EQ(Background(image, account), Rgb(RGB(255, 0, 0)));
      EXPECT_GT(CountNear(image, account, RGB(0, 255, 255)), 0);
    } else {
      EXPECT_EQ(Background(image, account), Rgb(kListOddRowColor));
      EXPECT_EQ(CountNear(image, account, RGB(0, 255, 255)), 0);
    }
    // Rows without colours keep the list's row colours.
    EXPECT_EQ(Background(image, Cell(page_.bills, 0, kAccField)), Rgb(kListEvenRowColor));
    EXPECT_EQ(Background(image, Cell(page_.bills, 2, kAccField)), Rgb(kListEvenRowColor));
    EXPECT_EQ(Background(image, Cell(page_.bills, 1, 0)), Rgb(kListOddRowColor));
  }
}

// The fillers with the bill list's own callbacks: a click on 时间 re-orders
// the bills while their colours stay keyed by bill id, so the red account
// cell moves with its bill.
TEST_F(ListDisplayTest, AfterAColumnClickTheColoursFollowTheirRecords) {
  RegisterListCellCallbacks();
  Show(page_.bills, &FillBillRecordList, MdClassOf<VEC_BillRecord>(), kBillKey);
  auto timed = [](int32_t id, int32_t t_time) {
    BillRecord bill = Bill(id);
    bill.t_time = t_time;
    std::snprintf(bill.accounting_account, sizeof bill.accounting_account, "%s", "WWWW");
    return bill;
  };
  Publish<VEC_BillRecord>(kBillKey, [&](VEC_BillRecord* bills) {
    bills->b_show_color = true;
    bills->vec_bill_record = {timed(7, 300), timed(3, 100), timed(5, 200)};
    bills->vec_dis_br = {Colors(3, static_cast<int32_t>(RGB(255, 0, 0)))};
  });
  ASSERT_EQ(Background(Grab(page_.bills), Cell(page_.bills, 1, kAccField)), Rgb(RGB(255, 0, 0)));

  ASSERT_TRUE(driver_.ClickHeader(kBillListId, page_.bills.FindColumnByField(0)));
  driver_.Flush();
  // Oldest first: bill 3, then 5, then 7.
  const QImage image = Grab(page_.bills);
  EXPECT_EQ(Background(image, Cell(page_.bills, 0, kAccField)), Rgb(RGB(255, 0, 0)));
  EXPECT_NE(Background(image, Cell(page_.bills, 1, kAccField)), Rgb(RGB(255, 0, 0)));
  EXPECT_NE(Background(image, Cell(page_.bills, 2, kAccField)), Rgb(RGB(255, 0, 0)));
}

// Colours are looked up when a cell is painted: a list that left its bill
// item, whose bills are gone with it, paints its rows plain (reading the
// freed bills would be a use after free).
TEST_F(ListDisplayTest, AListThatLeftItsBillsPaintsPlainRows) {
  Show(page_.bills, &FillBillRecordList, MdClassOf<VEC_BillRecord>(), kBillKey);
  Publish<VEC_BillRecord>(kBillKey, [&](VEC_BillRecord* bills) {
    bills->b_show_color = true;
    bills->vec_bill_record = {Bill(3)};
    bills->vec_dis_br = {Colors(3, static_cast<int32_t>(RGB(255, 0, 0)))};
  });
  ASSERT_EQ(Background(Grab(page_.bills), Cell(page_.bills, 0, kAccField)), Rgb(RGB(255, 0, 0)));

  ASSERT_TRUE(pool().Unsubscribe(ListOwner(&page_.bills), MdClassOf<VEC_BillRecord>(), kBillKey));
  ASSERT_FALSE(pool().HasData(MdClassOf<VEC_BillRecord>(), kBillKey));
  ASSERT_EQ(page_.bills.GetItemCount(), 1);
  EXPECT_EQ(Background(Grab(page_.bills), Cell(page_.bills, 0, kAccField)), Rgb(kListEvenRowColor));
}

// Bills come newest first or in any order; each row finds its own colours.
TEST_F(ListDisplayTest, EachBillFindsItsColoursInAnyOrder) {
  const struct {
    const char* name;
    std::vector<int32_t> ids;
  } kCases[] = {{"ascending", {1, 2, 3, 4, 5, 6}}, {"descending", {6, 5, 4, 3, 2, 1}}, {"mixed", {4, 2, 6, 1, 5, 3}}};
  const std::vector<int32_t> coloured = {2, 3, 5};
  Show(page_.bills, &FillBillRecordList, MdClassOf<VEC_BillRecord>(), kBillKey);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Publish<VEC_BillRecord>(kBillKey, [&](VEC_BillRecord* bills) {
      bills->b_show_color = true;
      bills->vec_bill_record.clear();
      for (int32_t id : c.ids) bills->vec_bill_record.push_back(Bill(id));
      bills->vec_dis_br.clear();
      for (int32_t id : coloured) bills->vec_dis_br.push_back(Colors(id, static_cast<int32_t>(RGB(255, 0, 0))));
    });
    const QImage image = Grab(page_.bills);
    for (size_t row = 0; row < c.ids.size(); ++row) {
      SCOPED_TRACE(c.ids[row]);
      const bool red = std::count(coloured.begin(), coloured.end(), c.ids[row]) > 0;
      EXPECT_EQ(Background(image, Cell(page_.bills, static_cast<int>(row), kAccField)) == Rgb(RGB(255, 0, 0)), red);
    }
  }
}

// The layout of a list without a display-info callback once made every list
// owner data, which dropped the account rows as they were written.
TEST_F(ListDisplayTest, AccountRowsFollowTheListAndKeepTheirIds) {
  Show(page_.accounts, &FillAccountList, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount");
  EXPECT_EQ(page_.accounts.GetListStyle() & ui::LVS_OWNERDATA, 0u);
  const std::vector<AccountingAccount> five = {Account(11, "a1"), Account(12, "a2"), Account(13, "a3"),
                                               Account(14, "a4"), Account(15, "a5")};
  Publish<VEC_AccountingAccount>("VEC_AccountingAccount", [&](VEC_AccountingAccount* accounts) {
    accounts->vec_acc = five;
    accounts->vec_acc[2].transfer_in = 12.5;
    accounts->vec_acc[2].transfer_out = 3;
    accounts->vec_acc[2].balance = -150.5;
  });
  ASSERT_EQ(page_.accounts.GetItemCount(), 5);
  EXPECT_EQ(Text(page_.accounts, 2, 7), "12.50 / 3.00");
  EXPECT_EQ(Text(page_.accounts, 2, 4), "-150.50");
  EXPECT_EQ(Text(page_.accounts, 2, 3), "0.00");

  Publish<VEC_AccountingAccount>("VEC_AccountingAccount", [&](VEC_AccountingAccount* accounts) {
    accounts->vec_acc.erase(accounts->vec_acc.begin() + 1);
  });
  ASSERT_EQ(page_.accounts.GetItemCount(), 5);
  const struct {
    const char* name;
    intptr_t id;
  } kRows[] = {{"a1", 11}, {"a3", 13}, {"a4", 14}, {"a5", 15}, {"a5", 15}};  // row 4 stays until the page trims it
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Text(page_.accounts, row, 1), kRows[row].name);
    EXPECT_EQ(page_.accounts.GetItemData(row), kRows[row].id);
  }
  EXPECT_EQ(Text(page_.accounts, 1, 7), "12.50 / 3.00");
}

TEST_F(ListDisplayTest, PersonRowsShowStoredTimesAsTheyAreAndTheirIds) {
  Show(page_.persons, &FillPersonList, MdClassOf<VEC_AccPerson>(), "VEC_AccPerson");
  Publish<VEC_AccPerson>("VEC_AccPerson", [](VEC_AccPerson* persons) {
    AccPerson person{};
    person.id = 42;
    std::snprintf(person.name, sizeof person.name, "%s", "李四");
    std::snprintf(person.modifier, sizeof person.modifier, "%s", "admin");
    person.t_create = 1312848000;       // 2011-08-09 00:00:00 as stored
    person.t_last_modify = 1312891506;  // 2011-08-09 12:05:06
    persons->vec_acc_person = {person};
  });
  ASSERT_EQ(page_.persons.GetItemCount(), 1);
  EXPECT_EQ(Text(page_.persons, 0, 0), "李四");
  EXPECT_EQ(Text(page_.persons, 0, 3), "2011-08-09 00:00:00");
  EXPECT_EQ(Text(page_.persons, 0, 4), "admin");
  EXPECT_EQ(Text(page_.persons, 0, 5), "2011-08-09 12:05:06");
  EXPECT_EQ(page_.persons.GetItemData(0), 42);
}

// The fillers name what their lists show whole: narrowed to 240 pixels, a
// list once shrank every column by its share, so that 25.50 and 2500.00
// both read "25..." and a date lost its day. Each date, time and amount is
// painted whole now, the list scrolling sideways where it must.
TEST_F(ListDisplayTest, NarrowListsPaintTheirDatesTimesAndAmountsWhole) {
  RegisterListCellCallbacks();
  const struct {
    const char* name;
    CDataListCtrl* list;
    std::vector<int> fields;
  } kCases[] = {{"bills", &page_.bills, {0, 4, 5}},
                {"accounts", &page_.accounts, {3, 4, 5, 6, 7}},
                {"persons", &page_.persons, {3, 5}}};
  Show(page_.bills, &FillBillRecordList, MdClassOf<VEC_BillRecord>(), kBillKey);
  Publish<VEC_BillRecord>(kBillKey, [](VEC_BillRecord* bills) {
    for (double money : {25.5, 2500.0, -123456.78}) {
      bills->vec_bill_record.push_back(Bill(static_cast<int32_t>(bills->vec_bill_record.size() + 1)));
      bills->vec_bill_record.back().money = money;
      bills->vec_bill_record.back().t_time = 1759622400;  // 2025-10-05
    }
  });
  Show(page_.accounts, &FillAccountList, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount");
  Publish<VEC_AccountingAccount>("VEC_AccountingAccount", [](VEC_AccountingAccount* accounts) {
    accounts->vec_acc = {Account(1, "现金"), Account(2, "银行卡")};
    accounts->vec_acc[1].balance = -1234567.5;
    accounts->vec_acc[1].transfer_in = 98765.4;
  });
  Show(page_.persons, &FillPersonList, MdClassOf<VEC_AccPerson>(), "VEC_AccPerson");
  Publish<VEC_AccPerson>("VEC_AccPerson", [](VEC_AccPerson* persons) {
    AccPerson person{};
    person.t_create = 1312848000;
    person.t_last_modify = 1312891506;
    persons->vec_acc_person = {person};
  });
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Narrow(*c.list);
    int whole = 0;
    for (int field : c.fields) {
      c.list->EnsureVisible(0);
      const int column = c.list->FindColumnByField(field);
      ASSERT_GE(column, 0) << field;
      c.list->Scroll(c.list->ColumnLeft(column), 0);  // its column in view
      driver_.Flush();
      const auto painted = ui::CUiTestDriver::PaintedTexts(*c.list);
      for (int row = 0; row < c.list->GetItemCount(); ++row) {
        const std::string text = Text(*c.list, row, field);
        if (text.empty()) continue;
        EXPECT_EQ(TextsIn(painted, Cell(*c.list, row, field)), std::vector<std::string>{text})
            << "row " << row << " field " << field;
        ++whole;
      }
      c.list->Scroll(-c.list->GetScrollX(), 0);
    }
    EXPECT_GT(whole, 0);
  }
}

// Regression: narrowed, a list gave its memo column what the other columns
// left, and the drill-down showed 备注 as "十..." or "地...". A memo column
// keeps room for the first six characters of its longest memo (a shorter
// one whole), the list scrolling sideways instead.
TEST_F(ListDisplayTest, NarrowListsKeepRoomForTheirMemosFirstCharacters) {
  RegisterListCellCallbacks();
  const char* const kMemos[] = {"十一月房租水电燃气", "午餐"};
  Show(page_.bills, &FillBillRecordList, MdClassOf<VEC_BillRecord>(), kBillKey);
  Publish<VEC_BillRecord>(kBillKey, [&](VEC_BillRecord* bills) {
    for (const char* memo : kMemos) {
      bills->vec_bill_record.push_back(Bill(static_cast<int32_t>(bills->vec_bill_record.size() + 1)));
      std::snprintf(bills->vec_bill_record.back().comment, sizeof(BillRecord::comment), "%s", memo);
      bills->vec_bill_record.back().money = -25.5;
    }
  });
  Show(page_.accounts, &FillAccountList, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount");
  Publish<VEC_AccountingAccount>("VEC_AccountingAccount", [&](VEC_AccountingAccount* accounts) {
    accounts->vec_acc = {Account(1, "现金"), Account(2, "银行卡")};
    for (size_t i = 0; i < 2; ++i)
      std::snprintf(accounts->vec_acc[i].comment, sizeof(AccountingAccount::comment), "%s", kMemos[i]);
  });
  Show(page_.persons, &FillPersonList, MdClassOf<VEC_AccPerson>(), "VEC_AccPerson");
  Publish<VEC_AccPerson>("VEC_AccPerson", [&](VEC_AccPerson* persons) {
    for (const char* memo : kMemos) {
      AccPerson person{};
      std::snprintf(person.comment, sizeof person.comment, "%s", memo);
      persons->vec_acc_person.push_back(person);
    }
  });
  const struct {
    const char* name;
    CDataListCtrl* list;
    int field;
  } kCases[] = {{"bills", &page_.bills, 7}, {"accounts", &page_.accounts, 8}, {"persons", &page_.persons, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Narrow(*c.list);
    const int column = c.list->FindColumnByField(c.field);
    ASSERT_GE(column, 0);
    c.list->Scroll(c.list->ColumnLeft(column), 0);  // the memo column in view
    driver_.Flush();
    const auto painted = ui::CUiTestDriver::PaintedTexts(*c.list);
    std::vector<std::string> shown;
    for (int row = 0; row < c.list->GetItemCount(); ++row) {
      for (std::string& text : TextsIn(painted, Cell(*c.list, row, c.field))) shown.push_back(std::move(text));
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].substr(0, 12), std::string(kMemos[0]).substr(0, 12)) << shown[0];
    EXPECT_EQ(shown[1], kMemos[1]);
    c.list->Scroll(-c.list->GetScrollX(), 0);
  }
}

// A header click on a list that sorts itself reorders its rows and stays
// with the list; any other list leaves its rows and hands the click to its
// page. A list that is owner data when its layout comes never sorts itself,
// whatever the layout says (else the click was swallowed and the page never
// learnt of it). Each case runs on a fresh page.
TEST_F(ListDisplayTest, OwnerDataListGetsNoAutoSort) {
  const struct {
    const char* name;
    bool owner_data;
    bool auto_sort;
    bool sorts;
  } kCases[] = {{"stored rows", false, true, true},
                {"owner data", true, true, false},
                {"stored rows, flag off", false, false, false}};
  const std::vector<std::string> kUnsorted = {"b2", "c3", "a1"};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CListDisplayPage page;
    ASSERT_TRUE(page.Create(nullptr));
    driver_.SetTarget(&page);
    CDataListCtrl& list = page.accounts;
    if (c.owner_data) list.ModifyListStyle(0, ui::LVS_OWNERDATA);
    pool().Subscribe(ListOwner(&list), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), kAccountKey, 1, 0);
    pool().Subscribe(ListOwner(&list), &FillAccountList, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount", 1,
                     0);
    Publish<ListCtrlInit>(kAccountKey, [&](ListCtrlInit* init) { init->b_auto_sort = c.auto_sort; });
    Publish<VEC_AccountingAccount>("VEC_AccountingAccount", [&](VEC_AccountingAccount* accounts) {
      accounts->vec_acc = {Account(12, "b2"), Account(13, "c3"), Account(11, "a1")};
    });
    driver_.Flush();
    ASSERT_TRUE(driver_.ClickHeader(kAccountListId, list.FindColumnByField(1)));
    EXPECT_EQ(page.column_clicks, c.sorts ? 0 : 1);
    if (!c.owner_data) {
      std::vector<std::string> names;
      for (int row = 0; row < list.GetItemCount(); ++row) names.push_back(Text(list, row, 1));
      EXPECT_EQ(names, c.sorts ? (std::vector<std::string>{"a1", "b2", "c3"}) : kUnsorted);
      // The ids go with their rows.
      EXPECT_EQ(list.GetItemData(0), c.sorts ? 11 : 12);
    }
    pool().UnsubscribeAll(ListOwner(&list));
    page.DestroyWindow();
  }
  driver_.SetTarget(&page_);
}

// Each count-only filler sets the rows of its owner-data list to the number
// of records of its item.
TEST_F(ListDisplayTest, CountFillersSetTheNumberOfRows) {
  const struct {
    const char* name;
    GuiDisplayFn fill;
    const MdClassDef* type;
    void (*grow)(void* data, size_t count);
  } kCases[] = {
      {"day", &FillDaySummaryList, MdClassOf<VEC_DaySummaryBase>(),
       [](void* d, size_t n) { static_cast<VEC_DaySummaryBase*>(d)->vec_summary.resize(n); }},
      {"month", &FillMonthSummaryList, MdClassOf<VEC_MonthSummaryBase>(),
       [](void* d, size_t n) { static_cast<VEC_MonthSummaryBase*>(d)->vec_summary.resize(n); }},
      {"quarter", &FillQuarterSummaryList, MdClassOf<VEC_QuarterSummaryBase>(),
       [](void* d, size_t n) { static_cast<VEC_QuarterSummaryBase*>(d)->vec_summary.resize(n); }},
      {"half year", &FillHalfYearSummaryList, MdClassOf<VEC_HalfYearSummaryBase>(),
       [](void* d, size_t n) { static_cast<VEC_HalfYearSummaryBase*>(d)->vec_summary.resize(n); }},
      {"year", &FillYearSummaryList, MdClassOf<VEC_YearSummaryBase>(),
       [](void* d, size_t n) { static_cast<VEC_YearSummaryBase*>(d)->vec_summary.resize(n); }},
      {"rules", &FillAutomationList, MdClassOf<VEC_BRAutomation>(),
       [](void* d, size_t n) { static_cast<VEC_BRAutomation*>(d)->vec_bra.resize(n); }},
      {"points", &FillAutomationPointList, MdClassOf<VEC_BRAPoint>(),
       [](void* d, size_t n) { static_cast<VEC_BRAPoint*>(d)->vec_point.resize(n); }},
  };
  CDataListCtrl& list = page_.bills;
  list.SetDispInfoCallback(&WriteCell);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool().Subscribe(ListOwner(&list), c.fill, c.type, c.name, 0, 0);
    for (size_t count : {4u, 0u, 2u}) {
      const int32_t batch = pool().BeginUpdate();
      c.grow(pool().ModifyData(batch, c.type, c.name, nullptr), count);
      pool().EndUpdate(batch);
      EXPECT_EQ(list.GetItemCount(), static_cast<int>(count));
    }
    pool().Unsubscribe(ListOwner(&list), c.type, c.name);
  }
}

TEST_F(ListDisplayTest, ForwardersPassTheViewEvenWhenNothingChanged) {
  const struct {
    GuiDisplayFn forward;
    const MdClassDef* type;
    const char* name;
  } kCases[] = {
      {&ForwardViewMgrBillRecord, MdClassOf<View_MgrBillRecord>(), "View_MgrBillRecord"},
      {&ForwardViewMgrAccountingAccount, MdClassOf<View_MgrAccountingAccount>(), "View_MgrAccountingAccount"},
      {&ForwardViewMgrAccPerson, MdClassOf<View_MgrAccPerson>(), "View_MgrAccPerson"},
      {&ForwardViewMgrBillType, MdClassOf<View_MgrBillType>(), "CDlgMgrBillType_income"},
      {&ForwardViewMgrProject, MdClassOf<View_MgrProject>(), "View_MgrProject"},
      {&ForwardViewQuickSummary, MdClassOf<View_QuickSummary>(), "View_QuickSummary"},
      {&ForwardViewPopBRAutomation, MdClassOf<View_PopBRAutomation>(), "View_PopBRAutomation"},
      {&ForwardViewComplexFind, MdClassOf<View_ComplexFind>(), "View_ComplexFind"},
      {&ForwardViewOneKeySync, MdClassOf<View_OneKeySync>(), "View_OneKeySync"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    page_.views.clear();
    pool().Subscribe(page_.sink(), c.forward, c.type, c.name, 0, 0);
    const int32_t batch = pool().BeginUpdate();
    void* data = pool().ModifyData(batch, c.type, c.name, nullptr);  // touched, not changed
    pool().EndUpdate(batch);
    EXPECT_EQ(page_.views, std::vector<const void*>{data});
    pool().Unsubscribe(page_.sink(), c.type, c.name);
  }
  // With the fetch flag the first view comes from the dispatcher.
  page_.views.clear();
  pool().Subscribe(page_.sink(), &ForwardViewMgrAccountingAccount, MdClassOf<View_MgrAccountingAccount>(),
                   "View_MgrAccountingAccount", 1, 0);
  EXPECT_EQ(page_.views, std::vector<const void*>{
                             pool().GetData(MdClassOf<View_MgrAccountingAccount>(), "View_MgrAccountingAccount")});
}

}  // namespace
