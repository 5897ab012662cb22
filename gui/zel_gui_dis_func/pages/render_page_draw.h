#pragma once
// What the rendered pages' display functions share: drawing a format with
// values into a script window, on the user-interface thread.

#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "gui/zel_gui_dis_func/pages/render_page_post.h"
#include "md/accounting_cfg.h"
#include "render/engine/render_format.h"

class CRenderWndScript;

namespace render_pages {

// Fills the format file that `format_key` of the start data names with
// `values`, compiles it into `window` and lays it out again; the results
// are not examined. Nothing without start data.
void DrawFormatted(CRenderWndScript* window, EncFile ZelInitRoot::*format_key,
                   const std::vector<RenderFormatValue>& values);

// Draws the Record `data` of `listener`'s window with `draw`: at once on the
// user-interface thread, else from a copy posted there.
template <class Record>
void Show(GuiDataListener* listener, void* data, void (*draw)(CRenderWndScript*, const Record&)) {
  auto* window = static_cast<CRenderWndScript*>(listener->owner);
  if (window == nullptr || data == nullptr) return;
  const Record& record = *static_cast<const Record*>(data);
  if (MustPostToUiThread()) {
    PostToPageWindow(window, [copy = record, draw](CRenderWndScript* target) { draw(target, copy); });
    return;
  }
  KeepPageWindow(window);
  draw(window, record);
}

}  // namespace render_pages
