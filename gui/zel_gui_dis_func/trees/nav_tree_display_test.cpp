// The navigation trees on a page whose tree listens to the pool of a fresh
// set: the fixed nodes with their keys and looks, the title, and how each
// section follows its list.

#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"

#include <gtest/gtest.h>

#include "biz_fa_src/system/zel_system.h"
#include "gui/kit/client_system.h"
#include "gui/kit/tree_item_attr_table.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/zel_gui_dis_func/testing/picker_fixture.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_node.h"
#include "md/accounting_cfg.h"
#include "ui/layout/ui_frame.h"

namespace {

using dis_func_test::Category;
using dis_func_test::Node;

constexpr int32_t kIncome = BT_TYPE_INCOME, kExpense = BT_TYPE_EXPENSE;

// Puts its own key maps, system and main frame behind the globals that the display functions read.
// A test subscribes those functions to the pool, publishes lists and then reads the page's tree,
// the key maps and the attribute table.
class NavTreeTest : public dis_func_test::PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    // The key maps have to be in place before anything is published, since the display functions
    // return at once when their map is null.
    g_NavAccountingTreeKeys = &accounting_keys_;
    g_NavManageTreeKeys = &manage_keys_;
    g_system = system_.Get();
    auto* version = const_cast<ZelVersion*>(system_->get_zel_version());
    version->caption = "zel 记账";
    // Two "%s", so that the title shows the user and then the book, as the title tests expect.
    version->caption_fmt = "zel 记账 - %s - %s";
    ASSERT_TRUE(frame_.CreateFrame("", 400, 300));
    SetClientMainFrame(&frame_);
  }
  void TearDown() override {
    // The globals are cleared while the members they point to still exist. The frame is withdrawn
    // as main frame before its window is destroyed.
    SetClientMainFrame(nullptr);
    frame_.DestroyWindow();
    g_system = nullptr;
    g_NavAccountingTreeKeys = nullptr;
    g_NavManageTreeKeys = nullptr;
    PickerTest::TearDown();
  }

  CStyledTreeCtrl& tree() { return page().mgr_tree; }
  // Publishes a login state. The user and the book are filled in even when a flag is false, so
  // what shows in the title depends on the flags alone.
  void Log(bool login, bool book, const char* user = "admin", const char* name = "日常账本") {
    Publish<LogContext>("LogContext", [&](LogContext* context) {
      context->b_is_login = login;
      context->b_is_bill_book_open = book;
      std::snprintf(context->cur_user, sizeof(context->cur_user), "%s", user);
      std::snprintf(context->cur_bill_book, sizeof(context->cur_bill_book), "%s", name);
    });
  }
  // Persons and automations are not subscribed, so their sections keep just the fixed management
  // node.
  void ListenAccounting() {
    Subscribe<LogContext>(&tree(), &ShowNavAccountingTree, "LogContext", 0);
    Subscribe<VEC_AccountingAccount>(&tree(), &ShowNavAccounts, "VEC_AccountingAccount", 0);
    Subscribe<VEC_BillType>(&tree(), &ShowNavBillTypes, "VEC_BillType", 0);
    Subscribe<VEC_ProjectInfo>(&tree(), &ShowNavProjects, "VEC_ProjectInfo", 0);
  }
  void PublishAccounts(const std::vector<std::pair<int32_t, const char*>>& accounts) {
    Publish<VEC_AccountingAccount>("VEC_AccountingAccount", [&](VEC_AccountingAccount* item) {
      // Each call replaces the whole list. Without the clear, accounts from an earlier call would
      // stay in the item and the dropping of a record could not be tested.
      item->vec_acc.clear();
      for (const auto& [id, name] : accounts) {
        AccountingAccount account{};
        account.id = id;
        std::snprintf(account.name, sizeof(account.name), "%s", name);
        item->vec_acc.push_back(account);
      }
    });
  }
  // The section below the fixed node of (kind, 0).
  std::string Section(int32_t kind) {
    const TreeItemKey* key = accounting_keys_.FindItem(kind, 0);
    if (key == nullptr) return "<none>";
    return Shape(tree(), tree().GetChildItem(key->item));
  }
  // The next item depth first, whether expanded or not; 0 after the last.
  ui::HTREEITEM NextInOrder(ui::HTREEITEM item) {
    if (const ui::HTREEITEM child = tree().GetChildItem(item)) return child;
    // Without a child, the walk climbs until some ancestor has a next sibling. From 快速统计..., the
    // last child of 记账, it climbs to 记账 and goes on to 账户.
    for (; item != 0; item = tree().GetParentItem(item))
      if (const ui::HTREEITEM next = tree().GetNextSiblingItem(item)) return next;
    return 0;
  }
  const TreeItemAttr* Attr(ui::HTREEITEM item) { return CTreeItemAttrTable::Instance().Find(&tree(), item); }

  CTreeItemKeyMap accounting_keys_;
  CTreeItemKeyMap manage_keys_;
  ui::CUiFrame frame_;
};

