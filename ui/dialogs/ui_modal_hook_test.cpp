#include "ui/windows/ui_modal_hook.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "tools/testing/test_support.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

TEST(UiModalHook, ABoxBeforeAnyApplicationTakesTheStandardErrorForm) {
  zel_test::TempDir dir;
  std::string output;
  int status = zel_test::RunProgram({ZEL_BIN_DIR "/ui_box_probe"}, dir.path(), &output);
  EXPECT_EQ(status, IDNO);  // the default button, nobody asked
  EXPECT_EQ(output, "zel: 启动失败\n");
}

struct ShownBox {
  std::string title;
  std::vector<std::string> buttons;
};

// Shows a real box of `flags` with `caption`, records it and closes it.
ShownBox ShowToolkitBox(const char* caption, uint32_t flags) {
  ShownBox shown;
  auto poll = std::make_unique<QTimer>();
  QObject::connect(poll.get(), &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown.title = UiText::FromQt(box->windowTitle());
    for (QAbstractButton* button : box->buttons()) shown.buttons.push_back(UiText::FromQt(button->text()));
    box->reject();
  });
  poll->start(0);
  UiMessageBox(nullptr, "要删除吗?", caption, flags);
  return shown;
}

TEST(UiModalHook, ToolkitBoxesSpeakChineseAndCarryTheProgramsCaption) {
  CUiApp::SetCaption("记账本");
  ShownBox ok_cancel = ShowToolkitBox(nullptr, platform::MB_OKCANCEL);
  EXPECT_EQ(ok_cancel.title, "记账本");  // not the executable's name
  EXPECT_EQ(ok_cancel.buttons, (std::vector<std::string>{"确定", "取消"}));
  EXPECT_EQ(ShowToolkitBox("", platform::MB_OK).title, "记账本");
  EXPECT_EQ(ShowToolkitBox("删除确认", platform::MB_OK).title, "删除确认");
  // The edit's own context menu too.
  QLineEdit edit;
  std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  std::string items;
  for (QAction* action : menu->actions()) items += UiText::FromQt(action->text());
  EXPECT_NE(items.find("复制"), std::string::npos) << items;
  CUiApp::SetCaption("");
}

}  // namespace
}  // namespace ui
