// Every form that names a record takes the name without the blanks around
// it, as the user object stores it. A name of blanks was once stored for
// accounts, persons, categories, projects, bill books and templates (blank
// rows in every tree and picker), and "新名 " beside 新名, both reading
// 新名. Now a name of blanks gets the form's empty-name box, and a name
// that is another's but for its blanks is that name: refused as taken (a
// template's replaces it, as its prompt says).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "gui/rules/dlg_pop_br_automation.h"
#include "gui/shell/testing/form_pages_fixture.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_book.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/rules/br_automation.h"
#include "tables/rules/br_template.h"

namespace {

constexpr int kEditName = 1004, kMoney = 1038, kAdd = 1016;

// A form that names a record: `send` types `typed` into its name field and
// sends it, calling `expect` right before the click that may raise a box;
// `names` lists the stored names, sorted.
struct NameForm {
  const char* what;
  const char* needed;  // a part of its empty-name box
  bool replaces;       // a taken name replaces the record that has it
  std::function<void(const char* typed, const std::function<void()>& expect)> send;
  std::function<std::vector<std::string>()> names;
};

class TypedNamesTest : public shell_test::FormPagesTest {
 protected:
  // Page `dlg_id` with `typed` in its name field, sent with 新增.
  void AddOnPage(int dlg_id, const char* typed, const std::function<void()>& expect) {
    Page(dlg_id);
    driver_.Find(kEditName)->SetWindowText(typed);
    expect();
    ASSERT_TRUE(driver_.Click(kAdd));
  }
  int32_t OpenBook() { return user_->get_openned_bill_book()->id; }
};

TEST_F(TypedNamesTest, EveryNameFieldRefusesBlanksAndDropsTheBlanksAroundAName) {
  CDlgBase* entry = Page(1);  // whose 保存模板 asks for a template's name
  const NameForm forms[] = {
      {"account page", "账户需要一个名字", false,
       [&](const char* typed, const std::function<void()>& expect) { AddOnPage(10, typed, expect); },
       [&] {
         std::vector<TB_AccountingAccount> all;
         user_->get_ptr_accounting_ac()->GetAll(all);
         return zel_test::SortedNamesOf(all);
       }},
      {"person page", "人员需要一个姓名", false,
       [&](const char* typed, const std::function<void()>& expect) { AddOnPage(11, typed, expect); },
       [&] {
         std::vector<TB_AccPerson> all;
         user_->get_ptr_acc_person()->GetAll(all);
         return zel_test::SortedNamesOf(all);
       }},
      {"category page", "科目需要一个名称", false,
       [&](const char* typed, const std::function<void()>& expect) { AddOnPage(13, typed, expect); },
       [&] {
         std::vector<TB_BillType> all;
         user_->get_ptr_bill_type()->GetAll(all);
         return zel_test::SortedNamesOf(all);
       }},
      {"project page", "项目需要一个名字", false,
       [&](const char* typed, const std::function<void()>& expect) { AddOnPage(16, typed, expect); },
       [&] {
         std::vector<TB_Project> all;
         user_->get_ptr_project()->GetByBillBook(OpenBook(), all);
         return zel_test::SortedNamesOf(all);
       }},
      {"new bill book", "账本需要一个名字", false,
       [&](const char* typed, const std::function<void()>& expect) {
         RunPopup(54, 516, [&](ui::CUiDialog& dialog) {
           driver_.Find(kEditName)->SetWindowText(typed);
           expect();
           driver_.Click(1088);
           if (dialog.IsRunningModal()) driver_.CloseBox();
         });
       },
       [&] {
         std::vector<TB_BillBook> all;
         user_->get_ptr_bill_book()->GetAll(all);
         return zel_test::SortedNamesOf(all);
       }},
      {"template prompt", "模板需要一个名字", true,
       [&](const char* typed, const std::function<void()>& expect) {
         driver_.SetTarget(entry);
         driver_.Find(kMoney)->SetWindowText("10");
         SaveTemplate(typed, expect);
       },
       [&] {
         std::vector<TB_BRTemplate> all;
         user_->get_ptr_br_template()->GetByUser(user_->get_personal_info()->id, all);
         return zel_test::SortedNamesOf(all);
       }},
      {"rule editor", "规则需要一个名字", false,
       [&](const char* typed, const std::function<void()>& expect) {
         RunPopup(27, 506, [&](ui::CUiDialog& dialog) {
           auto& editor = dynamic_cast<CDlgPopBRAutomation&>(dialog);
           AddSchedule(editor);
           ASSERT_NO_FATAL_FAILURE(FillExpenseForm());
           driver_.Find(1224)->SetWindowText(typed);
           driver_.Find(kMoney)->SetWindowText("10");
           expect();
           driver_.Click(kAdd);
           if (dialog.IsRunningModal()) driver_.CloseBox();
         });
       },
       [&] {
         std::vector<TB_BRAutomation> all;
         user_->get_ptr_br_automation()->GetByBillBook(OpenBook(), &all);
         return zel_test::SortedNamesOf(all);
       }},
  };
  for (const NameForm& form : forms) {
    SCOPED_TRACE(form.what);
    std::vector<std::string> expected = form.names();
    const struct {
      const char* typed;
      const char* box;  // a part of the box it gets; "" any box, null none
    } kCases[] = {
        {"  ", form.needed},
        {"\xA1\xA1", form.needed},  // a full-width space
        {"新名 ", nullptr},
        {" 新名", form.replaces ? nullptr : ""},  // 新名 is taken
    };
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string("\"") + c.typed + "\"");
      const size_t boxes_before = driver_.BoxTexts().size();
      form.send(c.typed, [&] {
        if (c.box != nullptr) driver_.ExpectMessageBox(c.box, ui::IDOK);
      });
      driver_.Flush();
      EXPECT_EQ(driver_.BoxTexts().size(), boxes_before + (c.box != nullptr ? 1 : 0));
    }
    expected.push_back("新名");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(form.names(), expected);
  }
}

}  // namespace
