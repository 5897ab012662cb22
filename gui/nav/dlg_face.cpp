/*
 * Shows a start page drawn entirely by a render script, which is loaded when the dialog opens and
 * again at each command from the page control. g_GuiResourcesPtr must be set before a page is
 * built, as the constructor reads its images.
 */
#include "gui/nav/dlg_face.h"

#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/nav/render_page_actions.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 518;
constexpr int kFace = 1269;
constexpr char kFaceScript[] = "./rs/face.rs";

}  // namespace

CDlgFace::CDlgFace(ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), m_Face(g_GuiResourcesPtr->images, &act_rs_ui_face) {}

CDlgFace::~CDlgFace() = default;

void CDlgFace::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kFace, m_Face); }

bool CDlgFace::OnInitDialog() {
  static LayoutRow rows[] = {{1, 0, 100}};
  static LayoutControl controls[] = {{0, kFace, 0, 100}};
  InitLayout(rows, 1, controls, 1);
  LoadFace();
  return true;
}

bool CDlgFace::OnCommand(int id, int code) {
  // The notification code is not looked at, so whatever the control reports reloads the script.
  if (id != kFace) return CDlgBase::OnCommand(id, code);
  LoadFace();
  return true;
}

void CDlgFace::LoadFace() {
  CRenderScriptEngine& engine = m_Face.GetRenderEngine();
  engine.LoadFile(kFaceScript);
  engine.Relayout();
}

void AddDlgFace() {
  ui::UiForm form{kFormId, "", 600, 440, ui::UiFormKind::kChild};
  // Without SS_NOTIFY a static reports no clicks to its parent, and OnCommand would not hear of
  // them.
  form.items = {{kFace, ui::UiItemKind::kStatic, "face", {0, 0, 600, 440}, ui::WS_VISIBLE | ui::SS_NOTIFY}};
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(56, [] { return new CDlgFace(); });
}
