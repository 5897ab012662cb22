#pragma once
// The fixture of the data dispatcher's tests: the user object of a fresh
// set publishing into a pool whose provider is the dispatcher, and lists
// and windows that subscribe to the pool's items.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/data/gui_data_dispatcher.h"
#include "gui/data/gui_list_owner.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"

namespace gui_data_test {

// A list or window that subscribes: its list type and the calls of its
// display function, with a hook that looks at the item on each call.
class TestList : public IGuiListOwner {
 public:
  explicit TestList(int32_t type = 0) : type_(type) {}
  int32_t GetListType() const override { return type_; }

  // The owner to subscribe with: the dispatcher reads it as a list.
  void* owner() { return static_cast<IGuiListOwner*>(this); }

  int calls = 0;
  const void* last_data = nullptr;

 private:
  int32_t type_;
};

inline void CountCall(GuiDataListener* listener, const MdClassDef*, void* data) {
  auto* list = static_cast<TestList*>(static_cast<IGuiListOwner*>(listener->owner));
  ++list->calls;
  list->last_data = data;
}

// A stored bill of the default project, account, person and category `type`.
inline TB_BillRecord TableBill(double money, int32_t t_time, int32_t type = 2) {
  TB_BillRecord bill{};
  bill.project = 1;
  bill.accounting_account = 1;
  bill.person = 1;
  bill.bill_type = type;
  bill.money = money;
  bill.t_time = t_time;
  return bill;
}

// A daily rule of `money` on the default person, account, project and
// expense category, starting tomorrow (no bill is due).
inline BRAutomation FutureRule(const char* name, double money, int32_t now) {
  BRAutomation rule;
  std::snprintf(rule.name, sizeof(rule.name), "%s", name);
  std::snprintf(rule.person, sizeof(rule.person), "%s", "张三");
  std::snprintf(rule.accounting_acc, sizeof(rule.accounting_acc), "%s", "现金账户");
  std::snprintf(rule.project, sizeof(rule.project), "%s", "日常项目");
  std::snprintf(rule.bill_type, sizeof(rule.bill_type), "%s", "餐饮");
  rule.money = money;
  BRAWorkTime work;
  work.t_from = now + 86400;
  work.t_to = work.t_from + 86400 * 30;
  work.period = BRA_PERIOD_DAY;
  rule.vec_time_work.push_back(work);
  return rule;
}

// A pool whose provider is a dispatcher reading the finance set of `system`.
struct DispatchedPool {
  explicit DispatchedPool(CZELSystem* system) : pool(nullptr, &dispatcher), dispatcher(&pool, system) {}
  CGuiDataPool pool;
  CGuiDataDispatcher dispatcher;
};

// The user object of set "S" (start data: at most 1,000 bills a list)
// publishing into a dispatched pool; logged in by the tests that need it.
class DispatcherTest : public zel_test::UserTest {
 protected:
  void AdjustStartData(ZelInitRoot* init) override { init->max_br_cnt = 1000; }
  void SetUp() override {
    UserTest::SetUp();
    data_ = std::make_unique<DispatchedPool>(system_.Get());
    CZELUser::SetDataPool(&data_->pool);
  }
  void TearDown() override {
    UserTest::TearDown();
    data_.reset();
  }

  CGuiDataPool& pool() { return data_->pool; }

  // Subscribes `list` to (Type, name) with the fetch flag; the item's data.
  template <class Type>
  Type* Fetch(TestList* list, const char* name, intptr_t argument = 0) {
    pool().Subscribe(list->owner(), &CountCall, MdClassOf<Type>(), name, 1, argument);
    return static_cast<Type*>(pool().GetData(MdClassOf<Type>(), name));
  }

