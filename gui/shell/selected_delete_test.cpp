// Every list whose 删除 acts on the chosen record: three records, the middle
// one chosen and deleted, 删除 pressed again. A refill of a list once left
// its selection on the row number, so the page still showed the deleted
// record, and the second 删除 took the record that had moved up into the
// row.

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/admin/zel_admin.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/dlg_base.h"
#include "gui/rules/dlg_mgr_br_automation.h"
#include "gui/shell/testing/form_pages_fixture.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/pages/panel_page.h"
#include "md/accounting_dto.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_user.h"
#include "tables/rules/br_automation.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr char kConfirm[] = "你是否确定要删除选定的 1 条记录?";
constexpr int kBillDelete = 1011, kBillModify = 1025, kMasterDelete = 1011, kMasterModify = 1012;
constexpr int kUserDelete = 1011, kUserName = 1004;
constexpr int kDlgEntry = 1, kDlgRules = 3, kDlgAccounts = 10, kDlgPersons = 11, kDlgUsers = 17, kDlgAccountBills = 35;

// Each stored record by id, as its bytes (or its fields, for a record that
// holds vectors).
using Stored = std::map<int32_t, std::string>;

template <class Record>
Stored BytesById(const std::vector<Record>& records) {
  Stored stored;
  for (const Record& record : records)
    stored[static_cast<int32_t>(record.id)] = std::string(reinterpret_cast<const char*>(&record), sizeof record);
  return stored;
}

// The user confirms every delete question the pages ask, and counts them;
// `while_asked` looks at the page while a question is up.
class CConfirmingDriver : public ui::CUiTestDriver {
 public:
  int MessageBox(ui::CUiWindow* owner, const char* text, const char* caption, uint32_t flags) override {
    if (std::strcmp(text, kConfirm) != 0) return CUiTestDriver::MessageBox(owner, text, caption, flags);
    ++confirmed;
    if (while_asked) while_asked();
    return ui::IDOK;
  }
  int confirmed = 0;
  std::function<void()> while_asked;
};

// The colour at the top left of row `row`'s first cell as list `list`
// paints itself now.
QRgb RowColour(ui::CUiListView& list, int row) {
  ui::UiRect cell;
  if (!list.GetSubItemRect(row, 0, ui::LVIR_LABEL, &cell)) return 0;
  return ui::CUiTestDriver::Grab(list).pixel(cell.left + 1, cell.top + 1);
}

class SelectedDeleteTest : public shell_test::FormParentTest {
 protected:
  void TearDown() override {
    page_.reset();
    FormParentTest::TearDown();
  }

  // Makes page `dlg_id` under the parent and points the driver at it.
  CDlgBase* Open(int dlg_id) {
    page_.reset(CreateDialogById(dlg_id, &parent_));
    EXPECT_NE(page_, nullptr);
    if (page_ == nullptr) return nullptr;
    driver_.SetTarget(page_.get());
    driver_.Flush();
    return page_.get();
  }
  // The row of list `list` with a cell reading `text`; -1 when none.
  int RowShowing(int list, const std::string& text) {
    const auto* view = dynamic_cast<ui::CUiListView*>(driver_.Find(list));
    for (int row = 0; view != nullptr && row < view->GetItemCount(); ++row) {
      for (int column = 0; column < view->GetColumnCount(); ++column)
        if (driver_.ListCell(list, row, column) == text) return row;
    }
    return -1;
  }
  // Clicks button `id` of the page, or sends menu command `id` as its
  // menu item does (a greyed item is still sent: the page must check).
  // False when the button is disabled.
  bool Press(int id, bool menu) {
    const bool pressed = menu || driver_.Click(id);
    if (menu) page_->Post(ui::WM_COMMAND, static_cast<uintptr_t>(id), 0);
    driver_.Flush();
    return pressed;
  }

