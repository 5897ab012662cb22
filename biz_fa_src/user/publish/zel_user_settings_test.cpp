// The user object's settings: shown-record limits, list layouts, the
// bill-colour flag, the management views and the dump of the data pool.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "platform/shell_open.h"
#include "tools/testing/test_support.h"

namespace {

// Drives a logged-in CZELUser through its settings calls and checks the outcome in three places:
// the user's configuration object, the items of the data pool and the files on disk. The fixture
// sets the pool, logs in and opens a book; tests that look at the settings file close the book and
// log out and in again, since log-out writes the file and login decides whether later changes go
// straight to it. The callbacks are plain function pointers without captures, so they report
// through file-wide variables, which are cleared before use. Put fills fixed-size name fields.
template <size_t N>
void Put(char (&field)[N], const char* text) {
  // At most N - 1 characters are copied and the terminator always fits. Passing the text through
  // "%s" keeps a percent sign in it from being read as a format.
  std::snprintf(field, N, "%s", text);
}

// Counts the notifications of the items it listens to.
int g_notified = 0;
void CountNotification(GuiDataListener*, const MdClassDef*, void*) { ++g_notified; }

// User "admin" logged in with "日常账本" open and a data pool in place.
class UserSettingsTest : public zel_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // Set on the class, not on user_, and ahead of the login, so the pool is already there when
    // the login and the opening of the book run.
    CZELUser::SetDataPool(&pool_);
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    g_notified = 0;
  }
  void TearDown() override {
    // The fixture itself is the listener key. This also runs for tests that never subscribed, so
    // the call has to accept a listener without subscriptions.
    pool_.UnsubscribeAll(this);
    UserTest::TearDown();
  }

  // Adds `count` bills to the open book's first project.
  void AddBills(int count) {
    std::vector<int32_t> projects;
    user_->get_ptr_project()->GetIdsOfBillBook(user_->get_openned_bill_book()->id, projects);
    for (int i = 0; i < count; ++i) {
      // The braces zero the fields not set below, so the bills differ only in category and amount:
      // AddBills(5) gives amounts 1 to 5.
      TB_BillRecord bill{};
      bill.project = projects.at(0);
      bill.bill_type = zel_test::DefaultCategoryId(i + 1);
      bill.money = i + 1;
      // A failed ASSERT here leaves only this helper; the calling test goes on with fewer bills.
      ASSERT_EQ(user_->get_ptr_bill_record()->Add(&bill), 0);
    }
  }

  // Flattens each stored limit to "class/list=count", so that one comparison checks the content,
  // the number and the order of the entries.
  std::vector<std::string> Limits() {
    std::vector<std::string> limits;
    for (const BRMaxCnt& l : user_->get_ptr_user_cfg()->vec_max_cnt) {
      limits.push_back(std::string(l.class_name) + "/" + l.ui_name + "=" + std::to_string(l.max_cnt));
    }
    return limits;
  }

  // As a member the pool is destroyed only after TearDown has run, so UnsubscribeAll there still
  // has a live object.
  CGuiDataPool pool_{nullptr, nullptr};
};

