#pragma once
// A drop-down list whose items form an indented tree, with an image box in
// front of each text (owner-drawn). The tree lives in CImageComboItems; the
// list's strings follow it after every change.

#include <vector>

#include "gui/unused/image_combo_items.h"
#include "ui/controls/ui_combo_box.h"

struct CGuiResources;
namespace ui {
class CUiImage;
}

class CImageComboBox : public ui::CUiComboBox {
 public:
  // Frame looks of DrawFrame.
  enum : int { kRaised = 1, kNormal = 2, kPressed = 4 };
  static constexpr int kItemHeight = 18;
  static constexpr int kIndentStep = 20;
  static constexpr const char* kPicturePath = "./res/ZEVOV IRA.png";

  // `resources` (may be null) gives the picture cache.
  explicit CImageComboBox(CGuiResources* resources = nullptr);

  // Appends `image` (not owned) to the image list; answers its index.
  int AddImage(const ui::CUiImage* image);
  int InsertItem(int parent_id, int image, const char* text);
  int AddItem(int parent_id, const char* text) { return InsertItem(parent_id, -1, text); }
  int FindItemById(int id) const { return items_.FindItemById(id); }
  int CountDescendants(int index) const { return items_.CountDescendants(index); }
  void DeleteItemTree(int index);
  const CImageComboItems& GetItems() const { return items_; }

  // The rectangle the text of `item` starts in (before its inner margins),
  // for an item drawn in `rect`; `field` for the selection field.
  ui::UiRect TextRect(const ui::UiRect& rect, const ImageComboItem& item, bool field) const;
  // The width the opened list needs, measured with `dc`'s font.
  int DroppedWidthFor(ui::CUiDC& dc) const;
  // Draws the frame of look `look` on `client`, with the outer colours.
  static void DrawFrame(ui::CUiDC& dc, const ui::UiRect& client, bool enabled, int look, ui::COLORREF outer_tl,
                        ui::COLORREF outer_br);

  void PreSubclassWindow(ui::UiFormItem& item) override;

 protected:
  bool OnReflectDrawItem(ui::UiDrawItem& item) override;
  bool OnReflect(ui::UiNotify& notify) override;
  void OnPaint(ui::CUiDC& dc) override;

 private:
  int ImageBoxWidth() const { return images_.empty() ? 0 : kItemHeight; }
  void DrawItemContent(ui::CUiDC& dc, const ui::UiRect& rect, const ImageComboItem& item, bool selected, bool field);
  void SyncList();

  CGuiResources* resources_;
  CImageComboItems items_;
  std::vector<const ui::CUiImage*> images_;
  ui::COLORREF window_color_;
  ui::COLORREF highlight_color_;
  ui::COLORREF text_color_;
  ui::COLORREF highlight_text_color_;
  ui::COLORREF frame_color_ = 0;
};