  void AddBill(const char* memo, int32_t t_time) {
    BillRecord bill = zel_test::DefaultBill(-10, t_time);
    zel_test::SetText(bill.comment, memo);
    ASSERT_EQ(user_->add_bill_record(&bill), 0) << memo;
  }
  Stored Bills() {
    std::vector<TB_BillRecord> bills;
    user_->get_ptr_bill_record()->GetAll(&bills);
    return BytesById(bills);
  }
  Stored Persons() {
    std::vector<TB_AccPerson> persons;
    user_->get_ptr_acc_person()->GetAll(persons);
    return BytesById(persons);
  }
  Stored Accounts() {
    std::vector<TB_AccountingAccount> accounts;
    user_->get_ptr_accounting_ac()->GetAll(accounts);
    return BytesById(accounts);
  }
  Stored Users() {
    std::vector<TB_User> users;
    user_->get_admin()->get_user_ptr()->GetAll(users);
    return BytesById(users);
  }
  Stored Rules() {
    std::vector<TB_BRAutomation> rules;
    user_->get_ptr_br_automation()->GetByBillBook(user_->get_openned_bill_book()->id, &rules);
    Stored stored;
    for (const TB_BRAutomation& rule : rules)
      stored[rule.id] = std::string(rule.name) + "|" + rule.comment + "|" + std::to_string(rule.money) + "|" +
                        std::to_string(rule.vec_time_work.size());
    return stored;
  }

  CConfirmingDriver driver_;
  std::unique_ptr<CDlgBase> page_;
};

