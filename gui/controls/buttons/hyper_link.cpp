/*
 * Runs a clickable link: it tracks hover and press, opens a web address and tells the parent of
 * the click. The mouse handlers and the leave timer change hovering_ and pressed_ and invalidate;
 * CurrentState turns these flags into one of four states, and StateIcon finds the icon for a
 * state. The tooltip goes through tip_, which points to the link's own control or a shared one.
 */
#include "gui/controls/buttons/hyper_link.h"

#include <algorithm>
#include <cstring>

#include "platform/shell_open.h"
#include "ui/drawing/ui_pen.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_sys.h"

namespace {

// Only web addresses are opened: the address may come from a server.
bool IsWebAddress(const std::string& url) {
  auto starts = [&url](const char* scheme) { return strncasecmp(url.c_str(), scheme, strlen(scheme)) == 0; };
  return starts("http://") || starts("https://");
}

}  // namespace

CHyperLink::CHyperLink()
    : link_color_(ui::RGB(0, 0, 255)),
      hover_color_(ui::RGB(255, 0, 0)),
      pressed_color_(ui::RGB(200, 0, 225)),
      bk_color_(ui::UiSys::GetSysColor(ui::COLOR_BTNFACE)),
      font_(std::make_unique<ui::CUiFont>("Arial", -14)) {
  // These times go to the link's own tooltip; a shared control given to SetToolTipCtrl keeps its
  // own.
  own_tip_.SetDelayTime(ui::CUiToolTipCtrl::TTDT_INITIAL, kTipInitialMs);
  own_tip_.SetDelayTime(ui::CUiToolTipCtrl::TTDT_AUTOPOP, kTipDisplayMs);
}

void CHyperLink::SetLinkText(const char* text) {
  // Null means no text at all and is kept apart from an empty string.
  text_ = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
  if (!IsWindow()) return;
  FitToContent();
  Invalidate();
}

void CHyperLink::SetURL(const char* url) {
  url_ = url != nullptr ? std::optional<std::string>(url) : std::nullopt;
  tip_->UpdateTipText(url_.value_or("").c_str(), this);
}

void CHyperLink::SetColors(ui::COLORREF link, ui::COLORREF hover, ui::COLORREF pressed, ui::COLORREF background) {
  link_color_ = link;
  hover_color_ = hover;
  pressed_color_ = pressed;
  bk_color_ = background;
  if (IsWindow()) Invalidate();
}

void CHyperLink::SetBkColor(ui::COLORREF background) {
  bk_color_ = background;
  if (IsWindow()) Invalidate();
}

void CHyperLink::SetBorder(ui::COLORREF color, int width, int pen_style) {
  border_color_ = color;
  border_width_ = std::max(width, 0);
  border_style_ = pen_style;
  if (IsWindow()) Invalidate();
}

void CHyperLink::SetIcons(const CHyperIcon* normal, const CHyperIcon* hover, const CHyperIcon* pressed,
                          const CHyperIcon* disabled, uint32_t flags) {
  const CHyperIcon* given[4] = {normal, hover, pressed, disabled};
  for (int state = 0; state < 4; ++state)
    if (given[state] != nullptr) icons_[state] = *given[state];
  // grey_made_ says that the disabled icon was derived by StateIcon; one given by the caller is no
  // longer that.
  if (disabled != nullptr) grey_made_ = false;
  icon_flags_ = flags;
  if (IsWindow()) Invalidate();
}

void CHyperLink::SetStateIcon(IconState state, const CHyperIcon& icon) {
  icons_[state] = icon;
  if (state == kDisabled) {
    grey_made_ = false;
  } else if (grey_made_) {
    // The derived grey came from an icon that may just have been replaced. Emptying it makes
    // StateIcon derive it again; a disabled icon given by the caller is left alone.
    icons_[kDisabled] = CHyperIcon();
    grey_made_ = false;
  }
  if (IsWindow()) Invalidate();
}

bool CHyperLink::SetLinkFont(const char* face, int height, int weight, bool italic) {
  if (face == nullptr) return false;
  return SetLinkFont(ui::CUiFont(face, height, weight, italic));
}

bool CHyperLink::SetLinkFont(const ui::CUiFont& font) {
  font_ = std::make_unique<ui::CUiFont>(font);
  if (IsWindow()) Invalidate();
  return true;
}

bool CHyperLink::CreateFromItem(ui::CUiWindow* parent, const ui::UiFormItem& item) {
  ui::UiFormItem own = item;
  // Owner-drawn; the click is told to the parent here, not by the layer.
  own.style = (own.style & ~(0x1Fu | ui::SS_NOTIFY)) | ui::SS_OWNERDRAW;
  if (!CUiStatic::CreateFromItem(parent, own)) return false;
  SetCursor(ui::IDC_HAND);
  tip_->AddTool(this, url_.value_or("").c_str());
  return true;
}

bool CHyperLink::CursorOverMe() const { return ui::UiSys::WindowFromPoint(ui::UiSys::GetCursorPos()) == this; }

