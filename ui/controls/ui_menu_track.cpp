// The toolkit's pop-up menu, the modal hook's default TrackMenu.

#include <QMenu>

#include "ui/controls/ui_menu.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_text.h"
#include "ui/windows/ui_window.h"

namespace ui {
namespace {

// Fills `target` with the items of `menu`; a command's action carries its id.
void Fill(QMenu& target, const CUiMenu& menu) {
  for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
    const UiMenuItem& item = *menu.GetItem(pos);
    // Tested first: a separator gets neither id nor state.
    if (item.flags & MF_SEPARATOR) {
      target.addSeparator();
      continue;
    }
    QString text = UiText::ToQt(item.text.c_str());
    bool enabled = (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
    if (item.popup != nullptr) {
      // The sub-menu belongs to target, so it goes when the outermost menu does.
      QMenu* sub = target.addMenu(text);
      sub->setEnabled(enabled);
      Fill(*sub, *item.popup);
      continue;
    }
    QAction* action = target.addAction(text);
    action->setData(item.id);
    action->setEnabled(enabled);
    // This has to come before setChecked, which does nothing on an action that is not checkable.
    action->setCheckable((item.flags & MF_CHECKED) != 0);
    action->setChecked((item.flags & MF_CHECKED) != 0);
  }
}

}  // namespace

// Blocks in the toolkit's own event loop until the menu closes, then answers the chosen command's
// id, or 0 for none. Without a live owner the menu is shown with no parent.
int IUiModalHook::TrackMenu(CUiWindow* owner, const CUiMenu& menu, UiPoint at, uint32_t) {
  QWidget* parent = owner != nullptr && owner->IsWindow() ? owner->Impl()->widget.data() : nullptr;
  QMenu shown(parent);
  Fill(shown, menu);
  QAction* chosen = shown.exec(QPoint(at.x, at.y));
  // Read while the menu still exists, since the action goes with it.
  return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace ui
