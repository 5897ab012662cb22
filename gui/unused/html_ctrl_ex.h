#pragma once
// An HTML view used as a dialog control. Links and navigations to "app:"
// addresses (the scheme in any case) are never followed: the rest of the
// address goes to OnAppLink. The object is not deleted with its window.

#include "ui/controls/ui_html_view.h"

class CHtmlCtrlEx : public ui::CUiHtmlView {
 public:
  // Puts the view in place of `parent`'s control `id` (destroyed), in its
  // rectangle and with its id. False when `parent` has no such control.
  bool ReplaceStatic(int id, ui::CUiWindow* parent);

 protected:
  // An "app:" link; `text` is what follows "app:". Does nothing here.
  virtual void OnAppLink(const char* /*text*/) {}
  void OnBeforeNavigate(const char* url, bool* cancel) override;
};

// The variant for a dialog that hosts the control: "app:ok" (any case)
// sends the OK command to the parent; other "app:" links do nothing.
class CDlgHtmlCtrl : public CHtmlCtrlEx {
 protected:
  void OnAppLink(const char* text) override;
};
