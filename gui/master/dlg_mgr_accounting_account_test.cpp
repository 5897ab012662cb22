// The accounts page on a fresh set, opened through its navigation key: the
// form follows the list selection, the buttons follow the record on show,
// the list maps rows to records by id also when sorted, the balances are
// recomputed with the button held for a while, the type list adds types
// through the account-type pop-up, and the page keeps its layout.

#include "gui/master/dlg_mgr_accounting_account.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/time/local_now.h"
#include "base/time/time_format.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dialog_factory.h"
#include "gui/master/dlg_pop_add_acc_type.h"
#include "gui/master/testing/master_page_fixture.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/lists/field_sel_dialog.h"
#include "tables/master/tb_accounting_account.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_mouse.h"
#include "ui/windows/ui_form.h"

namespace master_test {
namespace {

constexpr int kPerson = 1017, kType = 1019, kName = 1004, kMoney = 1018, kColor = 1072, kComment = 1005;
constexpr int kAdd = 1016, kModify = 1012, kDelete = 1011, kFix = 1284, kList = 1020;
constexpr int kCreator = 1125, kCreated = 1126, kModifier = 1128, kModified = 1130;
constexpr int kAddTypeForm = 9471;
constexpr int kAccountKey = -86;
constexpr const char* kViewName = "View_MgrAccountingAccount";

// Stands in for the account-type pop-up under id 57.
class CTestAddAccType : public CDlgBase {
 public:
  CTestAddAccType() : CDlgBase(kAddTypeForm, nullptr) {}
  const char* GetDlgClassName() const override { return "CTestAddAccType"; }
  int GetDlgId() const override { return 57; }
};

// Stands in for the field selector under id 30: notes the captions it got.
class CNotingFieldSel : public CDlgBase, public IFieldSelDialog {
 public:
  CNotingFieldSel() : CDlgBase(0, nullptr) {}
  const char* GetDlgClassName() const override { return "CNotingFieldSel"; }
  int GetDlgId() const override { return kDlgFieldSel; }
  int RunFieldSel(FieldSelLists* lists, ui::CUiWindow*) override {
    shown_captions = lists->all;
    return ui::IDCANCEL;
  }
  static inline Strings shown_captions;
};

class AccountPageTest : public MasterPageTest {
 protected:
  void SetUp() override {
    MasterPageTest::SetUp();
    AddDlgMgrAccountingAccount();
    ui::UiFormCatalog::Add(ui::UiForm(kAddTypeForm, "", 200, 100));
    RegisterDialogFactory(57, [] { return new CTestAddAccType(); });
    RegisterDialogFactory(kDlgFieldSel, [] { return new CNotingFieldSel(); });
    CNotingFieldSel::shown_captions.clear();
    page_ = OpenByKey<CDlgMgrAccountingAccount>(kAccountKey);
    ASSERT_NE(page_, nullptr);
    // The lists are published to the page, which listens from now on.
    AddPerson("李四");
    cash_ = AddAccount("零钱", "张三", "现金", 10);
    card_ = AddAccount("工行卡", "李四", "银行卡", 1234.5, 0x030201, "工资卡");
    AddAccount("备用金", "张三", "现金", 200);
  }

  const TB_AccountingAccount* Stored(int32_t id) { return user_->get_ptr_accounting_ac()->FindById(id); }
  int StoredCount() {
    std::vector<TB_AccountingAccount> all;
    return user_->get_ptr_accounting_ac()->GetAll(all);
  }
  int NameColumn() { return page_->List().FindColumnByField(1); }
  // The row that shows account `name`, -1 when none.
  int RowOf(const char* name) { return RowShowing(kList, NameColumn(), name); }
  bool Select(const char* name) { return SelectRowShowing(kList, NameColumn(), name); }
  std::string Picked(int combo) {
    const int picked = driver_.CurSel(combo);
    return picked < 0 ? std::string() : driver_.Items(combo).at(static_cast<size_t>(picked));
  }
  // A click of `button` on the list below its rows.
  bool ClickBelowRows(uint32_t button) {
    CDataListCtrl& list = page_->List();
    return ui::TestClick(list, button, ui::UiPoint{20, list.GetClientRect().bottom - 8});
  }
  CColorPaletteButton& ColorButton() { return ColorButtonOf(kColor); }
  // Publishes a view of `account` (its own name as the edited one unless given).
  void Show(const AccountingAccount& account, const char* edit_name = nullptr) {
    View_MgrAccountingAccount view{};
    view.aa = account;
    Put(view.edit_name, edit_name != nullptr ? edit_name : account.name);
    user_->set_view_mgr_accounting(&view);
  }
  AccountingAccount Record(int32_t id) {
    return PublishedRecord("VEC_AccountingAccount", &VEC_AccountingAccount::vec_acc, id);
  }

