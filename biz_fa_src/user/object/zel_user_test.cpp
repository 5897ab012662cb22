// The user object: its tables, construction and the current user, login,
// the change journal and its replay at the next login, and bill books.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/runtime/biz_fa_table_check.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/journal/zel_user_replay.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::UserTest;

// The events of `state` that lead somewhere.
std::set<int32_t> AcceptedEvents(int32_t state) {
  // A set is used because ranges of several transition rows may overlap; an event then counts
  // once, and the result compares directly with a literal set.
  std::set<int32_t> events;
  for (int32_t i = 0; i < kZELUserDef.transition_count; ++i) {
    const BizFATransition& t = kZELUserDef.transitions[i];
    if (t.state != state) continue;
    // A row covers a closed range of method ids. Ids count from 1 and the method table from 0,
    // hence the m - 1. Methods in the range that are not events are left out.
    for (int32_t m = t.first_method; m <= t.last_method; ++m) {
      if (kZELUserDef.methods[m - 1].kind == FA_METHOD_EVENT) events.insert(m);
    }
  }
  return events;
}

TEST(ZELUserTables, AreSoundAndRestStatesTakeTheirEvents) {
  std::string problem;
  EXPECT_TRUE(CheckBizFATables(kZELUserDef, kZELUserResults, kZELUserResultCount, &problem)) << problem;
  // These totals pin the size of the tables. Adding or removing a method, a state or a transition
  // row means changing the matching number here, and perhaps the event sets below.
  EXPECT_EQ(kZELUserDef.method_count, 128);
  EXPECT_EQ(kZELUserDef.state_count, 68);
  EXPECT_EQ(kZELUserDef.transition_count, 124);
  EXPECT_EQ(kZELUserDef.class_id, 2);
  EXPECT_EQ(AcceptedEvents(6), (std::set<int32_t>{2, 30}));
  EXPECT_EQ(AcceptedEvents(22),
            (std::set<int32_t>{32, 58, 59, 60, 61, 62, 63, 64, 68, 74, 79, 80, 81, 83, 84, 85, 98, 103}));
  // The expected set is ids 58 to 122 without 81, which makes 64 events. Event 81 is accepted in
  // state 22 above but not in state 43.
  std::set<int32_t> open;
  for (int32_t m = 58; m <= 122; ++m) open.insert(m);
  open.erase(81);
  EXPECT_EQ(AcceptedEvents(43), open);
}

TEST_F(UserTest, ASecondUserObjectReplacesTheCurrentUser) {
  // The count is taken before the second object exists, so that the one reference lost to the
  // replacement can be measured.
  const int32_t refs = user_->GetRefCount();
  UserContext context;
  CRefPtr<CZELUser> second(new CZELUserImpl(env_.root(), context, nullptr));
  EXPECT_EQ(g_curUser, second.Get());
  // The global current-user pointer holds a counted reference. Constructing the second object
  // moves it there: the first object loses one, and the second has two, its own CRefPtr and the
  // global.
  EXPECT_EQ(user_->GetRefCount(), refs - 1);
  EXPECT_EQ(second->GetRefCount(), 2);
  EXPECT_TRUE(second->Start());
  EXPECT_TRUE(second->Stop());  // ending drops the current-user reference
  EXPECT_EQ(g_curUser, nullptr);
  EXPECT_EQ(second->GetRefCount(), 1);
}

TEST_F(UserTest, LoginChecksTheLoginNameAndPassword) {
  // A wrong password and an unknown login name give the same result 2, and both leave the object
  // waiting, so another login can follow at once.
  EXPECT_EQ(user_->login(nullptr, "admin", "wrong"), 2);
  EXPECT_EQ(user_->GetRunner()->GetState(), kUserWaitingForLogin);
  EXPECT_EQ(user_->login(nullptr, "nobody", "pw"), 2);
  EXPECT_FALSE(user_->is_login());
  EXPECT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(user_->GetRunner()->GetState(), kUserLoggedIn);
  EXPECT_TRUE(user_->is_login());
  EXPECT_STREQ(user_->get_personal_info()->login_name, "admin");
  ASSERT_NE(user_->get_my_data_profile(), nullptr);
  EXPECT_NE(user_->get_admin(), nullptr);  // the default profile is an administrator's
  // Two failed attempts came before this login, yet the count is 1: only a successful login is
  // counted.
  EXPECT_EQ(user_->get_ptr_user_cfg()->login_times, 1);
  EXPECT_STREQ(user_->get_label_separator(), "/");
  EXPECT_STREQ(user_->get_project_label(), "");
  // A second login is refused by the state, not by the password, which is right here. The settings
  // file read at the end still shows one login.
  EXPECT_EQ(user_->login(nullptr, "admin", "pw"), 6);  // already logged in
  EXPECT_EQ(user_->log_out(), 0);
  EXPECT_EQ(user_->GetRunner()->GetState(), kUserWaitingForLogin);
  EXPECT_EQ(user_->get_admin(), nullptr);
  EXPECT_NE(env_.Read("acc_data/S/cfg_user_1.xml").find("login_times = \"1\""), std::string::npos)
      << env_.Read("acc_data/S/cfg_user_1.xml");
}

