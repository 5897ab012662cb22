#pragma once
// The About box (form 100): the program icon, the name and version, and
// 确定, which closes it. It has no dialog id and no data; nothing in the
// program opens it yet.

#include <string>

#include "ui/dialogs/ui_dialog.h"

// The program icon, in the program folder.
inline constexpr char kAboutIconFile[] = "./pic/zel_client.png";

class CAboutDialog : public ui::CUiDialog {
 public:
  // `icon_file`: the picture drawn as the icon (a missing file leaves the
  // icon's place empty).
  explicit CAboutDialog(ui::CUiWindow* parent, const char* icon_file = kAboutIconFile);

 protected:
  void OnDrawItem(int id, ui::UiDrawItem& item) override;

 private:
  std::string icon_file_;
};

// Catalogues form 100.
void AddAboutDialog();
