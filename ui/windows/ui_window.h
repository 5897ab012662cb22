#pragma once
// A window of the program: a C++ object with an id and a parent, and, while
// it exists, a toolkit widget. Messages reach it through the virtual On...
// functions, always on the user-interface thread.
//
// States: no widget (constructed) -> live (Create, or a dialog item made by
// its dialog) -> destroyed (DestroyWindow, or its parent's destruction):
// OnDestroy runs, the widget goes, its timers and posts are dropped, then
// PostNcDestroy (which may delete the object). The destructor of a live
// window destroys its widget without calling the virtuals.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/windows/ui_defs.h"

namespace ui {

class CUiCursor;
class CUiDC;
struct UiFormItem;
struct UiWindowImpl;

// Item states of an owner-drawn item (Win32 ODS_ values).
enum : uint32_t { ODS_SELECTED = 0x1, ODS_DISABLED = 0x4, ODS_FOCUS = 0x10, ODS_COMBOBOXEDIT = 0x1000 };

// What an owner-drawn control asks its parent to draw.
struct UiDrawItem {
  int id = 0;
  CUiWindow* control = nullptr;
  CUiDC* dc = nullptr;
  UiRect rect;
  bool selected = false;  // pressed
  bool disabled = false;
  bool focused = false;
  int item = -1;            // item of a list, combo box or tab control; -1 none
  uintptr_t item_data = 0;  // the item's data
  uint32_t state = 0;       // ODS_* bits, for items
};

class CUiWindow {
 public:
  CUiWindow();
  virtual ~CUiWindow();
  CUiWindow(const CUiWindow&) = delete;
  CUiWindow& operator=(const CUiWindow&) = delete;

  // Makes a plain child (or top-level when `parent` is null) window with
  // `id`, text and client rectangle (in the parent's client coordinates).
  bool Create(CUiWindow* parent, int id, const char* text, const UiRect& rect, uint32_t style = WS_VISIBLE);
  // Makes a plain top-level pop-up without a parent or frame that stays on
  // top of the program's other windows, at `rect` in screen coordinates.
  bool CreateTopmostPopup(int id, const char* text, const UiRect& rect, uint32_t style = WS_VISIBLE);
  // True while the window has a widget.
  bool IsWindow() const;
  // Destroys the widget: OnDestroy, children, widget, then PostNcDestroy.
  void DestroyWindow();

  int GetDlgCtrlID() const { return id_; }
  CUiWindow* GetParent() const { return parent_; }
  // The direct child with `id`; null when none (id -1 is never looked up).
  CUiWindow* GetDlgItem(int id) const;

  void SetWindowText(const char* text);
  // The text as GBK (never half a character).
  std::string GetWindowText() const;
  // Copies the text into `dst` of `cap` bytes; answers the bytes copied.
  size_t GetWindowText(char* dst, size_t cap) const;

  void ShowWindow(int sw);
  bool IsWindowVisible() const;
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  // Moves to `rect` in the parent's client coordinates (screen for a top level).
  void MoveWindow(const UiRect& rect, bool repaint = true);
  UiRect GetClientRect() const;
  // The outer rectangle in screen coordinates.
  UiRect GetWindowRect() const;
  UiPoint ClientToScreen(UiPoint p) const;
  UiPoint ScreenToClient(UiPoint p) const;
  // Repaints the whole window; what a GetDC context drew is gone then.
  void Invalidate();
  // Repaints `rect` (client coordinates) only; the invalidate hook sees it
  // (ui_window_hooks.h).
  void InvalidateRect(const UiRect& rect);
  // A context that draws on the window outside OnPaint (Win32 GetDC; the
  // context's end is ReleaseDC). Its drawing shows over the window's look
  // until the next repaint (Invalidate, a resize); child windows stay on
  // top of it. One at a time per window; it draws nothing without a widget.
  std::unique_ptr<CUiDC> GetDC();
  // The same for drawing that changes only `area` (client coordinates): the
  // context draws nothing outside it, and only it is shown again, so a small
  // change over a large window costs what the change costs.
  std::unique_ptr<CUiDC> GetDC(const UiRect& area);
  void SetRedraw(bool redraw);
  void SetFocus();
  bool HasFocus() const;

  // Starts (or restarts) timer `id` of `ms` milliseconds; it repeats until
  // KillTimer. A 0 ms timer fires after what was posted before, never inside
  // the caller.
  void SetTimer(uintptr_t id, int ms);
  void KillTimer(uintptr_t id);
  // Queues a message to OnPosted from any thread; dropped when the window
  // is gone by then.
  void Post(uint32_t msg, uintptr_t wparam, intptr_t lparam);

  // Sends all mouse input to this window until ReleaseCapture.
  void SetCapture();
  static void ReleaseCapture();
  // Asks for one OnMouseHover after the mouse rests `hover_ms` inside, and
  // one OnMouseLeave when it leaves.
  bool TrackMouse(int hover_ms);
  // Shows system cursor `idc` (IDC_*) over the window.
  void SetCursor(int idc);
  // Shows `cursor` (UiSys::LoadCursor, UiSys::CreateMonoCursor; null: the
  // arrow) over the window; the cursor must outlive its use here.
  void SetCursor(const CUiCursor* cursor);
  void SetToolTip(const char* text);
  // Styles given at creation.
  uint32_t GetStyle() const { return style_; }