bool CHyperLink::OnSetCursor() {
  SetCursor(IsWindowEnabled() ? ui::IDC_HAND : ui::IDC_ARROW);
  return true;
}

void CHyperLink::SetToolTipCtrl(ui::CUiToolTipCtrl* shared) {
  // Null goes back to the link's own control. A shared one is held by pointer and must stay alive
  // while the link uses it.
  ui::CUiToolTipCtrl* next = shared != nullptr ? shared : &own_tip_;
  // Leaves the former control before tip_ changes, or the link would stay registered there.
  if (next != tip_) tip_->DelTool(this);
  tip_ = next;
  if (IsWindow()) tip_->AddTool(this, url_.value_or("").c_str());
}

void CHyperLink::OnMouseMove(uint32_t flags, ui::UiPoint) {
  tip_->RelayMouseMove(this);
  if (!IsWindowEnabled() || hovering_) return;
  TrackMouse(0);
  hovering_ = true;
  // Entering with the left button held down shows the pressed look at once.
  pressed_ = (flags & ui::MK_LBUTTON) != 0;
  Invalidate();
}

void CHyperLink::OnMouseLeave() {
  tip_->RelayMouseLeave(this);
  if (!hovering_) return;  // nothing to repaint
  if (CursorOverMe()) {
    // hovering_ stays set until OnTimer has looked again, which avoids a flicker while a tooltip
    // is in the way.
    SetTimer(kLeaveTimer, kLeaveCheckMs);  // a tooltip may have taken the mouse
    return;
  }
  hovering_ = false;
  Invalidate();
}

void CHyperLink::OnTimer(uintptr_t id) {
  if (id != kLeaveTimer) return;
  KillTimer(kLeaveTimer);
  // During a press the hover state is left to OnLButtonUp, which knows where the button was
  // released.
  if (pressed_) return;
  if (CursorOverMe()) {
    // Tracking has to be asked for again here: OnMouseMove returns early while hovering_ is set
    // and would not do it, so the next leave would go unnoticed.
    TrackMouse(0);
    return;
  }
  hovering_ = false;
  Invalidate();
}

void CHyperLink::OnLButtonDown(uint32_t, ui::UiPoint) {
  tip_->RelayButtonDown(this);
  pressed_ = true;
  second_click_ = false;
  hovering_ = true;
  // With the mouse captured, the release arrives here even when it happens outside the link.
  SetCapture();
  Invalidate();
  // In screen coordinates, so the release is judged against the place the link had when it was
  // pressed.
  press_rect_ = GetWindowRect();
}

// The first click of a double click opened the link and told the parent;
// the release that ends the double click does neither again.
void CHyperLink::OnLButtonDblClk(uint32_t flags, ui::UiPoint p) {
  OnLButtonDown(flags, p);
  // Set after OnLButtonDown, which clears it.
  second_click_ = true;
}

void CHyperLink::OnLButtonUp(uint32_t, ui::UiPoint p) {
  if (!pressed_) return;
  pressed_ = false;
  const bool second_click = second_click_;
  second_click_ = false;
  const bool inside = press_rect_.Contains(ClientToScreen(p));
  ReleaseCapture();
  // Released outside, the link is no longer hovered; inside, it returns from pressed to the hover
  // look.
  if (!inside) hovering_ = false;
  Invalidate();
  if (!IsWindowEnabled() || !inside || second_click) return;
  // Another kind of address is not opened, but the parent still hears of the click below.
  if (open_on_click_ && url_ && IsWebAddress(*url_)) platform::ShellOpen(url_->c_str(), nullptr);
  if (GetDlgCtrlID() != 0) NotifyParent(ui::STN_CLICKED);
}

CHyperLink::IconState CHyperLink::CurrentState() const {
  if (!IsWindowEnabled()) return kDisabled;
  // A press counts while the link is also hovered; disabled goes before both.
  if (hovering_ && pressed_) return kPressed;
  return hovering_ ? kHover : kNormal;
}

// Each state owns four bits of icon_flags_: for state 2 these are bits 8 to 11, so flags of 0x300
// give a group of 3. `group` is filled in even when null is returned.
const CHyperIcon* CHyperLink::StateIcon(IconState state, uint32_t* group) {
  *group = (icon_flags_ >> (4 * state)) & 0xF;
  if (state == kDisabled && auto_grey_ && icons_[kDisabled].IsEmpty()) {
    // The grey copy comes from the first icon present, in the order normal, hover, pressed, and is
    // kept for later calls.
    for (int source = kNormal; source <= kPressed; ++source) {
      if (icons_[source].IsEmpty()) continue;
      icons_[kDisabled] = icons_[source].MakeGrey();
      grey_made_ = true;
      break;
    }
  }
  // An icon is returned when its state has the use bit and a picture; one without the other gives
  // null.
  if ((*group & kIconUse) == 0 || icons_[state].IsEmpty()) return nullptr;
  return &icons_[state];
}
