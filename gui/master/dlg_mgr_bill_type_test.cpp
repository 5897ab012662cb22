// The category page on a fresh set: the parent picker, the form's states,
// the buttons, the tree's selection and the layout.

#include "gui/master/dlg_mgr_bill_type.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/kit/tree_item_attr_table.h"
#include "gui/master/testing/tree_page_fixture.h"
#include "md/accounting_db_def.h"
#include "tables/master/tb_bill_type.h"
#include "ui/testing/ui_form_lint.h"

namespace {

using Strings = std::vector<std::string>;
constexpr int kEditName = 1004, kComboType = 1019, kCheckParent = 1067, kComboParent = 1024;
constexpr int kBtnAdd = 1016, kBtnModify = 1012, kBtnDelete = 1011, kBtnUp = 1195, kBtnDown = 1196, kTree = 1021;

// Value-initialised first, so fields not set here are zero, depth among them. Position is passed
// as an int and narrowed, which lets a test write 0xFFFF directly.
BillType Category(int32_t id, int32_t parent_id, const char* name, int32_t type, int position, int32_t flags = 0,
                  const char* parent = "") {
  BillType category{};
  category.id = id;
  category.parent_id = parent_id;
  category.position = static_cast<uint16_t>(position);
  category.type = type;
  category.color = -1;
  category.entity_flag = flags;
  std::snprintf(category.name, sizeof(category.name), "%s", name);
  std::snprintf(category.parent_bill_type, sizeof(category.parent_bill_type), "%s", parent);
  return category;
}

// Drives the page through its real controls and adds helpers for the two ways data arrives: a
// whole category list in the pool, or a single view for the form.
class CategoryPageTest : public tree_page_test::TreePageTest {
 protected:
  // The form and factory are registered on each call, before OpenPage asks for dialog 13; the
  // tests that loop over both kinds therefore register more than once.
  CDlgMgrBillType* Open(int32_t kind) {
    AddDlgMgrBillType();
    return OpenPage<CDlgMgrBillType>(13, kind);
  }
  // Six categories: two levels, a child (早餐) whose parent has the
  // greater id, one that takes no child and one that may not be deleted.
  void PublishSix() {
    // Replaces the pool's list directly, with fixed ids and positions that the expectations below
    // depend on. Tests that need rows in the category table use AddCategory instead.
    Publish<VEC_BillType>("VEC_BillType", [](VEC_BillType* list) {
      list->vec_bill_type = {
          Category(1, 0, "食品", 65, 0),
          Category(2, 0, "交通", 65, 0xFFFF, FLAG_FORBID_DELETE),
          Category(3, 6, "早餐", 65, 0, 0, "餐饮"),
          Category(4, 0, "不可为父", 65, 1, FLAG_NONE_CHILD),
          Category(5, 0, "工资", 64, 0),
          Category(6, 0, "餐饮", 65, 2),
      };
    });
  }
  // Hits the item's label, so the selection changes the way a user's click would change it.
  bool ClickItem(CDlgMgrBillType* page, const char* text) {
    return driver_.ClickTreeItem(kTree, ItemOf(page->tree(), text), ui::TVHT_ONITEMLABEL);
  }
  void PublishView(CDlgMgrBillType* page, const BillType& record) {
    View_MgrBillType view;
    // Clears the whole struct before the record is copied in, so no field the test leaves alone
    // carries stray bytes into the pool.
    std::memset(static_cast<void*>(&view), 0, sizeof view);
    view.bt = record;
    // The name box has its own field in the view, apart from bt.name, so both are filled.
    std::snprintf(view.edit_name, sizeof(view.edit_name), "%s", record.name);
    user_->set_view_mgr_bill_type(page->view_name().c_str(), &view);
  }
};

TEST_F(CategoryPageTest, TheKindComesBeforeTheWindowAndNamesTheViewAndCaption) {
  for (const int32_t kind : {kIncomeCategories, kExpenseCategories}) {
    SCOPED_TRACE(kind);
    CDlgMgrBillType* page = Open(kind);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->kind(), kind);
    // The view names differ by kind, which keeps an income page and an expense page from sharing
    // one view item.
    EXPECT_EQ(page->view_name(), kind == kIncomeCategories ? "CDlgMgrBillType_income" : "CDlgMgrBillType_expense");
    EXPECT_EQ(driver_.Text(1136), kind == kIncomeCategories ? "收入类别明细" : "支出类别明细");
    // The type is shown but cannot be changed by hand on either page.
    EXPECT_FALSE(driver_.Enabled(kComboType));
  }
}

