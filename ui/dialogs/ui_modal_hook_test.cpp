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
#include "ui/testing/ui_unanswered_hook.h"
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
  CToolkitModalForms toolkit;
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

// A box nobody answered waited for a click forever: a benchmark hung at
// its first 新增. The hook of the tests and benchmarks names at once what
// was asked (in UTF-8, for the console) and answers it as closed.
TEST(UiModalHook, WhatNobodyAnswersIsNamedAtOnceAndAnsweredAsClosed) {
  static std::vector<std::string> named;
  named.clear();
  CUnansweredModalHook hook(
      [](const std::string& what) { named.push_back(UiText::FromQt(QString::fromStdString(what))); });
  EXPECT_EQ(UiMessageBox(nullptr, "要删除吗?", "删除确认", platform::MB_YESNO), IDCANCEL);
  EXPECT_EQ(platform::ShowMessageBox("基础库的提示", nullptr, platform::MB_OK), IDCANCEL);
  COLORREF color = 0x123456;
  EXPECT_FALSE(UiChooseColor(nullptr, &color));
  EXPECT_EQ(color, 0x123456u);
  platform::FileDialogRequest request;
  request.title = "选择账套文件";
  std::string path = "unchanged";
  int index = 1;
  EXPECT_FALSE(UiChooseFile(request, &path, &index));
  EXPECT_EQ(path, "unchanged");
  EXPECT_EQ(named, (std::vector<std::string>{"message box \"删除确认: 要删除吗?\"", "message box \"基础库的提示\"",
                                             "colour choice", "file dialog \"选择账套文件\""}));
}

}  // namespace
}  // namespace ui