TEST_F(UserTest, BillBooksOpenAndCloseOnlyInTheirStates) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(user_->get_openned_bill_book(), nullptr);
  EXPECT_EQ(user_->get_ptr_project(), nullptr);
  EXPECT_EQ(user_->get_ptr_bill_record(), nullptr);
  // An unknown name gives 8 and the state falls back to logged in, so the next open can succeed.
  EXPECT_EQ(user_->open_bill_book("none"), 8);
  EXPECT_EQ(user_->GetRunner()->GetState(), kUserLoggedIn);
  EXPECT_EQ(user_->open_bill_book("日常账本"), 0);
  EXPECT_EQ(user_->GetRunner()->GetState(), kUserBookOpen);
  ASSERT_NE(user_->get_openned_bill_book(), nullptr);
  EXPECT_STREQ(user_->get_openned_bill_book()->name, "日常账本");
  EXPECT_NE(user_->get_ptr_project(), nullptr);
  EXPECT_NE(user_->get_ptr_bill_record(), nullptr);
  // With a book open, both another open and a logout answer 6. The book has to be closed first,
  // which is the order every test here follows.
  EXPECT_EQ(user_->open_bill_book("日常账本"), 6);
  EXPECT_EQ(user_->log_out(), 6);
  EXPECT_EQ(user_->close_bill_book(), 0);
  EXPECT_EQ(user_->GetRunner()->GetState(), kUserLoggedIn);
  EXPECT_EQ(user_->get_openned_bill_book(), nullptr);
  BillBook book{};
  // The zeroed record has an empty name, which is refused with 8. Once named it is created and
  // gets an id, and the same name a second time is refused with 9.
  EXPECT_EQ(user_->create_bill_book(&book), 8);
  std::snprintf(book.name, sizeof(book.name), "%s", "旅行");
  EXPECT_EQ(user_->create_bill_book(&book), 0);
  EXPECT_GT(book.id, 0);
  EXPECT_EQ(user_->create_bill_book(&book), 9);
  EXPECT_EQ(user_->open_bill_book("旅行"), 0);
  std::vector<TB_Project> projects;
  user_->get_ptr_project()->GetByBillBook(book.id, projects);
  EXPECT_EQ(projects.size(), 1u);  // the book's first project
}

// A book made before any book was opened in this login still gets its
// first project, stored beside the set's other projects.
TEST_F(UserTest, ABookCreatedRightAfterLoginKeepsItsFirstProject) {
  // No book is opened between this login and the creation, which is the condition under test.
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  BillBook book{};
  std::snprintf(book.name, sizeof(book.name), "%s", "旅行");
  ASSERT_EQ(user_->create_bill_book(&book), 0);
  // Logging out and in again separates the creation from the check, so the project has to outlast
  // the login that made it.
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("旅行"), 0);
  const CTBProject* projects = user_->get_ptr_project();
  // A count of 1 would mean that storing the new project had lost the default book's project or
  // that the new one was never kept.
  EXPECT_EQ(projects->Count(), 2);  // the default book's and the new one's
  std::vector<TB_Project> mine;
  projects->GetByBillBook(book.id, mine);
  ASSERT_EQ(mine.size(), 1u);
  // Looking the project up by id must lead back to the new book. If its id were shared with the
  // default book's project, the lookup could find that one instead.
  EXPECT_EQ(projects->FindById(mine[0].id)->bill_book, book.id);  // its id is its own
}

TEST_F(UserTest, AFailedBillLoadLeavesNoBookOpen) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  // The file is removed after the login and before the open, so the login succeeds and only the
  // loading of the bills fails. The open then answers 15 and must undo its state change.
  ASSERT_EQ(std::remove("./acc_data/S/bill_record.dat"), 0);
  EXPECT_EQ(user_->open_bill_book("日常账本"), 15);
  EXPECT_EQ(user_->GetRunner()->GetState(), kUserLoggedIn);
  EXPECT_FALSE(user_->is_bill_book_openned());
}