TEST_F(CategoryPageTest, ParentPickerOrdersByDepthAndPositionAndSkipsWhatTakesNoChild) {
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  PublishSix();
  ASSERT_TRUE(ClickItem(page, "食品"));
  // Roots follow position: 食品 at 0, 餐饮 at 2, 交通 at 0xFFFF. 早餐 has depth 1 and hangs under 餐饮
  // although its id 3 is below the parent's 6. 不可为父 is dropped for its flag and 工资 for its type
  // 64.
  EXPECT_EQ(Shape(*page->parent_picker().GetTreeCtrl()), "食品,餐饮(早餐),交通");
  EXPECT_EQ(page->parent_picker().GetUserValue(), kExpenseCategories);
}

TEST_F(CategoryPageTest, RebuildKeepsOnlyARememberedTextOfTheRecordsType) {
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  PublishSix();
  View_MgrBillType view;
  std::memset(static_cast<void*>(&view), 0, sizeof view);
  // Only the type matters to BuildTree, so the rest of the view stays zero.
  view.bt.type = kExpenseCategories;
  struct Case {
    const char* remembered;
    const char* shown;
  };
  // 不可为父 is no parent on offer, but it is a category of the type.
  for (const Case& c : {Case{"工资", ""}, Case{"餐饮", "餐饮"}, Case{"不可为父", "不可为父"}, Case{"无此类", ""}}) {
    SCOPED_TRACE(c.remembered);
    // A user value of 0 differs from 65 and so forces a rebuild; without it every case after the
    // first would return early and keep its text.
    page->parent_picker().SetUserValue(0);
    page->parent_picker().SetWindowText(c.remembered);
    page->BuildTree(view);
    EXPECT_EQ(page->parent_picker().GetWindowText(), c.shown);
  }
}

TEST_F(CategoryPageTest, RebuildLeavesThePoolsCategoryListAsItWas) {
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  PublishSix();
  const auto* stored = static_cast<const VEC_BillType*>(pool().GetData(MdClassOf<VEC_BillType>(), "VEC_BillType"));
  ASSERT_NE(stored, nullptr);
  // A deep copy taken before the rebuild; comparing against the pool's own vector later would
  // prove nothing.
  const std::vector<BillType> before = stored->vec_bill_type;
  View_MgrBillType view;
  std::memset(static_cast<void*>(&view), 0, sizeof view);
  view.bt.type = kExpenseCategories;
  // Forces the rebuild, as otherwise the picker could count as built already and the test would
  // pass without running the sort.
  page->parent_picker().SetUserValue(0);
  page->BuildTree(view);
  ASSERT_EQ(stored->vec_bill_type.size(), before.size());
  // Bytes are compared, so both a changed order and a depth written into the pool's records would
  // show, for example 早餐 going from 0 to 1.
  EXPECT_EQ(std::memcmp(stored->vec_bill_type.data(), before.data(), before.size() * sizeof(BillType)), 0);
}

TEST_F(CategoryPageTest, FormStatesFollowTheSelectedCategory) {
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  PublishSix();
  // The empty form first: a record with id 0 has both arrows and 修改/删除 off.
  EXPECT_FALSE(driver_.Enabled(kBtnUp));
  EXPECT_FALSE(driver_.Enabled(kBtnDown));
  EXPECT_FALSE(driver_.Enabled(kBtnModify));
  EXPECT_FALSE(driver_.Enabled(kBtnDelete));
  struct Case {
    const char* name;
    bool up, down, modify, remove, has_parent;
  };
  // In these rows the arrows go with the position: 0 has no up, 0xFFFF has no down, and 1 has
  // both. 早餐 is an only child, yet at position 0 it keeps down enabled. 交通 loses delete through
  // FLAG_FORBID_DELETE but can still be modified.
  for (const Case& c : {Case{"食品", false, true, true, true, false}, Case{"交通", true, false, true, false, false},
                        Case{"不可为父", true, true, true, true, false}, Case{"早餐", false, true, true, true, true}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ClickItem(page, c.name));
    EXPECT_EQ(driver_.Text(kEditName), c.name);
    EXPECT_EQ(driver_.Text(kComboType), "支出");
    EXPECT_EQ(driver_.Enabled(kBtnUp), c.up);
    EXPECT_EQ(driver_.Enabled(kBtnDown), c.down);
    EXPECT_EQ(driver_.Enabled(kBtnModify), c.modify);
    EXPECT_EQ(driver_.Enabled(kBtnDelete), c.remove);
    EXPECT_EQ(driver_.Check(kCheckParent), c.has_parent ? 1 : 0);
    // The parent box is usable only while the check box is set, and its text is the parent name
    // stored in the record.
    EXPECT_EQ(driver_.Enabled(kComboParent), c.has_parent);
    EXPECT_EQ(driver_.Text(kComboParent), c.has_parent ? "餐饮" : "");
  }
}