TEST_F(NavTreeTest, TheAccountingTreeShowsItsFixedNodesWithKeysAndLooks) {
  ListenAccounting();
  // Logged in without a book: the title is already set, while the tree waits for the book.
  Log(true, false);
  EXPECT_EQ(frame_.GetWindowText(), "zel 记账 - admin - 日常账本");
  EXPECT_EQ(tree().GetCount(), 0);  // no open book: no tree

  Log(true, true);
  constexpr ui::COLORREF kBlue = ui::RGB(0, 0, 255), kBlack = 0, kNone = 0xFFFFFFFF;
  struct Row {
    const char* text;
    int32_t kind;  // 0: no key
    ui::COLORREF color;
    bool hand;
  };
  // The rows stand in depth-first order. Their kinds are written as plain numbers, so renumbering
  // NavKind makes this test fail.
  const Row rows[] = {{"功能导航", -87, kBlue, true},
                      {"记账", 0, kBlack, false},
                      {"记收入", -91, kNone, false},
                      {"记支出", -90, kNone, false},
                      {"转账/存取", -89, kNone, false},
                      {"快速统计...", -88, kNone, false},
                      {"账户", -100, kBlack, false},
                      {"管理", -86, kBlue, true},
                      {"人员", -99, kBlack, false},
                      {"管理", -85, kBlue, true},
                      {"收支类别", -98, kBlack, false},
                      {"收入类别", -84, ui::RGB(0, 128, 0), false},
                      {"支出类别", -83, ui::RGB(128, 0, 0), false},
                      {"项目", -97, kBlack, false},
                      {"管理", -82, kBlue, true},
                      {"自动记账", -92, kBlack, false},
                      {"管理", -77, kBlue, true}};
  ui::HTREEITEM item = tree().GetRootItem();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    ASSERT_NE(item, 0u);
    EXPECT_EQ(tree().GetItemText(item), row.text);
    const TreeItemKey* key = accounting_keys_.FindKey(item);
    EXPECT_EQ(key != nullptr ? key->kind : 0, row.kind);
    const TreeItemAttr* attr = Attr(item);
    const bool colored = attr != nullptr && (attr->flags & ATTR_TEXT_COLOR) != 0;
    // An explicit black entry and no entry at all are different results: section nodes have colour
    // 0, plain nodes have none and map to kNone.
    EXPECT_EQ(colored ? attr->text_color : kNone, row.color);
    EXPECT_EQ(attr != nullptr && (attr->flags & ATTR_CURSOR) != 0 && attr->cursor == ui::IDC_HAND, row.hand);
    item = NextInOrder(item);
  }
  // One less than the 17 nodes, because 记账 has no key.
  EXPECT_EQ(accounting_keys_.GetCount(), 16);
  // Without a key, 记账 can only be reached as the parent of 记收入.
  const ui::HTREEITEM booking = tree().GetParentItem(accounting_keys_.FindItem(-91, 0)->item);
  EXPECT_NE(tree().GetItemState(booking, ui::TVIS_EXPANDED), 0u);

  // Another book: the title follows, the tree keeps its items.
  const ui::HTREEITEM first = tree().GetRootItem();
  // The keys are present, so this second context changes the title and builds nothing; the same
  // first item and the count of 17 show it.
  Log(true, true, "admin", "家庭");
  EXPECT_EQ(frame_.GetWindowText(), "zel 记账 - admin - 家庭");
  EXPECT_EQ(tree().GetRootItem(), first);
  EXPECT_EQ(tree().GetCount(), 17);

  Log(false, false);
  EXPECT_EQ(frame_.GetWindowText(), "zel 记账");
  EXPECT_EQ(tree().GetCount(), 0);
  EXPECT_EQ(accounting_keys_.GetCount(), 0);
}

TEST_F(NavTreeTest, AccountsAreRenamedInPlaceAppendedAfterManageAndDropped) {
  ListenAccounting();
  PublishAccounts({{1, "现金"}});  // before the tree is built: nothing
  EXPECT_EQ(tree().GetCount(), 0);
  Log(true, true);
  PublishAccounts({{1, "现金"}, {2, "银行"}});
  EXPECT_EQ(Section(-100), "管理,现金,银行");
  // Kept to show later that the node itself stays, rather than being deleted and inserted again
  // under the same name.
  const ui::HTREEITEM cash = accounting_keys_.FindItem(kNavAccount, 1)->item;

  // The nodes keep their places although the list is now reversed: 2 is renamed where it stands
  // and the new 3 goes to the end.
  PublishAccounts({{3, "信用卡"}, {2, "银行卡"}, {1, "现金"}});  // reordered, renamed, added
  EXPECT_EQ(Section(-100), "管理,现金,银行卡,信用卡");
  EXPECT_EQ(accounting_keys_.FindItem(kNavAccount, 1)->item, cash);

  // Gives the account an attribute entry, so that the check below can show that dropping the
  // record removes its entry too.
  CTreeItemAttrTable::Instance().SetTextColor(&tree(), static_cast<int32_t>(cash), ui::RGB(1, 2, 3));
  PublishAccounts({{2, "银行卡"}, {3, "信用卡"}});
  EXPECT_EQ(Section(-100), "管理,银行卡,信用卡");
  EXPECT_EQ(accounting_keys_.FindItem(kNavAccount, 1), nullptr);
  EXPECT_EQ(Attr(cash), nullptr);
}

