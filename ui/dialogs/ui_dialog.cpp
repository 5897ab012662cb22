/*
 * Builds a dialog from the form its id finds, runs it modally or modeless, and turns keys, clicks
 * and close requests into an end code. RunModalLoop builds the widget, calls OnInitDialog, runs an
 * event loop and destroys the window. EndDialog stores the code in result_, sets ended_ and leaves
 * that loop, if one runs. DoDataExchange runs in bind mode while the items are made, then again
 * for each UpdateData.
 */
#include "ui/dialogs/ui_dialog.h"

#include <QButtonGroup>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>

#include "ui/controls/ui_button.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_edit.h"
#include "ui/controls/ui_progress.h"
#include "ui/controls/ui_static.h"
#include "ui/controls/ui_tab_ctrl.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_tree_view.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_font_family.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

std::unique_ptr<CUiWindow> PlainControl(UiItemKind kind) {
  switch (kind) {
    case UiItemKind::kStatic: return std::make_unique<CUiStatic>();
    case UiItemKind::kButton: return std::make_unique<CUiButton>();
    case UiItemKind::kEdit: return std::make_unique<CUiEdit>();
    case UiItemKind::kProgress: return std::make_unique<CUiProgress>();
    case UiItemKind::kComboBox: return std::make_unique<CUiComboBox>();
    case UiItemKind::kDateTime: return std::make_unique<CUiDateTime>();
    case UiItemKind::kTabCtrl: return std::make_unique<CUiTabCtrl>();
    case UiItemKind::kListView: return std::make_unique<CUiListView>();
    case UiItemKind::kTreeView: return std::make_unique<CUiTreeView>();
    default: return std::make_unique<CUiWindow>();
  }
}

bool IsRadio(const UiFormItem& item) {
  uint32_t type = item.style & BS_TYPEMASK;
  return item.kind == UiItemKind::kButton && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

}  // namespace

CUiDialog::CUiDialog(int form_id, CUiWindow* parent) : form_id_(form_id), owner_(parent) {}

CUiDialog::~CUiDialog() {
  // The items go before the dialog's own widget.
  plain_items_.clear();
}

// Fails for an unknown form and for a dialog that already has its window, so a live dialog is not
// built twice.
bool CUiDialog::Build(CUiWindow* parent, bool child) {
  const UiForm* form = UiFormCatalog::Find(form_id_);
  if (form == nullptr || IsWindow()) return false;
  // Only a child page gets a parent widget; any other form becomes a top-level window, and its
  // parent is known through AttachWidget alone.
  QWidget* parent_widget = child && parent && parent->IsWindow() ? parent->Impl()->widget.data() : nullptr;
  auto* widget = new UiHostWidget(parent_widget);
  if (form->kind == UiFormKind::kTip && !child) {
    widget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
  } else if (!child) {
    widget->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  }
  QFont font = UiFaceFont(form->font_face.c_str());
  font.setPixelSize(form->font_px);
  widget->setFont(font);
  widget->resize(form->width, form->height);
  AttachWidget(widget, parent, 0, WS_VISIBLE);
  Impl()->ctl_kind = CTLCOLOR_DLG;
  Impl()->on_close = [this] { OnCancel(); };
  Impl()->on_dialog_key = [this](int vk) { return OnDialogKey(vk); };
  SetWindowText(form->caption.c_str());
  // A dialog object can run again after its window went: an ended_ left true would make
  // RunModalLoop skip its loop.
  ended_ = false;
  result_ = IDCANCEL;
  BuildItems(*form);
  return true;
}

void CUiDialog::BuildItems(const UiForm& form) {
  bound_.clear();
  plain_items_.clear();
  items_.clear();
  // This pass must come before the items are made, because bound_ decides which of them use a
  // member of the dialog. The value calls in DoDataExchange do nothing in this mode.
  CUiDdx bind(*this, CUiDdx::Mode::kBind);
  DoDataExchange(bind);
  QButtonGroup* radios = nullptr;
  for (const UiFormItem& declared : form.items) {
    UiFormItem item = declared;
    CUiWindow* window = nullptr;
    auto it = bound_.find(item.id);
    if (it != bound_.end()) {
      window = it->second;
      window->PreSubclassWindow(item);
    } else {
      // Only windows made here are owned by the dialog; a bound one belongs to whoever declared
      // the member. items_ points to both kinds.
      plain_items_.push_back(PlainControl(item.kind));
      window = plain_items_.back().get();
    }
    window->CreateFromItem(this, item);
    items_.push_back(window);
    if (!IsRadio(item)) {
      radios = nullptr;
      continue;
    }
    // Neighbouring radio buttons share one exclusive group until a WS_GROUP button starts the
    // next, and any other item ends the run. Radios A, B and C, with WS_GROUP on C, give the
    // groups A+B and C.
    if (radios == nullptr || (item.style & WS_GROUP)) radios = new QButtonGroup(Impl()->widget);
    if (auto* radio = qobject_cast<QRadioButton*>(window->Impl()->widget)) radios->addButton(radio);
  }
}

int CUiDialog::DoModal() {
  if (CUiApp::Exists() && !IsUiThread()) {
    int code = -1;
    // The second call is on the user-interface thread, so it takes the path below; `code` may be
    // captured by reference because this thread waits.
    RunOnUiThread([&] { code = DoModal(); });
    return code;
  }
  return UiModalHook().RunModal(*this);
}