TEST_F(UserTest, OpeningABookPublishesIt) {
  CGuiDataPool pool(env_.root(), nullptr);
  CZELUser::SetDataPool(&pool);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  // The pointer is kept and read again after each later step, so the test also relies on the pool
  // changing this item in place.
  auto* context = static_cast<LogContext*>(pool.GetData(MdClassOf<LogContext>(), "LogContext"));
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(context->b_is_login);
  // The published name is the user's display name, not the login name given above.
  EXPECT_STREQ(context->cur_user, "张三");
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  EXPECT_TRUE(context->b_is_bill_book_open);
  EXPECT_STREQ(context->cur_bill_book, "日常账本");
  EXPECT_TRUE(pool.HasData(MdClassOf<VEC_BRTemplate>(), "VEC_BRTemplate"));
  ASSERT_EQ(user_->close_bill_book(), 0);
  EXPECT_FALSE(context->b_is_bill_book_open);
  ASSERT_EQ(user_->log_out(), 0);
  EXPECT_FALSE(context->b_is_login);
}

// Bills reach bill_record.dat only through the journal of one login and
// its replay at the next.
TEST_F(UserTest, JournalledBillsAreReplayedAtTheNextLogin) {
  constexpr int kAdded = 10000;
  constexpr int kDeleted = 100;
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  CTBBillRecord* bills = user_->get_ptr_bill_record();
  std::vector<TB_Project> projects;
  ASSERT_EQ(user_->get_ptr_project()->GetByBillBook(user_->get_openned_bill_book()->id, projects), 1);
  const int32_t project = projects[0].id;
  std::vector<int32_t> ids;
  for (int i = 0; i < kAdded; ++i) {
    TB_BillRecord bill{};
    bill.project = project;
    bill.bill_type = zel_test::DefaultCategoryId(i);
    bill.money = i;
    ASSERT_EQ(bills->Add(&bill), 0);
    ids.push_back(bill.id);
  }
  // The step of 29 spreads the deletes over the list. The last index is 99 * 29 = 2871, below
  // 10000, and no index repeats, so each delete finds its bill.
  for (int i = 0; i < kDeleted; ++i) ASSERT_EQ(bills->Delete(ids[i * 29]), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);

  const std::vector<std::string> journals = Files("./acc_data/S", "*.act");
  ASSERT_EQ(journals.size(), 1u);
  // The journal holds one line per action: 10000 adds and 100 deletes make 10100 lines. A deleted
  // bill keeps its add line as well.
  EXPECT_EQ(LineCount(ReadTextFile(journals[0])), static_cast<size_t>(kAdded + kDeleted));
  EXPECT_EQ(env_.Read("acc_data/S/bill_record.dat"), "");  // not written before the replay

  // The next opening of the set replays the journal at its login.
  ASSERT_EQ(finace_->close_finace(), 0);
  EXPECT_EQ(g_curUser, nullptr);
  ASSERT_EQ(finace_->open_finace("S"), 0);
  user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  ASSERT_EQ(g_curUser, user_);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  // After the replay the journal is gone from the set's folder and found under history, so the
  // next login has nothing to replay twice.
  EXPECT_TRUE(Files("./acc_data/S", "*.act").empty());
  const std::vector<std::string> history = Files("./acc_data/S/history", "*.act");
  ASSERT_EQ(history.size(), 1u);
  const std::string actions = env_.Read("acc_data/S/local_actions.xml");
  const size_t md5 = actions.find("md5 = \"");
  ASSERT_NE(md5, std::string::npos) << actions << history[0];
  // The 7 skipped characters are the searched text up to and including its opening quote. The 32
  // that follow must be upper-case hexadecimal digits.
  const std::string digest = actions.substr(md5 + 7, 32);
  EXPECT_EQ(digest.find_first_not_of("0123456789ABCDEF"), std::string::npos) << digest;

  std::vector<TB_BillRecord> stored;
  ASSERT_TRUE(ReadBillFile("./acc_data/S/bill_record.dat", &stored));
  // Each stored bill takes 92 bytes, so the 9900 remaining bills give a file of 910800 bytes.
  EXPECT_EQ(env_.Read("acc_data/S/bill_record.dat").size(), static_cast<size_t>((kAdded - kDeleted) * 92));
  // Strictly rising ids show that the file is sorted and that no bill was written twice.
  for (size_t i = 1; i < stored.size(); ++i) ASSERT_LT(stored[i - 1].id, stored[i].id);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), kAdded - kDeleted);
}

}  // namespace
