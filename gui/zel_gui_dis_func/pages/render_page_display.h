#pragma once
// The rendered pages' display functions: each fills the format script that
// its start-data key names (a render script that is also a printf format)
// with the values of its pool item, compiles it into the owner's script
// window and lays the page out again. Every notification reads the file
// anew, so an edited format shows at the next one. A missing start data or
// file, or a format that does not compile, leaves the window as its engine
// leaves it; nothing is reported.
//
// The listener's owner is the page's script window, given as a
// CRenderWndScript*. On the user-interface thread a function draws at once;
// reached on another thread it copies the record and draws on the
// user-interface thread, unless the window is gone by then.

#include "biz_fa_src/pool/gui_data_pool.h"

class CRenderWndScript;

// "FmtRsFunctionNav" with the format of rs_fmt_func_navigate; the values:
// sync_pic, sync_action, sync_action again, sync_cnt_pic, sync_cnt_action,
// sync_cnt_action again (all texts).
void RenderFunctionNavPage(GuiDataListener* listener, const MdClassDef* type, void* data);

// Subscribes `window` to "FmtRsFunctionNav" with RenderFunctionNavPage and
// the fetch flag, so the page is drawn at once. The page removes the
// window's listeners (UnsubscribeAll with `window`) before it goes.
void SubscribeFunctionNavPage(CGuiDataPool* pool, CRenderWndScript* window);
