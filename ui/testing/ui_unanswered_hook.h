#pragma once
// The modal hook of a program that runs windows with nobody at the screen
// (the test programs and the benchmarks). A message box, a pop-up menu, a
// colour or a file choice that reaches it would wait for a click nobody
// makes, so each is handed at once to the program's `unanswered` function,
// which fails the run and names what was asked, and is then answered as
// closed: Cancel, no command, nothing chosen. A test's driver
// (CUiTestDriver) installed over it answers what its test expects and puts
// this hook back when it goes. A modal dialog runs its loop as the toolkit's
// forms run it: the code that opened it ends it.

#include <QString>
#include <cstdint>
#include <string>

#include "platform/file_dialog.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/windows/ui_defs.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_text.h"

namespace ui {

class CUnansweredModalHook final : public IUiModalHook {
 public:
  // Gets what was asked, in UTF-8, such as `message box "删除确认: 要删除吗?"`;
  // it may end the process.
  using Unanswered = void (*)(const std::string& what);

  // Installs itself; the destructor puts the hook in use before back.
  explicit CUnansweredModalHook(Unanswered unanswered) : unanswered_(unanswered), previous_(UiSetModalHook(this)) {}
  ~CUnansweredModalHook() override { UiSetModalHook(previous_); }
  CUnansweredModalHook(const CUnansweredModalHook&) = delete;
  CUnansweredModalHook& operator=(const CUnansweredModalHook&) = delete;

  int MessageBox(CUiWindow*, const char* text, const char* caption, uint32_t) override {
    const std::string titled = caption != nullptr && caption[0] != '\0' ? Utf8(caption) + ": " : "";
    unanswered_("message box \"" + titled + Utf8(text) + "\"");
    return IDCANCEL;
  }
  int RunModal(CUiDialog& dialog) override { return dialog.RunModalLoop({}); }
  bool ChooseColor(CUiWindow*, COLORREF*) override {
    unanswered_("colour choice");
    return false;
  }
  bool ReadScreenPixel(int, int, COLORREF*) override { return false; }
  int TrackMenu(CUiWindow*, const CUiMenu&, UiPoint, uint32_t) override {
    unanswered_("pop-up menu");
    return 0;
  }
  bool ChooseFile(const platform::FileDialogRequest& request, std::string*, int*) override {
    unanswered_("file dialog \"" + Utf8(request.title) + "\"");
    return false;
  }

 private:
  static std::string Utf8(const char* gbk) { return UiText::ToQt(gbk).toStdString(); }

  Unanswered unanswered_;
  IUiModalHook* previous_;
};

// While it lives the toolkit's own forms answer in place of any installed
// hook: for the tests that look at those forms themselves.
class CToolkitModalForms {
 public:
  CToolkitModalForms() : previous_(UiSetModalHook(nullptr)) {}
  ~CToolkitModalForms() { UiSetModalHook(previous_); }
  CToolkitModalForms(const CToolkitModalForms&) = delete;
  CToolkitModalForms& operator=(const CToolkitModalForms&) = delete;

 private:
  IUiModalHook* previous_;
};

}  // namespace ui