  // Opens the default bill book over `bills` (ids from 1), written into
  // bill_record.dat as a replay leaves it, with the account totals counting
  // them (as they would had the bills been recorded); logs in first, closes
  // the open book first.
  void OpenBookWith(std::vector<TB_BillRecord> bills) {
    if (user_->GetRunner()->GetState() == 6) {
      ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    }
    if (user_->is_bill_book_openned()) {
      ASSERT_EQ(user_->close_bill_book(), 0);
    }
    for (size_t i = 0; i < bills.size(); ++i) bills[i].id = static_cast<int32_t>(i + 1);
    std::ofstream("./acc_data/S/bill_record.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bills.data()),
               static_cast<std::streamsize>(bills.size() * sizeof(TB_BillRecord)));
    CountInAccountTotals(bills);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    ASSERT_EQ(user_->get_ptr_bill_record()->Count(), static_cast<int32_t>(bills.size()));
  }

  // Sets every account's bill totals to what `bills` give it; the
  // transfers stay.
  void CountInAccountTotals(const std::vector<TB_BillRecord>& bills) {
    CTBAccountingAccount* accounts = user_->get_ptr_accounting_ac();
    std::vector<TB_AccountingAccount> all;
    accounts->GetAll(all);
    for (const TB_AccountingAccount& account : all) {
      double income = 0;
      double expense = 0;
      for (const TB_BillRecord& bill : bills) {
        if (bill.accounting_account != account.id || (bill.entity_flag & FLAG_IS_DELETED) != 0) continue;
        if (bill.money > 0) {
          income += bill.money;
        } else {
          expense -= bill.money;
        }
      }
      ASSERT_EQ(accounts->SetTotals(account.id, income, expense, account.transfer_in, account.transfer_out), 0);
    }
  }

  // Gives the set's own person, 张三 (the owner of 现金账户, which keeps it
  // from being deleted), the name `to`, so that a test can add a 张三 of
  // its own.
  void RenameSetPerson(const char* to) {
    AccPerson renamed{};
    renamed.id = user_->get_ptr_acc_person()->GetIdByName("张三");
    std::snprintf(renamed.name, sizeof(renamed.name), "%s", to);
    ASSERT_EQ(user_->update_acc_person(&renamed), 0);
  }
  // Adds person `name`; its id.
  int32_t AddPersonNamed(const char* name) {
    AccPerson person{};
    std::snprintf(person.name, sizeof(person.name), "%s", name);
    EXPECT_EQ(user_->add_acc_person(&person), 0) << name;
    return static_cast<int32_t>(person.id);
  }
  // Adds account `name`, of no person; its id.
  int32_t AddAccountNamed(const char* name) {
    AccountingAccount account{};
    std::snprintf(account.name, sizeof(account.name), "%s", name);
    EXPECT_EQ(user_->add_accounting_ac(&account), 0) << name;
    return account.id;
  }

  // A person (张三) and an account (现金) to pick in a form's picker and
  // delete elsewhere while the form is open: the picker's id, the name
  // picked, how the record is added (its id) and deleted, and the box
  // that refuses a form left without it. A 张三丰 and the set's 现金账户
  // share the names' beginnings.
  struct PickedRecordCase {
    int picker;
    const char* picked;
    std::function<int32_t()> add;
    std::function<int32_t(int32_t)> remove;
    const char* box;
  };
  std::vector<PickedRecordCase> PersonAndAccountPicks() {
    return {
        {1033, "张三", [this] { return AddPersonNamed("张三"); },
         [this](int32_t person) { return user_->delete_acc_person(person); },
         "还没有选择人员：请在“人员”中选择一个人员。"},
        {1034, "现金", [this] { return AddAccountNamed("现金"); },
         [this](int32_t account) { return user_->delete_accounting_ac(account); },
         "还没有选择账户：请在“账户”中选择一个账户。"},
    };
  }

  // Adds project `name` below `parent` in the open bill book; its id.
  int32_t AddProject(const char* name, const char* parent) {
    ProjectInfo project{};
    std::snprintf(project.name, sizeof(project.name), "%s", name);
    std::snprintf(project.parent_project, sizeof(project.parent_project), "%s", parent);
    std::snprintf(project.bill_book, sizeof(project.bill_book), "%s", user_->get_openned_bill_book()->name);
    EXPECT_EQ(user_->add_project(&project), 0);
    return project.id;
  }

  std::unique_ptr<DispatchedPool> data_;
};

}  // namespace gui_data_test
