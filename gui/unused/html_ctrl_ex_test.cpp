// The HTML control: "app:" links go to the hook and are never followed; in
// a dialog, "app:ok" ends it with OK.

#include "gui/unused/html_ctrl_ex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/unused/interface_stub.h"
#include "tools/testing/test_support.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/testing/ui_test_mouse.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 64901;
constexpr int kStaticId = 1001;

// Hosts the control the way a real dialog does: the form supplies a static, which the view
// replaces while the dialog initialises. `replaced` keeps the outcome for the test body to check
// once the dialog is up.
class HostDialog : public ui::CUiDialog {
 public:
  explicit HostDialog(std::string page) : CUiDialog(kFormId, nullptr), page_(std::move(page)) {}
  CDlgHtmlCtrl html;
  bool replaced = false;

 protected:
  bool OnInitDialog() override {
    CUiDialog::OnInitDialog();
    replaced = html.ReplaceStatic(kStaticId, this);
    // Comes after ReplaceStatic, which creates the view's window.
    html.Navigate(page_.c_str());
    return true;
  }

 private:
  std::string page_;
};

class HtmlCtrlExTest : public testing::Test {
 protected:
  // The form is registered once for the suite, before any HostDialog looks it up by its id. The
  // static's rectangle is the one the view must take over.
  static void SetUpTestSuite() {
    ui::UiForm form{kFormId, "html", 320, 240};
    form.items = {{kStaticId, ui::UiItemKind::kStatic, "", {8, 12, 308, 200}},
                  {ui::IDCANCEL, ui::UiItemKind::kButton, "Cancel", {228, 208, 308, 232}, ui::WS_VISIBLE}};
    ui::UiFormCatalog::Add(form);
  }
  void SetUp() override {
    ASSERT_TRUE(zel_test::WriteTextFile(page_,
                                        "<html><body><p><a href=\"APP:OK\">ok</a> <a href=\"app:other\">x</a> "
                                        "<a href=\"next.html\">next</a></p></body></html>"));
  }

  ui::CUiTestDriver driver_;
  zel_test::TempDir dir_;
  // Built from `dir_`, so it has to stay declared after it: members are initialised in order of
  // declaration.
  std::string page_ = dir_ / "page.html";
};

TEST_F(HtmlCtrlExTest, AppOkEndsTheDialogAndOtherAppLinksDoNothing) {
  HostDialog dialog(page_);
  driver_.ExpectDialog(kFormId, [&](ui::CUiDialog&) {
    ASSERT_TRUE(dialog.replaced);
    EXPECT_EQ(dialog.html.GetDlgCtrlID(), kStaticId);
    EXPECT_EQ(driver_.Rect(kStaticId), (ui::UiRect{8, 12, 308, 200}));
    // The address before the clicks; it must be the same after an "app:" link, which shows that
    // the link was not followed.
    const std::string shown = dialog.html.GetLocationURL();
    ASSERT_TRUE(ui::TestClickLink(dialog.html, "app:other"));
    // Lets queued work run first, so that a command posted by mistake would have ended the dialog
    // before the next check.
    driver_.Flush();
    EXPECT_TRUE(dialog.IsRunningModal());
    EXPECT_EQ(dialog.html.GetLocationURL(), shown);
    EXPECT_FALSE(dialog.html.Navigate("App:elsewhere"));
    // The OK command is only posted here, so the dialog ends after this drive has returned; the
    // result of DoModal below proves it.
    ASSERT_TRUE(ui::TestClickLink(dialog.html, "APP:OK"));
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
}

// Covers both ways to have no control: a parent without that id and a null parent. The view must
// not have created a window in either case.
TEST_F(HtmlCtrlExTest, ReplacingAMissingControlFails) {
  ui::CUiWindow host;
  ASSERT_TRUE(host.Create(nullptr, 1, "host", {0, 0, 200, 100}));
  CHtmlCtrlEx html;
  EXPECT_FALSE(html.ReplaceStatic(kStaticId, &host));
  EXPECT_FALSE(html.ReplaceStatic(kStaticId, nullptr));
  EXPECT_FALSE(html.IsWindow());
  host.DestroyWindow();
}

TEST(InterfaceStub, HooksAnswerNotHandledAndReleaseDeletes) {
  // Overrides one hook only, so the other two show the base's answers: 0 and false.
  struct Answering : CInterfaceStub {
    bool OnCheck(intptr_t value) override { return value == 3; }
  };
  CInterfaceStub* stub = new Answering;
  EXPECT_TRUE(stub->OnCheck(3));
  EXPECT_EQ(stub->OnQuery(1), 0);
  EXPECT_FALSE(stub->OnCall(1, 2, 3));
  stub->Release();  // the sanitizer reports a leak otherwise
}

// Its derived class answers as the base through the base, and Release
// deletes the whole object (the sanitizer reports a leak or a bad delete).
TEST(InterfaceStub, TheDerivedStubAnswersNotHandledAndReleaseDeletesIt) {
  struct Counting : CInterfaceStubEx {
    // The counter lives outside the object, so it can still be read after Release has deleted the
    // stub.
    explicit Counting(int* ended) : ended_(ended) {}
    ~Counting() override { ++*ended_; }
    int* ended_;
  };
  int ended = 0;
  // Held by the base pointer on purpose: the count reaches 1 only if Release runs the derived
  // destructor.
  CInterfaceStub* stub = new Counting(&ended);
  EXPECT_FALSE(stub->OnCheck(3));
  EXPECT_EQ(stub->OnQuery(1), 0);
  EXPECT_FALSE(stub->OnCall(1, 2, 3));
  stub->Release();
  EXPECT_EQ(ended, 1);
}

}  // namespace
