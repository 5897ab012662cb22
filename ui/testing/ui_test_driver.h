#pragma once
// Test driver of the window layer: answers boxes, dialogs, colour choices and
// screen reads from queued expectations, records shell opens, and drives real
// widgets (offscreen) by item id. Anything unexpected fails the test, shows
// its text and is answered with Cancel. One driver at a time.

#include <QImage>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell_open.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/windows/ui_modal_hook.h"

namespace ui {

class CUiTestDriver : public IUiModalHook {
 public:
  CUiTestDriver();
  ~CUiTestDriver() override;
  CUiTestDriver(const CUiTestDriver&) = delete;
  CUiTestDriver& operator=(const CUiTestDriver&) = delete;

  // The next request must be a box whose text holds `text_part` (GBK).
  void ExpectMessageBox(const std::string& text_part, int answer);
  // The next request must be dialog `form_id`; `drive` runs inside its loop.
  void ExpectDialog(int form_id, std::function<void(CUiDialog&)> drive);
  // The next request must be a colour choice; `chosen` false cancels it.
  void ExpectColorDialog(COLORREF answer, bool chosen = true);
  // The next request must be a file dialog; the user chooses `path` (GBK)
  // with filter `filter_index` (from 1), or cancels when `chosen` is false.
  void ExpectFileDialog(const std::string& path, int filter_index, bool chosen = true);
  struct FileDialogShown {
    bool open = true;
    std::string title;
    std::string filter;  // the pairs as given, each text ended by 0, without the final 0
  };
  // The file dialogs asked for so far.
  std::vector<FileDialogShown> FileDialogs() const;
  // Screen reads at (x, y) answer `color`.
  void ScreenPixelAt(int x, int y, COLORREF color);
  // Texts of the boxes and targets of the shell opens so far.
  std::vector<std::string> BoxTexts() const;
  std::vector<std::string> ShellOpens() const;

  // Items are looked up under the innermost running modal dialog, else under
  // the target window.
  void SetTarget(CUiWindow* window) { target_ = window; }
  CUiWindow* Find(int id) const;
  // The same, passing over hidden windows and what lies inside them (pages
  // stacked in one place share control ids).
  CUiWindow* FindShown(int id) const;

  // Input through the widgets; false when the item is missing, hidden or
  // disabled.
  bool Click(int id);
  // A key press and release (VK_*, VK_F1 to VK_F12) with MK_SHIFT,
  // MK_CONTROL and MK_ALT (ui_keys.h) of `flags` held.
  bool KeyClick(int id, int vk, uint32_t flags = 0);
  bool TypeText(int id, std::u8string_view text);
  bool MoveMouse(int id, UiPoint p);
  bool Press(int id, UiPoint p);
  bool Release(int id, UiPoint p);
  // Lists and trees (ui_test_driver_lists.cpp): clicks as the user makes
  // them; false when the item is missing, hidden or disabled, or the row,
  // column or tree item is not shown.
  // Clicks the first row, then Ctrl+clicks the others.
  bool SelectRows(int id, const std::vector<int>& rows);
  // A click, then the second press as a double-click, then its release.
  bool DoubleClickRow(int id, int row, int column = 0);
  bool RightClickRow(int id, int row, int column = 0);
  bool ClickHeader(int id, int column);
  // Drags the right divider of column `column` of a list's header, or of
  // item `column` of a header control, by `dx` pixels.
  bool DragDivider(int id, int column, int dx);
  // Clicks `part` (TVHT_ONITEMLABEL, TVHT_ONITEMBUTTON, TVHT_ONITEMINDENT,
  // TVHT_ONITEMRIGHT) of tree item `item`.
  bool ClickTreeItem(int id, uint32_t item, uint32_t part);
  // Double-clicks the label of tree item `item` (press, release, double
  // click, release).
  bool DoubleClickTreeItem(int id, uint32_t item);
  // A list cell as the list shows it (owner data: through LVN_GETDISPINFO).
  std::string ListCell(int id, int row, int column) const;
  // The selected rows of a list, top down.
  std::vector<int> SelectedRows(int id) const;
  // The selected item of a tree, 0 when none.
  uint32_t TreeSelection(int id) const;
  // Closes the innermost modal dialog by its close box.
  bool CloseBox();

  // Runs queued calls and due timers until none is left; false when still
  // busy after many rounds (a 0 ms timer that is never killed).
  bool Flush();
  // Runs the loop until `done` answers true; false after a minute without.
  bool RunUntil(const std::function<bool()>& done);
  // Runs the application's loop as the program's main does until a Quit
  // ends it; answers its code, -2 after a minute without one. A Quit must
  // end a running loop: handled outside one, it ends every modal loop the
  // process runs after it at once.
  int RunAppLoop();
  bool FireTimer(CUiWindow& window, uintptr_t id);
  // The interval in ms of `window`'s timer `id`; -1 when it is not running.
  int TimerInterval(CUiWindow& window, uintptr_t id) const;
  bool FireHover(CUiWindow& window);