TEST_F(SelectedDeleteTest, ASecondDeleteTakesNothingTheUserDidNotChoose) {
  struct ListCase {
    const char* what;
    std::function<void(const char*, int)> make;  // the record labelled `label`, the n-th made
    std::function<Stored()> stored;
    std::function<void()> open;
    int list;
    // The user's 删除: button `press` of the page (a menu command when
    // `menu`), answered by the confirmation when it `asks` (the users page
    // and the rules page do not).
    int press;
    bool menu;
    bool asks;
    // Buttons that act on the chosen record and must be off once it is
    // gone (0: none), and the name edit that must be empty then (0: none).
    int off[2];
    int emptied;
    // The box the second press shows (null: none).
    const char* second_box;
  };
  const ListCase cases[] = {
      {"记支出 bills",
       [this](const char* label, int n) { AddBill(label, 1700000000 + n * 60); },
       [this] { return Bills(); },
       [this] { Open(kDlgEntry); },
       1041,
       kBillDelete,
       false,
       true,
       {kBillDelete, kBillModify},
       0,
       nullptr},
      {"an account's bills",
       [this](const char* label, int n) { AddBill(label, 1700000000 + n * 60); },
       [this] { return Bills(); },
       [this] {
         if (auto* page = dynamic_cast<IPanelPage*>(Open(kDlgAccountBills))) page->SetEntity(1, "现金账户");
         driver_.Flush();
       },
       1041,
       kCmdBillListDelete,
       true,
       true,
       {0, 0},
       0,
       nullptr},
      {"persons",
       [this](const char* label, int) {
         AccPerson person{};
         zel_test::SetText(person.name, label);
         ASSERT_EQ(user_->add_acc_person(&person), 0);
       },
       [this] { return Persons(); },
       [this] { Open(kDlgPersons); },
       1192,
       kMasterDelete,
       false,
       true,
       {kMasterDelete, kMasterModify},
       1004,
       nullptr},
      {"accounts",
       [this](const char* label, int) {
         AccountingAccount account{};
         zel_test::SetText(account.name, label);
         zel_test::SetText(account.person, "张三");
         ASSERT_EQ(user_->add_accounting_ac(&account), 0);
       },
       [this] { return Accounts(); },
       [this] { Open(kDlgAccounts); },
       1020,
       kMasterDelete,
       false,
       true,
       {kMasterDelete, kMasterModify},
       1004,
       nullptr},
      {"rules",
       [this](const char* label, int) {
         BRAutomation rule = gui_data_test::FutureRule(label, -10, 1700000000);
         ASSERT_EQ(user_->add_br_automation(&rule), 0);
       },
       [this] { return Rules(); },
       [this] { Open(kDlgRules); },
       1206,
       kCmdRuleDelete,
       true,
       false,
       {0, 0},
       0,
       nullptr},
      {"users",
       [this](const char* label, int n) {
         UserInfo user{};
         zel_test::SetText(user.name, label);
         zel_test::SetText(user.login_name, ("u" + std::to_string(n)).c_str());
         zel_test::SetText(user.password, "pw");
         zel_test::SetText(user.role, "管理员");
         ASSERT_EQ(user_->get_admin()->add_user(&user), 0);
       },
       [this] { return Users(); },
       [this] { Open(kDlgUsers); },
       1015,
       kUserDelete,
       false,
       false,
       {0, 0},
       kUserName,
       "错误的参数"},
  };
  int made_so_far = 0;
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Labels of their own: the bills of earlier cases stay listed.
    std::vector<std::string> labels;
    for (const char* word : {"甲", "乙", "丙"}) labels.push_back(word + std::to_string(made_so_far++));
    for (int n = 0; n < 3; ++n) c.make(labels[n].c_str(), made_so_far + n);
    c.open();
    ASSERT_NE(page_, nullptr);
    const int chosen = RowShowing(c.list, labels[1]);
    ASSERT_GE(chosen, 0);
    ASSERT_TRUE(driver_.SelectRows(c.list, {chosen}));
    driver_.Flush();
    auto* view = dynamic_cast<ui::CUiListView*>(driver_.Find(c.list));
    ASSERT_NE(view, nullptr);
    const Stored made = c.stored();

    // The question takes the focus from the list: the row it speaks of is
    // still painted as chosen, and no other row is.
    const ui::COLORREF chosen_colour = ui::UiSys::GetSysColor(ui::COLOR_HIGHLIGHT);
    QRgb asked_row = 0;
    QRgb other_row = 0;
    driver_.while_asked = [&] {
      parent_.SetFocus();
      asked_row = RowColour(*view, chosen);
      other_row = RowColour(*view, chosen == 0 ? 1 : 0);
    };
    driver_.confirmed = 0;
    ASSERT_TRUE(Press(c.press, c.menu));
    driver_.while_asked = nullptr;
    EXPECT_EQ(driver_.confirmed, c.asks ? 1 : 0);
    if (c.asks) {
      const QRgb highlight =
          qRgb(ui::GetRValue(chosen_colour), ui::GetGValue(chosen_colour), ui::GetBValue(chosen_colour));
      EXPECT_EQ(asked_row, highlight) << "the chosen row shows while the question is asked";
      EXPECT_NE(other_row, highlight);
    }
    const Stored after = c.stored();
    Stored gone = made;
    for (const auto& entry : after) gone.erase(entry.first);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_NE(gone.begin()->second.find(labels[1]), std::string::npos) << "the chosen record is the one deleted";
    Stored kept = made;
    kept.erase(gone.begin()->first);
    EXPECT_EQ(after, kept) << "every other record stays as it was";
    EXPECT_EQ(driver_.SelectedRows(c.list), std::vector<int>{}) << "the deleted record's row does not stay chosen";
    for (int button : c.off) {
      if (button != 0) {
        EXPECT_FALSE(driver_.Enabled(button)) << button;
      }
    }
    if (c.emptied != 0) {
      EXPECT_EQ(driver_.Text(c.emptied), "");
    }

    // Pressed again (where it can be), with whatever it asks confirmed:
    // nothing is chosen, so nothing is asked and nothing deleted (the
    // users page deletes by the form's name, which is empty now).
    if (c.second_box != nullptr) driver_.ExpectMessageBox(c.second_box, ui::IDOK);
    driver_.confirmed = 0;
    Press(c.press, c.menu);
    EXPECT_EQ(driver_.confirmed, 0);
    EXPECT_EQ(c.stored(), kept) << "no record moved up into the chosen row is taken";
    for (const std::string& label : {labels[0], labels[2]}) EXPECT_GE(RowShowing(c.list, label), 0) << label;
    page_.reset();
  }
}

}  // namespace