  // Makes the widget of form item `item` inside `parent` (a plain window
  // here; controls make their own kind).
  virtual bool CreateFromItem(CUiWindow* parent, const UiFormItem& item);
  // CreateFromItem of an item with `id`, `rect` and `style` (made visible).
  bool CreateAsItem(CUiWindow* parent, int id, const UiRect& rect, uint32_t style);

  // Sends `code` from this control to its parent's OnCommand (OnReflect first).
  void NotifyParent(int code);
  // Sends `code` from this control to its parent's OnNotify (OnReflect first);
  // answers the parent's result.
  bool SendNotify(int code);

  // Draws this window's standard look (its toolkit control, or the plain
  // background of a window of ours) into `dc` in client coordinates, so an
  // OnPaint can draw over it.
  virtual void DefaultPaint(CUiDC& dc);

  UiWindowImpl* Impl() const { return impl_.get(); }

 protected:
  friend struct UiWindowImpl;
  friend class CUiDialog;

  virtual void OnSize(int /*cx*/, int /*cy*/) {}
  virtual void OnTimer(uintptr_t /*id*/) {}
  // A control's command or a posted WM_COMMAND; true when handled.
  virtual bool OnCommand(int /*id*/, int /*code*/) { return false; }
  virtual bool OnNotify(int /*id*/, UiNotify& /*notify*/) { return false; }
  // A notification of this control; true keeps it from the parent.
  virtual bool OnReflect(UiNotify& /*notify*/) { return false; }
  // Asked for this window (CTLCOLOR_DLG) and for each child control: labels,
  // checks, radios, group boxes and read-only edits (CTLCOLOR_STATIC),
  // editable edits and combo fields (CTLCOLOR_EDIT), lists
  // (CTLCOLOR_LISTBOX). True with *background to paint it; a text colour set
  // on `dc` applies either way.
  virtual bool OnCtlColor(CUiDC& /*dc*/, CUiWindow& /*control*/, int /*kind*/, COLORREF* /*background*/) {
    return false;
  }
  // True when the background was erased here.
  virtual bool OnEraseBkgnd(CUiDC& /*dc*/) { return false; }
  virtual void OnPaint(CUiDC& /*dc*/) {}
  virtual void OnDrawItem(int /*id*/, UiDrawItem& /*item*/) {}
  // An owner-drawn item of this control, offered here before the parent's
  // OnDrawItem (as Win32 reflects WM_DRAWITEM); true when drawn here.
  virtual bool OnReflectDrawItem(UiDrawItem& /*item*/) { return false; }
  virtual void OnMouseMove(uint32_t /*flags*/, UiPoint /*p*/) {}
  virtual void OnLButtonDown(uint32_t /*flags*/, UiPoint /*p*/) {}
  virtual void OnLButtonUp(uint32_t /*flags*/, UiPoint /*p*/) {}
  virtual void OnLButtonDblClk(uint32_t /*flags*/, UiPoint /*p*/) {}
  virtual void OnRButtonDown(uint32_t /*flags*/, UiPoint /*p*/) {}
  virtual void OnRButtonUp(uint32_t /*flags*/, UiPoint /*p*/) {}
  virtual void OnRButtonDblClk(uint32_t /*flags*/, UiPoint /*p*/) {}
  virtual void OnMouseHover(uint32_t /*flags*/, UiPoint /*p*/) {}
  virtual void OnMouseLeave() {}
  // True when the cursor was set here (called before each mouse move).
  virtual bool OnSetCursor() { return false; }
  virtual void OnKeyDown(int /*vk*/) {}
  virtual void OnChar(unsigned /*ch*/) {}
  virtual void OnSetFocus() {}
  virtual void OnKillFocus() {}
  virtual void OnActivate(bool /*active*/) {}
  // Sees input first; true swallows it.
  virtual bool OnPreTranslate(const UiMsg& /*msg*/) { return false; }
  // A message queued by Post; WM_COMMAND goes on to OnCommand.
  virtual void OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam);
  virtual void OnDestroy() {}
  // Last call after the widget is gone; a window may delete itself here.
  virtual void PostNcDestroy() {}

  // Lets a bound member adjust its item before its widget is made.
  virtual void PreSubclassWindow(UiFormItem& /*item*/) {}

  // Gives the window its widget (controls and dialogs make their own).
  void AttachWidget(void* widget, CUiWindow* parent, int id, uint32_t style);
  void SetIdentity(CUiWindow* parent, int id) {
    parent_ = parent;
    id_ = id;
  }

 private:
  void DropWidget(bool call_virtuals);

  std::unique_ptr<UiWindowImpl> impl_;
  CUiWindow* parent_ = nullptr;
  int id_ = 0;
  uint32_t style_ = 0;
};

}  // namespace ui
