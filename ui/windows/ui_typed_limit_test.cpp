// What the user types into an edit or an editable combo box with a room
// stops at the room, on a whole character; the program's text shows whole.

#include "ui/windows/ui_typed_limit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <string>

#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_edit.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_keys.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

constexpr int kForm = 9371;
constexpr int kLine = 1001, kMulti = 1002, kCombo = 1003;

class RoomDialog : public CUiDialog {
 public:
  RoomDialog() : CUiDialog(kForm, nullptr) {
    UiForm form{kForm, "room", 300, 120, UiFormKind::kPopup};
    const uint32_t shown = WS_VISIBLE | WS_TABSTOP;
    form.items = {{kLine, UiItemKind::kEdit, "", {8, 8, 292, 32}, shown | ES_AUTOHSCROLL},
                  {kMulti, UiItemKind::kEdit, "", {8, 36, 292, 76}, shown | ES_MULTILINE},
                  {kCombo, UiItemKind::kComboBox, "", {8, 80, 292, 104}, shown | CBS_DROPDOWN}};
    UiFormCatalog::Add(form);
  }
  int changes = 0;

 protected:
  // The combo box offers items, as the pages' combo boxes do.
  bool OnInitDialog() override {
    CUiDialog::OnInitDialog();
    auto* combo = dynamic_cast<CUiComboBox*>(GetDlgItem(kCombo));
    for (const char* item : {"午餐", "房租"}) combo->AddString(item);
    combo->SetCurSel(-1);
    return true;
  }
  bool OnCommand(int id, int code) override {
    if ((id != kCombo && code == EN_CHANGE) || (id == kCombo && code == CBN_EDITCHANGE)) ++changes;
    return CUiDialog::OnCommand(id, code);
  }
};

// Sets the room of `id` (an edit or the combo box).
void SetRoom(CUiDialog& dialog, int id, size_t bytes) {
  if (auto* edit = dynamic_cast<CUiEdit*>(dialog.GetDlgItem(id))) edit->SetLimitText(bytes);
  if (auto* combo = dynamic_cast<CUiComboBox*>(dialog.GetDlgItem(id))) combo->LimitText(bytes);
}

// What an input method hands over when the user picks a phrase at once.
void CommitPhrase(CUiDialog& dialog, int id, const char8_t* utf8) {
  QWidget* widget = dialog.GetDlgItem(id)->Impl()->widget;
  widget->setFocus(Qt::OtherFocusReason);
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8(reinterpret_cast<const char*>(utf8)));
  QApplication::sendEvent(widget, &commit);
}

TEST(UiTypedLimit, TypingStopsAtTheRoomOnAWholeCharacter) {
  // 20 characters, 40 bytes: a room of 31 keeps the first 15.
  const char8_t* typed = u8"二零二六年家庭日常开支流水账本甲乙丙丁戊";
  const std::string kept = UiText::FromQt(QString::fromUtf8(reinterpret_cast<const char*>(typed)).left(15));
  ASSERT_EQ(kept.size(), 30u);
  CUiTestDriver driver;
  RoomDialog dialog;
  driver.ExpectDialog(kForm, [&](CUiDialog&) {
    for (int id : {kLine, kMulti, kCombo}) {
      SCOPED_TRACE(id);
      SetRoom(dialog, id, 31);
      dialog.changes = 0;
      EXPECT_TRUE(driver.TypeText(id, typed));
      EXPECT_EQ(driver.Text(id), kept);
      EXPECT_EQ(dialog.changes, 15) << "a refused key tells nobody";
      dialog.GetDlgItem(id)->SetWindowText("");
      CommitPhrase(dialog, id, typed);
      EXPECT_EQ(driver.Text(id), kept) << "a phrase is cut at what fits";
      // ASCII fills the last byte.
      driver.KeyClick(id, VK_END);
      EXPECT_TRUE(driver.TypeText(id, u8"ab"));
      EXPECT_EQ(driver.Text(id), kept + "a");
    }
    dialog.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(UiTypedLimit, AnInsertFitsBetweenWhatStaysAndTheProgramsTextShowsWhole) {
  CUiTestDriver driver;
  RoomDialog dialog;
  driver.ExpectDialog(kForm, [&](CUiDialog&) {
    for (int id : {kLine, kMulti, kCombo}) {
      SCOPED_TRACE(id);
      SetRoom(dialog, id, 5);
      dialog.GetDlgItem(id)->SetWindowText("ab");
      driver.KeyClick(id, VK_HOME);
      driver.KeyClick(id, VK_RIGHT);
      CommitPhrase(dialog, id, u8"中文字");
      EXPECT_EQ(driver.Text(id), "a中b") << "one of three fits between a and b";
      EXPECT_TRUE(driver.TypeText(id, u8"c"));
      EXPECT_EQ(driver.Text(id), "a中cb") << "the caret stays after the insert";
      dialog.GetDlgItem(id)->SetWindowText("长过五个字节");
      EXPECT_EQ(driver.Text(id), "长过五个字节");
      driver.KeyClick(id, VK_END);
      driver.KeyClick(id, VK_BACK);
      EXPECT_EQ(driver.Text(id), "长过五个字") << "a deletion stands";
    }
    dialog.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace ui
