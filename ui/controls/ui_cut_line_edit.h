#pragma once
// The one-line edit of the edits and of the editable combo boxes' fields:
// while it is not being edited, a text wider than the edit shows its first
// characters and ends with "..."; being edited, it scrolls as any edit
// does. Internal header of the window layer (toolkit types).

#include <QLineEdit>

namespace ui {

class UiCutLineEdit : public QLineEdit {
 public:
  // When the edit counts as not being edited.
  enum class Cut {
    // Read-only and without the focus (an edit the user types into shows
    // where the typing is).
    kReadOnlyWithoutFocus,
    // Without the focus, or with it until the user presses a key or a
    // mouse button in it after the program set its text (a combo's field,
    // which the dialog's first focus may land on): the program's text shows
    // from its start, and the cursor waits there.
    kUntilTouched,
  };
  UiCutLineEdit(QWidget* parent, Cut cut);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The user's input: each touches the edit, and what it changes of the
  // text is the user's.
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool ShowsCut() const;
  // Runs the toolkit's handling of one input of the user.
  template <class Handle>
  void UserInput(Handle handle);

  Cut cut_;
  bool touched_ = false;
  bool in_user_input_ = false;
};

}  // namespace ui