// Regression: the income page's empty form offered the expense categories
// as parents, for a record without a type had its picker built as an
// expense one.
TEST_F(CategoryPageTest, ARecordWithoutATypeShowsThePagesKind) {
  for (const int32_t kind : {kIncomeCategories, kExpenseCategories}) {
    SCOPED_TRACE(kind);
    CDlgMgrBillType* page = Open(kind);
    ASSERT_NE(page, nullptr);
    PublishSix();
    // Type 0 is neither kind, so the form falls back to the page's kind for both the type text and
    // the picker.
    PublishView(page, Category(7, 0, "无类型", 0, 0));
    EXPECT_EQ(driver_.Text(kComboType), kind == kIncomeCategories ? "收入" : "支出");
    EXPECT_EQ(page->parent_picker().GetUserValue(), kind);
    // The picker must hold the page's own categories: the single income entry, or the expense tree
    // without 不可为父.
    EXPECT_EQ(Shape(*page->parent_picker().GetTreeCtrl()), kind == kIncomeCategories ? "工资" : "食品,餐饮(早餐),交通");
    // A record with a valid type wins over the page: even the expense page shows 收入 for it.
    PublishView(page, Category(7, 0, "收入类", kIncomeCategories, 0));
    EXPECT_EQ(driver_.Text(kComboType), "收入");
  }
}

TEST_F(CategoryPageTest, ANameTakenByAnotherCategoryDisablesModify) {
  AddCategory("甲", "", kExpenseCategories);
  // The id is kept to prove below that the form still describes 乙 when its name is changed.
  const int32_t other = AddCategory("乙", "", kExpenseCategories);
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ClickItem(page, "乙"));
  EXPECT_TRUE(driver_.Enabled(kBtnModify));
  View_MgrBillType view;
  page->ReadForm(&view);
  EXPECT_EQ(view.bt.id, other);
  // Only the typed name changes; the view keeps the id of 乙, so 甲 now belongs to a different
  // record and the change must be refused.
  std::snprintf(view.edit_name, sizeof(view.edit_name), "%s", "甲");
  // Publishing the edited view stands in for typing and makes the page work out its button states
  // again.
  user_->set_view_mgr_bill_type(page->view_name().c_str(), &view);
  EXPECT_FALSE(driver_.Enabled(kBtnModify));
}

TEST_F(CategoryPageTest, AddPutsTheNewCategoryInTheTree) {
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  // No type is chosen: the empty form already shows the page's kind, which the new record must
  // take over.
  ASSERT_TRUE(driver_.TypeText(kEditName, u8"新类别"));
  ASSERT_TRUE(driver_.Click(kBtnAdd));
  // Adding succeeds without a message box; a refusal with a message would show here before the
  // lookups fail.
  EXPECT_TRUE(driver_.BoxTexts().empty());
  const TB_BillType* added = user_->get_ptr_bill_type()->FindByName("新类别");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->type, kExpenseCategories);
  // ItemOf gives 0 for a text that is not in the tree.
  EXPECT_NE(ItemOf(page->tree(), "新类别"), 0u);
}