int CUiDialog::RunModalLoop(const std::function<void()>& started) {
  if (!Build(owner_, false)) return -1;
  QWidget* parent_window = owner_ && owner_->IsWindow() ? owner_->Impl()->widget->window() : nullptr;
  // Remembered so that a parent which was already disabled, as under another modal dialog, stays
  // disabled afterwards.
  bool parent_was_enabled = parent_window != nullptr && parent_window->isEnabled();
  if (parent_window != nullptr) parent_window->setEnabled(false);
  CenterWindow();
  Impl()->widget->show();
  // A false answer leaves the focus where OnInitDialog put it.
  if (OnInitDialog()) {
    // The first item that takes the focus by Tab gets it.
    QWidget* dialog = Impl()->widget;
    // The focus chain is a ring, so coming back to the dialog means that no item qualified.
    for (QWidget* w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain()) {
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog) && w->isEnabled()) {
        w->setFocus(Qt::TabFocusReason);
        break;
      }
    }
  }
  // OnInitDialog may have called EndDialog already. There was no loop to leave then, so starting
  // one now would wait for an end that has passed.
  if (!ended_) {
    QEventLoop loop;
    loop_ = &loop;
    uint64_t serial = Impl()->serial;
    if (started) {
      // The dialog may be gone when the queued call runs, so it is looked up by serial rather than
      // through a kept pointer.
      PostToUiThread([serial, started] {
        if (UiWindowImpl::FromSerial(serial) != nullptr) started();
      });
    }
    loop.exec();
    loop_ = nullptr;
  }
  // The parent is enabled before the dialog's window goes, so that it can take the activation
  // back.
  if (parent_window != nullptr && parent_was_enabled) parent_window->setEnabled(true);
  DestroyWindow();
  if (holding_timers_) {
    holding_timers_ = false;
    timers::HoldEnd();
  }
  return result_;
}

bool CUiDialog::Create(CUiWindow* parent) {
  const UiForm* form = UiFormCatalog::Find(form_id_);
  if (form == nullptr) return false;
  // A null parent keeps the one given to the constructor.
  if (parent != nullptr) owner_ = parent;
  if (!Build(owner_, form->kind == UiFormKind::kChild)) return false;
  OnInitDialog();
  Impl()->widget->show();
  return true;
}

// A second call before the loop returns replaces the code, but the timers are held only once,
// which matches the single HoldEnd in RunModalLoop.
void CUiDialog::EndDialog(int code) {
  result_ = code;
  ended_ = true;
  if (loop_ != nullptr) {
    // Timers wait until DoModal has returned to its caller.
    if (!holding_timers_) {
      holding_timers_ = true;
      timers::HoldBegin();
    }
    static_cast<QEventLoop*>(loop_)->exit(code);
  } else {
    // Also taken when OnInitDialog ends a modal dialog, as loop_ is still null then.
    ShowWindow(SW_HIDE);
  }
}

void CUiDialog::CenterWindow() {
  if (!IsWindow()) return;
  QWidget* w = Impl()->widget;
  QRect area;
  if (owner_ != nullptr && owner_->IsWindow()) {
    QWidget* top = owner_->Impl()->widget->window();
    area = top->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isEmpty()) return;
  // A parent frame of 800 x 600 at (100, 100) has its centre at (499, 399), so a 200 x 100 dialog
  // goes to (399, 349).
  QPoint at = area.center() - QPoint(w->width() / 2, w->height() / 2);
  if (w->isWindow()) {
    w->move(at);
  } else {
    // A child widget is placed in its parent's coordinates, while `at` is in screen coordinates.
    w->move(w->parentWidget() ? w->parentWidget()->mapFromGlobal(at) : at);
  }
}

void CUiDialog::SetMinTrackSize(int cx, int cy) {
  if (IsWindow()) Impl()->widget->setMinimumSize(cx, cy);
}

bool CUiDialog::UpdateData(bool save) {
  CUiDdx dx(*this, save ? CUiDdx::Mode::kSave : CUiDdx::Mode::kLoad);
  DoDataExchange(dx);
  return true;
}

// An override has to call this, or UpdateData(false) itself, for the members' values to show in
// the controls.
bool CUiDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CUiDialog::OnOK() {
  // The values are saved first, while the controls still exist; RunModalLoop destroys them before
  // DoModal returns.
  if (UpdateData(true)) EndDialog(IDOK);
}

void CUiDialog::OnCancel() { EndDialog(IDCANCEL); }

// The OK and Cancel buttons go through the same virtual methods as Enter and Esc, so one override
// covers both ways.
bool CUiDialog::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return false;
  if (id == IDOK) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}

void CUiDialog::OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == WM_CLOSE) {
    OnCancel();
    return;
  }
  CUiWindow::OnPosted(msg, wparam, lparam);
}

bool CUiDialog::OnDialogKey(int vk) {
  if (vk == VK_ESCAPE) {
    OnCancel();
    return true;
  }
  if (vk != VK_RETURN) return false;
  // A multi-line edit takes Enter as a new line itself; it never gets here.
  OnOK();
  return true;
}

}  // namespace ui
