#pragma once
// A static text that behaves like a web link: it paints its text (and
// optional icons, underline and border) in colours that follow the mouse,
// sizes itself to its content, shows its address as the tooltip, opens the
// address when clicked and tells its parent (WM_COMMAND, its id, code 0).
// Only http and https addresses are opened; any other is left alone, and
// the parent is told all the same.
//
// States: normal -> hovering (the mouse moves onto it) -> pressed (left
// button down on it; the mouse is captured) -> hovering (released; inside:
// the click) -> normal (the mouse leaves; when the cursor is still over the
// link, timer 1001 checks again after 300 ms). Disabled is a state of its
// own: the shadow colour, and clicks are ignored.
//
// The address is the link's tooltip: its own tooltip control (initial
// delay 1200 ms, display time 1600 ms), or a shared one attached with
// SetToolTipCtrl, to which the link relays its mouse messages.

#include <memory>
#include <optional>
#include <string>

#include "gui/controls/buttons/hyper_icon.h"
#include "ui/controls/ui_static.h"
#include "ui/controls/ui_tool_tip_ctrl.h"
#include "ui/drawing/ui_font.h"

class CHyperLink : public ui::CUiStatic {
 public:
  enum IconState : int { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };
  // Bits of one state's group of the icon flags (4 bits per state, normal
  // lowest).
  enum : uint32_t { kIconUse = 0x1, kIconLeft = 0x2, kIconRight = 0x4 };
  static constexpr uintptr_t kLeaveTimer = 1001;
  static constexpr int kLeaveCheckMs = 300;
  static constexpr int kTipInitialMs = 1200;
  static constexpr int kTipDisplayMs = 1600;

  CHyperLink();

  // The painted text; null clears it (the window text is painted then).
  // The link takes its new size at once.
  void SetLinkText(const char* text);
  // Sizes the link to its text and icons, its top left corner kept, as
  // painting does; a parent that places controls after it reads the size
  // then.
  void FitToContent();
  std::optional<std::string> GetLinkText() const { return text_; }
  // The address opened on a click, also the tooltip; null clears it.
  void SetURL(const char* url);
  std::optional<std::string> GetURL() const { return url_; }

  void SetUnderlineIdle(bool on) { underline_idle_ = on; }
  void SetOpenOnClick(bool on) { open_on_click_ = on; }
  void SetIconColumn(bool on) { icon_column_ = on; }
  void SetMultiLine(bool on) { multi_line_ = on; }
  bool UnderlineIdle() const { return underline_idle_; }
  bool OpenOnClick() const { return open_on_click_; }
  bool IconColumn() const { return icon_column_; }
  bool MultiLine() const { return multi_line_; }

  void SetColors(ui::COLORREF link, ui::COLORREF hover, ui::COLORREF pressed, ui::COLORREF background);
  void SetBkColor(ui::COLORREF background);
  ui::COLORREF LinkColor() const { return link_color_; }
  ui::COLORREF HoverColor() const { return hover_color_; }
  ui::COLORREF PressedColor() const { return pressed_color_; }
  ui::COLORREF BkColor() const { return bk_color_; }
  // A rectangle around the control when `width` > 0 (pen style PS_*).
  void SetBorder(ui::COLORREF color, int width, int pen_style = 0);

  // Each non-null icon replaces that state's one; a new disabled icon ends
  // an auto-grey copy.
  void SetIcons(const CHyperIcon* normal, const CHyperIcon* hover, const CHyperIcon* pressed,
                const CHyperIcon* disabled, uint32_t flags);
  // Replaces one state's icon (the stand-in of loading it from a resource);
  // a normal, hover or pressed icon drops an auto-grey disabled copy.
  void SetStateIcon(IconState state, const CHyperIcon& icon);
  void SetIconFlags(uint32_t flags) { icon_flags_ = flags; }
  uint32_t IconFlags() const { return icon_flags_; }
  // Makes the disabled icon, when there is none, as a grey copy of the first
  // of the normal, hover and pressed icons.
  void SetAutoGrey(bool on) { auto_grey_ = on; }
  const CHyperIcon& Icon(IconState state) const { return icons_[state]; }

  // Replaces the font; true when it was made.
  bool SetLinkFont(const char* face, int height, int weight, bool italic);
  bool SetLinkFont(const ui::CUiFont& font);
  void Enable(bool enable) { EnableWindow(enable); }

  bool IsHovering() const { return hovering_; }
  bool IsPressed() const { return pressed_; }
  // True while the tooltip shows the address.
  bool IsTipShown() const { return tip_->ShownTool() == this; }

  // The tooltip control in use: the own one, or the shared one attached.
  ui::CUiToolTipCtrl* GetToolTipCtrl() const { return tip_; }
  // Attaches `shared` (null: the own one again) and registers the link in
  // it as a tool with the address as its text; the previous control drops
  // the link. A shared control must outlive the link or be replaced first.
  void SetToolTipCtrl(ui::CUiToolTipCtrl* shared);

  bool CreateFromItem(ui::CUiWindow* parent, const ui::UiFormItem& item) override;

 protected:
  bool OnReflectDrawItem(ui::UiDrawItem& item) override;
  bool OnSetCursor() override;
  void OnMouseMove(uint32_t flags, ui::UiPoint p) override;
  void OnMouseLeave() override;
  void OnTimer(uintptr_t id) override;
  void OnLButtonDown(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonDblClk(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonUp(uint32_t flags, ui::UiPoint p) override;

 private:
  struct Layout;
  bool CursorOverMe() const;
  IconState CurrentState() const;
  // The state's icon and its flags group; auto-grey makes the disabled one.
  const CHyperIcon* StateIcon(IconState state, uint32_t* group);
  void Paint(ui::CUiDC& dc, const ui::UiRect& client);
  // The size the link takes for text of `text_width` x `text_height`:
  // the current state's icons and the border added.
  ui::UiPoint ContentSize(int text_width, int text_height);
  void ResizeKeepingCorner(int width, int height);

  std::optional<std::string> text_;
  std::optional<std::string> url_;
  bool underline_idle_ = false;
  bool open_on_click_ = true;
  bool icon_column_ = false;
  bool multi_line_ = false;
  ui::COLORREF link_color_;
  ui::COLORREF hover_color_;
  ui::COLORREF pressed_color_;
  ui::COLORREF bk_color_;
  ui::COLORREF border_color_ = 0;
  int border_width_ = 0;
  int border_style_ = 0;
  CHyperIcon icons_[4];
  bool grey_made_ = false;  // icons_[kDisabled] is an auto-grey copy
  uint32_t icon_flags_ = 0x3333;
  bool auto_grey_ = false;
  std::unique_ptr<ui::CUiFont> font_;
  ui::CUiToolTipCtrl own_tip_;
  ui::CUiToolTipCtrl* tip_ = &own_tip_;
  bool hovering_ = false;
  bool pressed_ = false;
  bool second_click_ = false;  // the press is the second of a double click
  ui::UiRect press_rect_;      // screen rectangle at the press
};