  std::string Text(int id) const;  // GBK
  bool Enabled(int id) const;
  bool Visible(int id) const;
  int Check(int id) const;
  UiRect Rect(int id) const;  // in the parent's client coordinates
  int Cursor(int id) const;   // IDC_*; 0 for a made cursor
  std::string ToolTip(int id) const;

  // Combo boxes, pickers, tabs and menus (ui_test_driver_a.cpp).
  // Opens combo `id`'s list and clicks item `index`.
  bool ChooseItem(int id, int index);
  // Types `text` (GBK) over the whole field of picker `id` as one edit.
  bool SetPickerText(int id, const char* text);
  // Types `typed` (ASCII) over the whole field of picker `id` key by key,
  // as a person does: Home, Ctrl+A, the keys (Shift pressed on its own and
  // held for ":"), then Tab.
  bool TypeIntoPicker(int id, std::u8string_view typed);
  // Clicks tab `index` of tab control `id`.
  bool ClickTab(int id, int index);
  // The next menu shown must be a pop-up; the user chooses `command` in it
  // (0: closes it without a choice).
  void ExpectMenu(int command);
  struct MenuItemShown {
    int id = 0;  // 0 for separators and pop-ups
    std::string text;
    bool grayed = false;  // MF_GRAYED or MF_DISABLED
    bool checked = false;
    int depth = 0;  // 1 inside a pop-up of the menu, and so on
  };
  // The items of the last menu shown, in order, pop-ups' items after their item.
  std::vector<MenuItemShown> LastMenu() const;
  // The selection of a combo box or tab control, -1 when none.
  int CurSel(int id) const;
  // The item texts of a combo box or the tab texts of a tab control (GBK).
  std::vector<std::string> Items(int id) const;

  static QImage Grab(CUiWindow& window);
  // What the screen shows of top-level `window`: the toolkit's own picture
  // of it, which only the repaints it was asked for bring up to date.
  static QImage Screen(CUiWindow& window);
  // A text `window` (with what lies inside it) paints, GBK, and where its
  // base line starts in the window's client coordinates
  // (ui_test_driver_paint.cpp).
  struct PaintedText {
    std::string text;
    UiPoint at;
  };
  static std::vector<PaintedText> PaintedTexts(CUiWindow& window);
  static bool SavePng(const QImage& image, const std::string& path);
  // True when `image` matches the PNG at `golden` within `tolerance` per
  // channel; a mismatch writes the image beside the working folder.
  static bool ComparePng(const QImage& image, const std::string& golden, int tolerance);

  // IUiModalHook.
  int MessageBox(CUiWindow* owner, const char* text, const char* caption, uint32_t flags) override;
  int RunModal(CUiDialog& dialog) override;
  bool ChooseColor(CUiWindow* owner, COLORREF* color) override;
  bool ReadScreenPixel(int x, int y, COLORREF* color) override;
  int TrackMenu(CUiWindow* owner, const CUiMenu& menu, UiPoint at, uint32_t flags) override;
  bool ChooseFile(const platform::FileDialogRequest& request, std::string* path, int* filter_index) override;

 private:
  // The widget of tree `id` and the point of `part` of its item `item`;
  // null when the tree is missing or unusable or the part is not there.
  QWidget* TreeItemPoint(int id, uint32_t item, uint32_t part, UiPoint* at);
  struct Expectation {
    enum Kind { kBox, kDialog, kColor, kFile } kind = kBox;
    std::string text_part;
    int answer = 0;
    int form_id = 0;
    std::function<void(CUiDialog&)> drive;
    COLORREF color = 0;
  };
  struct Pixel {
    int x, y;
    COLORREF color;
  };
  static bool ShellHook(const char* target, const char* work_dir);
  bool PopExpectation(Expectation::Kind kind, Expectation* out, const std::string& what);
  QWidget* Usable(int id) const;
  void CheckMenusDone();

  mutable std::mutex mutex_;
  std::deque<Expectation> expected_;
  std::vector<Pixel> pixels_;
  std::vector<std::string> boxes_;
  std::vector<FileDialogShown> file_dialogs_;
  std::vector<std::string> opens_;
  std::vector<CUiDialog*> modal_stack_;
  CUiWindow* target_ = nullptr;
  IUiModalHook* previous_hook_ = nullptr;
  platform::ShellOpenHook previous_shell_ = nullptr;
  std::deque<int> menu_commands_;
  std::vector<MenuItemShown> last_menu_;
};

}  // namespace ui
