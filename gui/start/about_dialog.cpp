/*
 * Catalogues the layout of form 100 and paints its icon; the version text and the button come from
 * the form's own items. AddAboutDialog has to run before a CAboutDialog is shown, because the
 * dialog names its layout by the form id alone. The icon reaches OnDrawItem because its item
 * carries SS_OWNERDRAW.
 */
#include "gui/start/about_dialog.h"

#include "render/drawing/image_cache.h"
#include "ui/controls/ui_static.h"
#include "ui/drawing/ui_graphics.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 100;
constexpr int kIcon = 1000;  // the owner-drawn place of the program icon
constexpr int kVersion = 1001;

}  // namespace

CAboutDialog::CAboutDialog(ui::CUiWindow* parent, const char* icon_file)
    : ui::CUiDialog(kFormId, parent), icon_file_(icon_file) {}

void CAboutDialog::OnDrawItem(int id, ui::UiDrawItem& item) {
  if (id != kIcon || item.dc == nullptr) return;
  const ui::CUiImage* icon = CImageCache::Instance().GetImage(icon_file_.c_str());
  if (icon == nullptr) return;
  const ui::UiRect& r = item.rect;
  ui::CUiGraphics graphics(*item.dc);
  // The picture is scaled to the item's rectangle whatever its own size or shape; {8, 8, 40, 40}
  // in the form gives a square place.
  graphics.DrawImage(*icon, {static_cast<float>(r.left), static_cast<float>(r.top),
                             static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top)});
}

void AddAboutDialog() {
  ui::UiForm form{kFormId, "关于 zel_client", 240, 76};
  form.items = {
      {kIcon, ui::UiItemKind::kStatic, "", {8, 8, 40, 40}, ui::WS_VISIBLE | ui::SS_OWNERDRAW},
      {kVersion, ui::UiItemKind::kStatic, "zel_client 1.0 版", {48, 16, 232, 32}},
      {ui::IDOK,
       ui::UiItemKind::kButton,
       "确定",
       {152, 44, 232, 68},
       ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
}
