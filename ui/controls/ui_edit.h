#pragma once
// An edit: single or multi-line (ES_MULTILINE), password, read-only. Every
// change, by the user or by SetWindowText, reaches the parent as EN_CHANGE.
// Input GBK cannot hold is refused; text the program sets always shows, a
// byte that starts no GBK character as U+FFFD (read back as '?').

#include <cstddef>
#include <string>

#include "ui/windows/ui_window.h"

namespace ui {

// Not a Win32 bit: the edit draws no frame, as a Win32 edit without
// WS_BORDER (edits here have one by default).
inline constexpr uint32_t ES_NOFRAME = 0x00800000;

class CUiEdit : public CUiWindow {
 public:
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;
  void SetReadOnly(bool read_only);
  // What the user types takes at most `bytes` GBK bytes (whole characters;
  // 0: no limit): a key, a paste or an input method's text is cut at what
  // fits. Text the program sets is shown whole.
  void SetLimitText(size_t bytes);
  size_t GetLimitText() const;
  // Puts the caret after the last character and scrolls it into view.
  void CaretToEnd();
  // The grey hint a single-line edit shows while it is empty (GBK; "" for
  // none); it is never part of the text.
  void SetCueBanner(const char* text);
  std::string GetCueBanner() const;
};

}  // namespace ui
