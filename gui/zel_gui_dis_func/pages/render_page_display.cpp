/*
 * Connects the function navigation page's pool item to its script window: the subscription makes
 * the pool call RenderFunctionNavPage, and Show runs DrawFunctionNav at once or on the
 * user-interface thread.
 */
#include "gui/zel_gui_dis_func/pages/render_page_display.h"

#include "gui/zel_gui_dis_func/pages/render_page_draw.h"
#include "gui/zel_gui_dis_func/pages/render_page_post.h"
#include "md/accounting_dto.h"
#include "render/windows/render_wnd_script.h"

namespace {

void DrawFunctionNav(CRenderWndScript* window, const FmtRsFunctionNav& page) {
  // The format takes these values by position, so their order and number must match its
  // conversions.
  render_pages::DrawFormatted(window, &ZelInitRoot::rs_fmt_func_navigate,
                              {page.sync_pic, page.sync_action, page.sync_action, page.sync_cnt_pic,
                               page.sync_cnt_action, page.sync_cnt_action});
}

}  // namespace

void RenderFunctionNavPage(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  render_pages::Show<FmtRsFunctionNav>(listener, data, &DrawFunctionNav);
}

void SubscribeFunctionNavPage(CGuiDataPool* pool, CRenderWndScript* window) {
  if (pool == nullptr || window == nullptr) return;
  // `window` must be passed as a CRenderWndScript*, since Show casts the untyped owner straight
  // back to that type.
  pool->Subscribe(window, &RenderFunctionNavPage, MdClassOf<FmtRsFunctionNav>(), "FmtRsFunctionNav", 1, 0);
}