TEST_F(CategoryPageTest, TheItemLeftShowsItsCategorysColourAgain) {
  const ui::COLORREF red = ui::RGB(200, 0, 0);
  AddCategory("红", "", kExpenseCategories, static_cast<int32_t>(red));
  AddCategory("无色", "", kExpenseCategories);
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  // Both handles are looked up once and reused, which relies on selection changes leaving the
  // tree's items in place.
  const ui::HTREEITEM coloured = ItemOf(page->tree(), "红");
  const ui::HTREEITEM plain = ItemOf(page->tree(), "无色");
  CTreeItemAttrTable& attrs = CTreeItemAttrTable::Instance();

  ASSERT_TRUE(ClickItem(page, "红"));
  // Moving to the second item is what makes the first one the item left, whose colour is then
  // checked.
  ASSERT_TRUE(ClickItem(page, "无色"));
  // Attributes are keyed by tree and item handle together, so the lookup needs both.
  const TreeItemAttr* left = attrs.Find(&page->tree(), static_cast<int32_t>(coloured));
  ASSERT_NE(left, nullptr);
  EXPECT_NE(left->flags & ATTR_TEXT_COLOR, 0u);
  EXPECT_EQ(left->text_color, red);

  // A colour the item still holds from before goes with the selection.
  attrs.SetTextColor(&page->tree(), static_cast<int32_t>(plain), ui::RGB(1, 2, 3));
  // 无色 is the selected item at this point, so this click leaves it, and its stale colour entry
  // must disappear rather than be reset to some default.
  ASSERT_TRUE(ClickItem(page, "红"));
  EXPECT_EQ(attrs.Find(&page->tree(), static_cast<int32_t>(plain)), nullptr) << "no colour: the tree's own";
}

TEST_F(CategoryPageTest, UpSwapsTheSecondSiblingWithTheFirst) {
  AddCategory("父", "", kExpenseCategories);
  AddCategory("甲", "父", kExpenseCategories);
  AddCategory("乙", "父", kExpenseCategories);
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  const ui::HTREEITEM parent = ItemOf(page->tree(), "父");
  // Starting Shape at the first child limits the check to the siblings under 父.
  EXPECT_EQ(Shape(page->tree(), page->tree().GetChildItem(parent)), "甲,乙");
  ASSERT_TRUE(ClickItem(page, "乙"));
  ASSERT_TRUE(driver_.Click(kBtnUp));
  // The parent is looked up again instead of reusing the old handle, so the check holds even if
  // the move refills the tree.
  EXPECT_EQ(Shape(page->tree(), page->tree().GetChildItem(ItemOf(page->tree(), "父"))), "乙,甲");
}

// The box names the category below and what to pick instead (it once said
// only "出现树形环路").
TEST_F(CategoryPageTest, MovingUnderItsOwnDescendantShowsTheLoopAndChangesNothing) {
  const std::string kLoop = "类别“甲”在类别“父”下面，不能作它的父科目：请在“父科目”中选择别的类别，或不选父科目。";
  const int32_t top = AddCategory("父", "", kExpenseCategories);
  AddCategory("甲", "父", kExpenseCategories);
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ClickItem(page, "父"));
  // Sets the check box, as 父 has no parent yet and its picker is disabled until then.
  ASSERT_TRUE(driver_.Click(kCheckParent));
  EXPECT_TRUE(driver_.Enabled(kComboParent));
  // 甲 is already a child of 父, so choosing it as the parent would close a ring of two.
  page->parent_picker().SetWindowText("甲");
  // The answer is queued before the click, because the box opens and has to be answered while the
  // click is being handled.
  driver_.ExpectMessageBox(kLoop, ui::IDOK);
  ASSERT_TRUE(driver_.Click(kBtnModify));
  EXPECT_EQ(driver_.BoxTexts(), Strings{kLoop});
  // The stored parent is still 0: the check comes before anything is written.
  EXPECT_EQ(user_->get_ptr_bill_type()->FindById(top)->parent_id, 0);
}

TEST_F(CategoryPageTest, DeleteAsksAndOnOkEmptiesTheForm) {
  AddCategory("甲", "", kExpenseCategories);
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  // Cancel goes first so that the record is still there for the OK round.
  for (const int answer : {ui::IDCANCEL, ui::IDOK}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(ClickItem(page, "甲"));
    driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", answer);
    ASSERT_TRUE(driver_.Click(kBtnDelete));
    const bool deleted = answer == ui::IDOK;
    EXPECT_EQ(user_->get_ptr_bill_type()->FindByName("甲") == nullptr, deleted);
    EXPECT_EQ(ItemOf(page->tree(), "甲") == 0, deleted);
    // After cancel the form keeps the selected category; after OK it is empty.
    EXPECT_EQ(driver_.Text(kEditName), deleted ? "" : "甲");
  }
  // The empty form has no record to act on, so delete is off again.
  EXPECT_FALSE(driver_.Enabled(kBtnDelete));
}

