#pragma once
// A view of rich text (HTML 4 subset, no scripts, no web engine) usable as
// a dialog control. It shows local files, GBK or UTF-8; an address of any other scheme
// (http, https, mailto) is handed to the desktop's opener
// (platform::ShellOpen). Every navigation, by Navigate or by a link the
// user clicks, is first offered to OnBeforeNavigate, which may cancel it.

#include <string>

#include "ui/windows/ui_window.h"

namespace ui {

class CUiHtmlView : public CUiWindow {
 public:
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;

  // Goes to `url` (GBK): a path ('\' taken as '/') or "file:" address,
  // relative paths resolved against the working folder, or any other
  // address. False when the view
  // has no widget or OnBeforeNavigate cancelled it.
  bool Navigate(const char* url);
  // The address of the document shown, empty for none.
  std::string GetLocationURL() const;

 protected:
  // Before a navigation to `url` (GBK; a clicked relative link is resolved
  // against the document's address first); set *cancel to stop it.
  virtual void OnBeforeNavigate(const char* /*url*/, bool* /*cancel*/) {}

 private:
  friend struct UiHtmlViewAccess;
  bool Go(const std::string& url);
};

}  // namespace ui
