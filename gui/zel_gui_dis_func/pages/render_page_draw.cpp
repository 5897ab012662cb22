/*
 * Turns a start-data format file and a list of values into the content of a script window, doing
 * nothing without a system object or start data.
 */
#include "gui/zel_gui_dis_func/pages/render_page_draw.h"

#include "biz_fa_src/system/zel_system.h"
#include "gui/kit/client_system.h"
#include "render/windows/render_wnd_script.h"

namespace render_pages {

void DrawFormatted(CRenderWndScript* window, EncFile ZelInitRoot::*format_key,
                   const std::vector<RenderFormatValue>& values) {
  const ZelInitRoot* start_data = g_system != nullptr ? g_system->get_zel_init_root() : nullptr;
  if (start_data == nullptr) return;
  CRenderScriptEngine& engine = window->GetRenderEngine();
  engine.LoadFormatted((start_data->*format_key).file, values);
  // Follows the load, so that the layout is computed from the newly compiled content.
  engine.Relayout();
}

}  // namespace render_pages
