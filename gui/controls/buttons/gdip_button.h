#pragma once
// A push button showing a picture and its caption, drawn by the button
// itself. The picture (a PNG from CImageCache) sits at the left, scaled to
// the button's height - 8 and never enlarged, with the caption right of it,
// both centred vertically; without a picture the caption is centred. The
// mouse over the button draws a highlight frame, a press sunken with the
// contents one pixel right and down; a disabled button shows the picture in
// grey at half opacity and the caption in the shadow colour. Clicks reach the
// parent as BN_CLICKED.

#include <string>

#include "ui/controls/ui_button.h"
#include "ui/windows/ui_form.h"

namespace ui {
class CUiDC;
class CUiImage;
}  // namespace ui

class CGdipButton : public ui::CUiButton {
 public:
  // Shows the picture at `path` (relative to the program folder); false and
  // no picture when it cannot be read or decoded. Repaints.
  bool SetImage(const char* path);
  bool HasImage() const { return image_ != nullptr; }
  // The tooltip shown over the button; kept until the window exists.
  void SetToolTipText(const char* text);

  bool CreateFromItem(ui::CUiWindow* parent, const ui::UiFormItem& item) override;

 protected:
  bool OnReflectDrawItem(ui::UiDrawItem& item) override;
  void OnMouseMove(uint32_t flags, ui::UiPoint p) override;
  void OnMouseLeave() override;
  void OnLButtonDown(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonUp(uint32_t flags, ui::UiPoint p) override;

 private:
  void DrawFrame(ui::CUiDC& dc, const ui::UiRect& rect, bool pressed) const;
  // Draws the picture into `box` (its drawn size), grey when disabled.
  void DrawImage(ui::CUiDC& dc, const ui::UiRect& box, bool disabled) const;

  ui::CUiImage* image_ = nullptr;  // owned by CImageCache
  std::string tooltip_;
  bool hover_ = false;
};