TEST_F(NavTreeTest, CategoriesAndProjectsFollowTheHierarchyOrder) {
  ListenAccounting();
  Log(true, true);
  Publish<VEC_BillType>("VEC_BillType", [](VEC_BillType* item) {
    // Category 31 is income under an expense parent and moves up to the income node, while 32
    // stays below its income parent 10. The cycle of 20 and 21, with its child 22, gets no nodes.
    // Under 10, id 4 comes before 32.
    item->vec_bill_type = {
        Category(10, 0, "工资", kIncome),        Category(4, 10, "奖金", kIncome),  // lower id under its parent
        Category(20, 21, "甲", kIncome),         Category(21, 20, "乙", kIncome),   // a cycle
        Category(22, 20, "丙", kIncome),                                            // child of the cycle
        Category(30, 0, "餐饮", kExpense),       Category(31, 30, "收入挂支出", kIncome),
        Category(32, 10, "支出挂收入", kExpense)};
  });
  EXPECT_EQ(Section(-98), "收入类别(工资(奖金,支出挂收入),收入挂支出),支出类别(餐饮)");
  // The expense category under an income parent sits under that parent.
  EXPECT_EQ(accounting_keys_.FindItem(kNavBillType, 20), nullptr);
  // Rebuilding the records must leave the fixed node above them with its own colour.
  const ui::HTREEITEM income = accounting_keys_.FindItem(-84, 0)->item;
  EXPECT_EQ(Attr(income)->text_color, ui::RGB(0, 128, 0));

  Publish<VEC_ProjectInfo>("VEC_ProjectInfo", [](VEC_ProjectInfo* item) {
    // Project 2 has position 1 and so precedes project 1 with position 2. Project 3 sits below 1,
    // and 4 is left out because there is no project 99.
    item->vec_project = {Node<ProjectInfo>(1, 0, "日常", 2), Node<ProjectInfo>(2, 0, "旅行", 1),
                         Node<ProjectInfo>(3, 1, "买菜"), Node<ProjectInfo>(4, 99, "孤儿")};
  });
  EXPECT_EQ(Section(-97), "管理,旅行,日常(买菜)");
  // The item still holds the list published before, so shrinking it to one leaves project 1. The
  // key of the nested project 3 has to go as well.
  Publish<VEC_ProjectInfo>("VEC_ProjectInfo", [](VEC_ProjectInfo* item) { item->vec_project.resize(1); });
  EXPECT_EQ(Section(-97), "管理,日常");
  EXPECT_EQ(accounting_keys_.FindItem(kNavProject, 3), nullptr);
}

TEST_F(NavTreeTest, TheManageTreeIsBuiltOnlyForALoggedInUser) {
  Subscribe<LogContext>(&tree(), &ShowNavManageTree, "LogContext", 0);
  Subscribe<VEC_BillBook>(&tree(), &ShowNavManageBillBooks, "VEC_BillBook", 0);
  Log(false, false);
  EXPECT_EQ(tree().GetCount(), 0);
  // A login is enough here; the accounting tree would also need an open book.
  Log(true, false);
  EXPECT_EQ(Shape(tree()), "用户(管理),账本(管理)");
  Publish<VEC_BillBook>("VEC_BillBook", [](VEC_BillBook* item) {
    BillBook book{};
    book.id = 7;
    std::snprintf(book.name, sizeof(book.name), "%s", "家庭");
    item->vec_bill_book = {book};
  });
  EXPECT_EQ(Shape(tree()), "用户(管理),账本(管理,家庭)");
  // Item handles count up by one per insertion in this tree. The book directly follows the last
  // fixed node, so nothing else was inserted in between.
  EXPECT_EQ(manage_keys_.FindItem(kNavBillBook, 7)->item, manage_keys_.FindItem(-80, 0)->item + 1);
  Log(false, false);
  EXPECT_EQ(tree().GetCount(), 0);
}

}  // namespace

namespace {

// The title format is used only with exactly two "%s"; anything else (a
// stray conversion would read past the two texts) falls back to the caption.
TEST(NavWindowTitleTest, UsesTheFormatOnlyWithExactlyTwoStrings) {
  struct Case {
    const char* fmt;
    const char* title;
  };
  // The last row ends in a lone "%", which rejects the whole format although it does hold two
  // "%s".
  const Case cases[] = {{"%s@%s", "u@b"},    {"%s 100%% %s", "u 100% b"}, {"%s", "cap"},
                        {"%s %d %s", "cap"}, {"%s %s %s", "cap"},         {"%s%s%", "cap"}};
  for (const Case& c : cases) EXPECT_EQ(dis_func::NavWindowTitle("cap", c.fmt, "u", "b"), c.title) << c.fmt;
  const std::string user(126, 'a');
  // Byte 127 would be the first half of 账, so the cut steps back to the 126 letters.
  EXPECT_EQ(dis_func::NavWindowTitle("cap", "%s%s", user.c_str(), "账本"), user);  // no half character
}

}  // namespace