TEST_F(UserSettingsTest, ShownRecordLimitsAreKeptOncePerListInSortedPlace) {
  const ZelInitRoot* init = g_sysContext->init_root;
  // No limit has been stored for this list yet, so the lookup falls back to the start-up default.
  EXPECT_EQ(user_->find_br_max_cnt("VEC_BillRecord", "Dlg::m_list"), init->max_br_cnt);
  AddBills(5);

  // With five bills and a limit of 3, the view reports 3 shown and 5 - 3 = 2 left.
  user_->set_max_show(MdClassOf<View_MgrBillRecord>(), "View_MgrBillRecord", 3);
  auto* view = static_cast<View_MgrBillRecord*>(pool_.GetData(MdClassOf<View_MgrBillRecord>(), "View_MgrBillRecord"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->show_cnt, 3);
  EXPECT_EQ(view->left_cnt, 2);
  user_->set_max_show(MdClassOf<View_MgrBillRecord>(), "View_MgrBillRecord", 10);
  // All five bills fit under 10, so the rest stops at 0 and does not become -5. The pointer
  // fetched before the second call is read again: the pool item is updated in place.
  EXPECT_EQ(view->left_cnt, 0);
  // The second call replaced the 3 under the same class and name; a second entry would show up
  // here.
  EXPECT_EQ(Limits(), (std::vector<std::string>{"View_MgrBillRecord/View_MgrBillRecord=10"}));

  user_->set_max_show(MdClassOf<VEC_BillRecord>(), "Dlg::m_list", 4);
  auto* list = static_cast<VEC_BillRecord*>(pool_.GetData(MdClassOf<VEC_BillRecord>(), "Dlg::m_list"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->filter.max_cnt, 4);
  EXPECT_EQ(list->vec_bill_record.size(), 4u);  // refilled under the new limit
  EXPECT_EQ(list->vec_dis_br.size(), 4u);
  // Added after "Dlg::m_list" but expected before it: entries are ordered by class name, then by
  // list name, and not by time of arrival.
  user_->set_max_show(MdClassOf<VEC_BillRecord>(), "A::m_list", 7);
  user_->set_max_show(MdClassOf<VEC_BillRecord>(), "Dlg::m_list", 8);
  user_->set_max_show(MdClassOf<VEC_AccPerson>(), "Dlg::m_person", 9);  // not a limited list
  EXPECT_EQ(Limits(), (std::vector<std::string>{"VEC_BillRecord/A::m_list=7", "VEC_BillRecord/Dlg::m_list=8",
                                                "View_MgrBillRecord/View_MgrBillRecord=10"}));
  EXPECT_EQ(user_->find_br_max_cnt("VEC_BillRecord", "Dlg::m_list"), 8);
  // The refused class must leave no trace in the pool either, not just none among the limits.
  EXPECT_FALSE(pool_.HasData(MdClassOf<VEC_AccPerson>(), "Dlg::m_person"));
}

// Without a settings file at login the layouts stay in memory until the
// log-out writes the file; at the next login the file is read back and
// every change is written at once.
TEST_F(UserSettingsTest, ListLayoutsSurviveTheLogOut) {
  const std::string file = "acc_data/S/cfg_user_1.xml";
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  // Removing the file sets up a login without one. That the removal succeeds also shows that the
  // log-out wrote it.
  ASSERT_EQ(std::remove(("./" + file).c_str()), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ListCtrlInit layout;
  Put(layout.name, "CDlgBills::m_list");
  layout.b_auto_sort = true;
  ListColumn_Ex column;
  Put(column.lc.name, "money");
  column.lc.width = 80;
  layout.vec_col.push_back(column);
  layout.vec_visible_col = {"money"};
  EXPECT_TRUE(user_->update_list_ctrl_ui(&layout));
  // A copy under a name that sorts before the first, to check below that the later arrival ends up
  // at index 0.
  ListCtrlInit first = layout;
  Put(first.name, "A::m_list");
  EXPECT_TRUE(user_->update_list_ctrl_ui(&first));
  // Two layouts have been accepted by now, yet nothing is on disk, because this login found no
  // file.
  EXPECT_FALSE(CFileSysUtil::FileExists("./" + file));
  // Same name, other width: the entry must be overwritten, which leaves two entries and not three.
  layout.vec_col[0].lc.width = 120;
  EXPECT_TRUE(user_->update_list_ctrl_ui(&layout));  // replaces
  ASSERT_EQ(user_->get_ptr_user_cfg()->vec_list_ctrl.size(), 2u);
  EXPECT_STREQ(user_->get_ptr_user_cfg()->vec_list_ctrl[0].list_ctr.name, "A::m_list");
  EXPECT_EQ(user_->find_list_ctrl_ui("nothing"), nullptr);

  // No book was opened after the last login, so the log-out needs no close before it.
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  const ListCtrlUI* found = user_->find_list_ctrl_ui("CDlgBills::m_list");
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->list_ctr.vec_col.size(), 1u);
  // 120 and not the first 80: the file holds the replaced layout.
  EXPECT_EQ(found->list_ctr.vec_col[0].lc.width, 120);
  EXPECT_TRUE(found->list_ctr.b_auto_sort);
  EXPECT_EQ(found->list_ctr.vec_visible_col, std::vector<std::string>{"money"});

  // This login did find a file, so the change must be on disk right after the call, without a
  // log-out. The limit set below takes the same way.
  Put(layout.name, "Z::m_list");
  EXPECT_TRUE(user_->update_list_ctrl_ui(&layout));
  EXPECT_NE(env_.Read(file).find("Z::m_list"), std::string::npos);
  user_->set_max_show(MdClassOf<VEC_BillRecord>(), "Y::m_list", 5);
  EXPECT_NE(env_.Read(file).find("Y::m_list"), std::string::npos);
}

TEST_F(UserSettingsTest, TheColourFlagIsPassedToEveryBillList) {
  // In this test the two lists are named to the pool only by these subscriptions; nothing fills
  // them first.
  pool_.Subscribe(this, &CountNotification, MdClassOf<VEC_BillRecord>(), "A::m_list", 0, 0);
  pool_.Subscribe(this, &CountNotification, MdClassOf<VEC_BillRecord>(), "B::m_list", 0, 0);
  // Cleared after subscribing, so that only notifications caused by the setter are counted.
  g_notified = 0;
  const bool shown = user_->get_br_show_color();
  user_->set_br_show_color(shown);  // unchanged: nothing happens
  EXPECT_EQ(g_notified, 0);
  user_->set_br_show_color(!shown);
  EXPECT_EQ(user_->get_br_show_color(), !shown);
  // One real change gives one notification for each of the two lists.
  EXPECT_EQ(g_notified, 2);
  for (const char* name : {"A::m_list", "B::m_list"}) {
    EXPECT_EQ(static_cast<VEC_BillRecord*>(pool_.GetData(MdClassOf<VEC_BillRecord>(), name))->b_show_color, !shown);
  }

  // Once the settings file exists, the flag is written in element form.
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(user_->get_br_show_color(), !shown);
  // The flag read back is !shown, so going back to shown is a real change; setting the same value
  // again would do nothing.
  user_->set_br_show_color(shown);
  const std::string written = env_.Read("acc_data/S/cfg_user_1.xml");
  const std::string element =
      shown ? "<b_br_show_color>true</b_br_show_color>" : "<b_br_show_color>false</b_br_show_color>";
  EXPECT_NE(written.find(element), std::string::npos) << written;
}

TEST_F(UserSettingsTest, ManagementViewsArePublishedWhole) {
  View_MgrBillRecord bills;
  Put(bills.template_name, "午饭");
  bills.br.money = 12.5;
  // Despite its name this setter publishes the View_MgrBillRecord item, as the lookup below shows.
  user_->set_view_mgr_bill_book(&bills);
  View_MgrAccountingAccount account;
  Put(account.edit_name, "钱包");
  user_->set_view_mgr_accounting(&account);
  View_MgrAccPerson person;
  Put(person.edit_name, "爸爸");
  user_->set_view_mgr_person(&person);
  View_MgrBillType category;
  Put(category.edit_name, "餐饮");
  // The one setter here that is told the item name, so the class alone does not identify a
  // category view.
  user_->set_view_mgr_bill_type("View_MgrBillType_Expense", &category);
  View_MgrProject project;
  Put(project.edit_name, "装修");
  user_->set_view_mgr_project(&project);

  const auto* b =
      static_cast<View_MgrBillRecord*>(pool_.GetData(MdClassOf<View_MgrBillRecord>(), "View_MgrBillRecord"));
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->template_name, "午饭");
  // 12.5 has an exact binary form, so comparing for equality is sound.
  EXPECT_EQ(double{b->br.money}, 12.5);
  const struct {
    const MdClassDef* type;
    const char* name;
    const char* edit_name;
  } items[] = {
      {MdClassOf<View_MgrAccountingAccount>(), "View_MgrAccountingAccount", "钱包"},
      {MdClassOf<View_MgrAccPerson>(), "View_MgrAccPerson", "爸爸"},
      {MdClassOf<View_MgrBillType>(), "View_MgrBillType_Expense", "餐饮"},
      {MdClassOf<View_MgrProject>(), "View_MgrProject", "装修"},
  };
  for (const auto& item : items) {
    // Every one of these views starts with its 64-byte edit_name.
    const char* data = static_cast<const char*>(pool_.GetData(item.type, item.name));
    ASSERT_NE(data, nullptr) << item.name;
    EXPECT_STREQ(data, item.edit_name);
  }
}

// Holds copies of the targets, so the check does not depend on how long the caller's pointer stays
// valid.
std::vector<std::string> g_opened;
// Stands in for the shell while the hook is set: it notes the target and reports success without
// opening a window.
bool RecordOpen(const char* target, const char*) {
  g_opened.push_back(target);
  return true;
}

TEST_F(UserSettingsTest, SavingTheGuiXmlReplacesTheFolder) {
  CFileSysUtil().CreateDirectoryChain("./gui_xml");
  // No data in the pool would produce this file, so its absence later shows that the folder was
  // cleared and not just written over.
  ASSERT_TRUE(zel_test::WriteTextFile("./gui_xml/stale.xml", "old"));
  View_MgrAccPerson person;
  Put(person.edit_name, "爸爸");
  user_->set_view_mgr_person(&person);
  g_opened.clear();
  const platform::ShellOpenHook old = platform::SetShellOpenHook(&RecordOpen);
  // With 0 the folder is saved but not opened; with 1, below, it is also opened, exactly once.
  user_->save_gui_xml(0);
  EXPECT_FALSE(CFileSysUtil::FileExists("./gui_xml/stale.xml"));
  EXPECT_TRUE(CFileSysUtil::FileExists("./gui_xml/LogContext.xml"));
  EXPECT_TRUE(CFileSysUtil::FileExists("./gui_xml/View_MgrAccPerson.xml"));
  EXPECT_TRUE(g_opened.empty());
  user_->save_gui_xml(1);
  // The earlier hook is put back before the last check, so later tests do not record into
  // g_opened.
  platform::SetShellOpenHook(old);
  EXPECT_EQ(g_opened, std::vector<std::string>{"./gui_xml/"});
}

}  // namespace