TEST_F(CategoryPageTest, ARefillPublishesNoViewAndAClickPublishesOnce) {
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  gui_data_test::TestList views;
  // Subscribed after the page is open, so views published while it opens are not counted.
  pool().Subscribe(views.owner(), &gui_data_test::CountCall, MdClassOf<View_MgrBillType>(), page->view_name().c_str(),
                   0, 0);
  PublishSix();
  // Refilling the tree must not pass for a selection by the user; a view published here would
  // overwrite what the form holds.
  EXPECT_EQ(views.calls, 0);
  ASSERT_TRUE(ClickItem(page, "交通"));
  EXPECT_EQ(views.calls, 1);
  ASSERT_TRUE(ClickItem(page, "交通"));  // already selected: nothing new
  EXPECT_EQ(views.calls, 1);
  // The pool outlives the local list, so the subscription has to go before views is destroyed.
  pool().UnsubscribeAll(views.owner());
}

TEST_F(CategoryPageTest, DoubleClickAsksForTheCategorysBillPage) {
  const int32_t id = AddCategory("甲", "", kExpenseCategories);
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  const ui::HTREEITEM item = ItemOf(page->tree(), "甲");
  // The single click selects the category first; the double-click notification sent next carries
  // no item of its own.
  ASSERT_TRUE(driver_.ClickTreeItem(kTree, item, ui::TVHT_ONITEMLABEL));
  page->tree().SendNotify(ui::NM_DBLCLK);
  // Exactly one request is posted, and it ends with the id of the category clicked.
  EXPECT_EQ(nav_.posted, Strings{"7 " + std::to_string(id)});
}

TEST_F(CategoryPageTest, LayoutFollowsTheAnchorRatesAndPassesTheLint) {
  CDlgMgrBillType* page = Open(kExpenseCategories);
  ASSERT_NE(page, nullptr);
  struct Change {
    int id, dx, dy, dw, dh;
  };
  // The window grows by 100 both ways, so each layout rate reads directly as pixels: the type box
  // shifts 50 and widens 30. Only the tree gains height, because its row alone has a height rate,
  // and nothing above it moves down.
  const Change changes[] = {{kEditName, 0, 0, 50, 0},
                            {kComboType, 50, 0, 30, 0},
                            {1072, 80, 0, 20, 0},
                            {kBtnAdd, 100, 0, 0, 0},
                            {kTree, 0, 0, 100, 100}};
  std::vector<ui::UiRect> before;
  // Measured before the resize and in the order of the table, since the loop below pairs the two
  // by index.
  for (const Change& c : changes) before.push_back(driver_.Rect(c.id));
  const ui::UiRect client = page->GetClientRect();
  page->MoveWindow(ui::UiRect{0, 0, client.Width() + 100, client.Height() + 100});
  for (size_t i = 0; i < std::size(changes); ++i) {
    const Change& c = changes[i];
    SCOPED_TRACE(c.id);
    const ui::UiRect after = driver_.Rect(c.id);
    EXPECT_EQ(after.left - before[i].left, c.dx);
    EXPECT_EQ(after.top - before[i].top, c.dy);
    EXPECT_EQ(after.Width() - before[i].Width(), c.dw);
    EXPECT_EQ(after.Height() - before[i].Height(), c.dh);
  }
  const QImage image = ui::CUiTestDriver::Grab(*page);
  // The point at x 4 lies left of the controls, which start at x 8, so it samples the page
  // background; the mask drops the alpha byte.
  EXPECT_EQ(image.pixelColor(4, 300).rgb() & 0xFFFFFF, 0xC3DAF9u);
  // An empty list means that the lint has no complaint about the form as catalogued; the next
  // check covers the live window after the resize.
  EXPECT_EQ(ui::UiFormLint::Check(136), Strings{});
  EXPECT_EQ(ui::UiFormLint::CheckLive(*page, 370, 390), Strings{});
}

}  // namespace