  CDlgMgrAccountingAccount* page_ = nullptr;
  int32_t card_ = 0;
  int32_t cash_ = 0;
};

TEST_F(AccountPageTest, AFreshPageIsEmptyWithBothTimesAtTheLocalClock) {
  ExpectAFreshEmptyPage<CDlgMgrAccountingAccount>(10, {kName, kColor, kModify, kDelete, {kCreated, kModified}}, [&] {
    EXPECT_EQ(driver_.Text(kComment), "");
    EXPECT_EQ(driver_.Text(kMoney), "0.00");
    EXPECT_TRUE(driver_.Enabled(kAdd));
  });
}

TEST_F(AccountPageTest, ASelectedRowFillsTheFormAndOnlyANewSelectionRepublishes) {
  gui_data_test::TestList counter;
  pool().Subscribe(counter.owner(), &gui_data_test::CountCall, MdClassOf<View_MgrAccountingAccount>(), kViewName, 0, 0);
  const int row = RowOf("工行卡");
  ASSERT_EQ(row, 2);
  ASSERT_TRUE(driver_.SelectRows(kList, {row}));
  const AccountingAccount card = Record(card_);
  EXPECT_EQ(driver_.Text(kName), "工行卡");
  EXPECT_EQ(Picked(kPerson), "李四");
  EXPECT_EQ(Picked(kType), "银行卡");
  EXPECT_EQ(driver_.Text(kMoney), "1234.50");
  EXPECT_EQ(ColorButton().GetColor(), 0x030201);
  EXPECT_EQ(driver_.Text(kComment), "工资卡");
  EXPECT_EQ(driver_.Text(kCreator), card.creator);
  EXPECT_EQ(driver_.Text(kModifier), card.modifier);
  EXPECT_EQ(driver_.Text(kCreated), base::FormatDateTime(static_cast<int32_t>(card.t_create), false));
  EXPECT_TRUE(driver_.Enabled(kModify));
  EXPECT_TRUE(driver_.Enabled(kDelete));

  const int published = counter.calls;
  ASSERT_TRUE(driver_.SelectRows(kList, {row}));
  EXPECT_EQ(counter.calls, published);

  ClickBelowRows(ui::MK_LBUTTON);  // clears the selection
  EXPECT_EQ(driver_.SelectedRows(kList), std::vector<int>{});
  EXPECT_EQ(driver_.Text(kName), "");
  EXPECT_EQ(driver_.Text(kComment), "");
  EXPECT_FALSE(driver_.Enabled(kModify));
  pool().UnsubscribeAll(counter.owner());
}

TEST_F(AccountPageTest, ModifyAndDeleteFollowTheFlagsTheIdAndTheEditedName) {
  const struct {
    const char* name;
    int32_t flags;
    bool zero_id;
    const char* edit_name;
    bool modify;
    bool remove;
  } kCases[] = {
      {"plain", 0, false, nullptr, true, true},
      {"forbid update", FLAG_FORBID_UPDATE, false, nullptr, false, true},
      {"forbid delete", FLAG_FORBID_DELETE, false, nullptr, true, false},
      {"no record", 0, true, nullptr, false, false},
      {"name of another record", 0, false, "零钱", false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    AccountingAccount account = Record(card_);
    account.entity_flag = c.flags;
    if (c.zero_id) account.id = 0;
    Show(account, c.edit_name);
    EXPECT_EQ(driver_.Enabled(kModify), c.modify);
    EXPECT_EQ(driver_.Enabled(kDelete), c.remove);
    EXPECT_TRUE(driver_.Enabled(kAdd));
  }
}

TEST_F(AccountPageTest, CombosSelectTheEqualItemBeforeAPrefixMatch) {
  // The types as "银行卡", "现金卡", "现金": the prefix "现金" comes first.
  (void)finace_->add_acc_type("现金卡");  // kept and published; the answer is the file write
  finace_->delete_acc_type("现金");
  (void)finace_->add_acc_type("现金");
  AddPerson("张");
  const struct {
    const char* account;
    const char* person;
    const char* type;
    const char* person_shown;
    const char* type_shown;
  } kCases[] = {
      {"甲", "张三", "现金", "张三", "现金"},
      {"乙", "张", "银行卡", "张", "银行卡"},
      {"丙", "张三", "外币", "张三", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.account);
    const int32_t id = AddAccount(c.account, c.person, c.type);
    ASSERT_TRUE(Select(c.account));
    EXPECT_EQ(Picked(kPerson), c.person_shown);
    EXPECT_EQ(Picked(kType), c.type_shown);
    driver_.Click(kModify);
    EXPECT_STREQ(Record(id).person, c.person_shown);
    EXPECT_STREQ(Record(id).type, c.type_shown);
  }
}

// Regression: a person picked as 从属 and deleted elsewhere while the form
// was open made the refilled picker take the first person whose name
// begins with the deleted one's (张三丰 for 张三), and 新增 stored the
// account as that person's without a word. The picker shows no person, and
// the account is stored as the form shows it: of no person (an account may
// have none), never of another.
TEST_F(AccountPageTest, AnOwnerDeletedElsewhereIsNeverTakenForAnotherPerson) {
  RenameSetPerson("户主");
  AddPerson("张三丰");
  const int32_t zhang = AddPerson("张三");
  const Strings persons = driver_.Items(kPerson);
  const auto at = std::find(persons.begin(), persons.end(), "张三");
  ASSERT_NE(at, persons.end());
  ASSERT_TRUE(driver_.ChooseItem(kPerson, static_cast<int>(at - persons.begin())));
  SetText(kName, "新卡");
  ASSERT_EQ(user_->delete_acc_person(zhang), 0);
  driver_.Flush();
  EXPECT_EQ(Picked(kPerson), "");
  driver_.Click(kAdd);
  const TB_AccountingAccount* added = user_->get_ptr_accounting_ac()->FindByName("新卡");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->person, 0);
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
}

TEST_F(AccountPageTest, AddMakesANewRecordModifyRenamesTheShownOneAndDuplicatesAreRefused) {
  ASSERT_TRUE(Select("工行卡"));
  SetText(kName, "新账户");
  const int before = StoredCount();
  driver_.Click(kAdd);
  ASSERT_EQ(StoredCount(), before + 1);
  const int32_t added = user_->get_ptr_accounting_ac()->GetIdByName("新账户");
  EXPECT_NE(added, card_);
  EXPECT_STREQ(Stored(card_)->name, "工行卡");
  EXPECT_STREQ(Record(added).person, "李四");

  ASSERT_TRUE(Select("工行卡"));
  SetText(kName, "工行新卡");
  driver_.Click(kModify);
  EXPECT_STREQ(Stored(card_)->name, "工行新卡");
  std::stringstream file;
  file << std::ifstream("./acc_data/S/accounting_account.xml", std::ios::binary).rdbuf();
  EXPECT_NE(file.str().find("工行新卡"), std::string::npos);

  for (int button : {kModify, kAdd}) {
    SetText(kName, "零钱");
    driver_.ExpectMessageBox("已经有名为“零钱”的账户，两个账户不能同名：请换一个名字。", ui::IDOK);
    driver_.Click(button);
    EXPECT_STREQ(Stored(card_)->name, "工行新卡");
    EXPECT_EQ(StoredCount(), before + 1);
  }
  EXPECT_EQ(driver_.BoxTexts().size(), 2u);
}

TEST_F(AccountPageTest, DeleteAsksAboutOneRecordAndLeavesAsManyRowsAsRecords) {
  ASSERT_TRUE(Select("零钱"));
  const int before = StoredCount();
  driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDCANCEL);
  driver_.Click(kDelete);
  EXPECT_EQ(StoredCount(), before);
  EXPECT_EQ(driver_.captions, Strings{"删除确认"});

  driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
  driver_.Click(kDelete);
  EXPECT_EQ(StoredCount(), before - 1);
  EXPECT_EQ(Stored(cash_), nullptr);
  EXPECT_EQ(page_->List().GetItemCount(), before - 1);
  EXPECT_EQ(RowOf("零钱"), -1);
}

TEST_F(AccountPageTest, ASortedListShowsAndChangesTheRecordOfTheClickedRow) {
  AddAccount("乙卡", "张三", "现金");
  const int32_t batch = pool().BeginUpdate();
  auto* layout = static_cast<ListCtrlInit*>(
      pool().ModifyData(batch, MdClassOf<ListCtrlInit>(), "CDlgMgrAccountingAccount::m_ListAcc", nullptr));
  ASSERT_NE(layout, nullptr);
  layout->b_auto_sort = true;
  pool().EndUpdate(batch);
  std::vector<std::string> names;
  for (int row = 0; row < page_->List().GetItemCount(); ++row)
    names.push_back(driver_.ListCell(kList, row, NameColumn()));
  ASSERT_TRUE(driver_.ClickHeader(kList, NameColumn()));
  ASSERT_TRUE(driver_.ClickHeader(kList, NameColumn()));
  std::sort(names.rbegin(), names.rend());
  const std::string top = driver_.ListCell(kList, 0, NameColumn());
  ASSERT_EQ(top, names.front());
  ASSERT_NE(RowOf(top.c_str()), -1);
  const int32_t top_id = user_->get_ptr_accounting_ac()->GetIdByName(top.c_str());
  ASSERT_TRUE(driver_.SelectRows(kList, {0}));
  EXPECT_EQ(driver_.Text(kName), top);
  std::vector<TB_AccountingAccount> before;
  user_->get_ptr_accounting_ac()->GetAll(before);
  SetText(kComment, "排序后修改");
  driver_.Click(kModify);
  for (const TB_AccountingAccount& old : before) {
    SCOPED_TRACE(old.name);
    EXPECT_EQ(std::string(Stored(old.id)->comment) == "排序后修改", old.id == top_id);
  }
}

// Presses 有误? 重算资金!: the button is held from the press on by the page's
// single-shot timer of 500 ms (no 0 ms one), which frees it. The timer is
// fired by hand, so a slow machine checks the same.
void PressFixAndRelease(ui::CUiTestDriver& driver, CDlgMgrAccountingAccount& page) {
  ASSERT_TRUE(driver.Click(kFix));
  EXPECT_FALSE(driver.Enabled(kFix));
  EXPECT_EQ(driver.TimerInterval(page, CDlgMgrAccountingAccount::kFixTimer), 500);
  EXPECT_TRUE(driver.FireTimer(page, CDlgMgrAccountingAccount::kFixTimer));
  EXPECT_TRUE(driver.Enabled(kFix));
  EXPECT_EQ(driver.TimerInterval(page, CDlgMgrAccountingAccount::kFixTimer), -1);  // single shot
  EXPECT_TRUE(driver.Flush());
}

TEST_F(AccountPageTest, RecomputingHoldsTheButtonUntilItsTimerAndShowsTheRefusals) {
  // This login's changes still wait in its journal.
  driver_.ExpectMessageBox("请重启后再执行该功能", ui::IDOK);
  PressFixAndRelease(driver_, *page_);

  Relogin();
  OpenBookWith({});  // an empty bill file
  driver_.ExpectMessageBox("不存在任何数据", ui::IDOK);
  PressFixAndRelease(driver_, *page_);

  Relogin();
  OpenBookWith({gui_data_test::TableBill(-5, 1700000000)});
  const size_t boxes = driver_.BoxTexts().size();
  PressFixAndRelease(driver_, *page_);
  EXPECT_EQ(driver_.BoxTexts().size(), boxes);
}

TEST_F(AccountPageTest, NewTypeItemRunsThePopupAndSelectsTheAddedOrThePreviousType) {
  const int command = static_cast<int>(driver_.Items(kType).size()) - 1;
  ASSERT_EQ(driver_.Items(kType).back(), "新增类别...");
  driver_.ExpectDialog(kAddTypeForm, [&](ui::CUiDialog& dialog) {
    (void)finace_->add_acc_type("信用卡");
    dialog.EndDialog(ui::IDOK);
  });
  // The pick answers false: the page selects another item at once.
  driver_.ChooseItem(kType, command);
  EXPECT_EQ(Picked(kType), "信用卡");
  SetText(kName, "信用卡账户");
  driver_.Click(kAdd);
  EXPECT_STREQ(Record(user_->get_ptr_accounting_ac()->GetIdByName("信用卡账户")).type, "信用卡");

  ASSERT_TRUE(driver_.ChooseItem(kType, 1));  // another type: no pop-up
  const std::string previous = Picked(kType);
  driver_.ExpectDialog(kAddTypeForm, [](ui::CUiDialog& dialog) { dialog.EndDialog(ui::IDCANCEL); });
  driver_.ChooseItem(kType, static_cast<int>(driver_.Items(kType).size()) - 1);
  EXPECT_EQ(Picked(kType), previous);
}

// Regression: the type pop-up took 30 bytes where an account keeps 15, so
// a longer type was stored cut and, after the next login, shown as another
// type that begins the same.
TEST_F(AccountPageTest, AnAccountShowsTheTypeItWasGivenInThePopupAfterANewLogin) {
  constexpr int kPopupForm = 519, kPopupName = 1004, kPopupAdd = 1016;
  (void)finace_->add_acc_type("一二三四五六七八九十");  // listed by an older pop-up
  AddDlgPopAddAccType();                                // the real pop-up under id 57
  driver_.ExpectDialog(kPopupForm, [&](ui::CUiDialog&) {
    driver_.TypeText(kPopupName, u8"一二三四五六七甲乙丙");
    driver_.Click(kPopupAdd);
  });
  g_system = system_.Get();  // where the pop-up finds the set
  driver_.ChooseItem(kType, static_cast<int>(driver_.Items(kType).size()) - 1);
  g_system = nullptr;
  const std::string held = Picked(kType);
  SetText(kName, "长类别账户");
  driver_.Click(kAdd);
  const int32_t id = user_->get_ptr_accounting_ac()->GetIdByName("长类别账户");

  Relogin();
  OpenBookWith({});
  ASSERT_TRUE(Select("长类别账户"));
  EXPECT_EQ(held, "一二三四五六七");
  ASSERT_NE(Stored(id), nullptr);
  EXPECT_EQ(std::string(Stored(id)->type), held);
  EXPECT_EQ(Picked(kType), held);
}

TEST_F(AccountPageTest, WhiteIsStoredAsNoColourAndShownWhiteAgain) {
  ColorButton().SetColor(ui::RGB(255, 255, 255));
  SetText(kName, "白色");
  driver_.Click(kAdd);
  const int32_t id = user_->get_ptr_accounting_ac()->GetIdByName("白色");
  EXPECT_EQ(Stored(id)->color, -1);
  ASSERT_TRUE(Select("工行卡"));
  ASSERT_TRUE(Select("白色"));
  EXPECT_EQ(ColorButton().GetColor(), -1);
}

TEST_F(AccountPageTest, ADoubleClickOpensTheAccountsTab) {
  ExpectADoubleClickOpensTab(kList, RowOf("工行卡"), "账户-工行卡");
}

TEST_F(AccountPageTest, RightClickMenuGreysDeleteAndColourAndOpensTheFieldSelector) {
  CDataListCtrl& list = page_->List();
  driver_.ExpectMenu(0);
  ASSERT_TRUE(ClickBelowRows(ui::MK_RBUTTON));
  const auto shown = driver_.LastMenu();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].id, kCmdBillListFieldSel);
  EXPECT_FALSE(shown[0].grayed);
  EXPECT_TRUE(shown[1].grayed);
  EXPECT_TRUE(shown[2].grayed);

  driver_.ExpectMenu(kCmdBillListFieldSel);
  ASSERT_TRUE(ClickBelowRows(ui::MK_RBUTTON));
  ASSERT_TRUE(driver_.Flush());
  Strings columns;
  list.GetColumnNames(&columns);
  EXPECT_FALSE(columns.empty());
  EXPECT_EQ(CNotingFieldSel::shown_captions, columns);
}

TEST_F(AccountPageTest, EnterAndEscapeKeepThePageAndAResizeMovesItsRows) {
  ExpectThePageKeepsItsLayout(*page_, kName,
                              {{kPerson, 0, 50, 0},
                               {kType, 50, 50, 0},
                               {kMoney, 50, 25, 0},
                               {kColor, 75, 25, 0},
                               {kAdd, 100, 0, 0},
                               {kList, 0, 100, 100}},
                              {QPoint(4, 4), QPoint(476, 180), QPoint(200, 26)}, 134);
}

}  // namespace
}  // namespace master_test
