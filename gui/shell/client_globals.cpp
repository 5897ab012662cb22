#include "gui/shell/client_globals.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "base/system/crash_reporter.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/runtime/biz_fa_base.h"
#include "biz_fa_src/system/halcor_lib.h"
#include "biz_fa_src/system/zel_system.h"
#include "gui/data/gui_data_dispatcher.h"
#include "gui/kit/gui_manager.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/shell/child_view.h"
#include "gui/shell/client_hooks.h"
#include "gui/shell/dialog_table.h"
#include "gui/zel_gui_dis_func/lists/bill_list_pop_tip.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "host/api/halcor_root.h"
#include "metadata/codecs/package_text_codec.h"

CGuiDataPool* g_pGuiDataPool = nullptr;
CGuiDataDispatcher* g_pGuiDataDispatcher = nullptr;

namespace {

// The pool and its dispatcher, made together: the pool keeps the
// dispatcher's address, the dispatcher the pool's.
struct PoolAndDispatcher {
  PoolAndDispatcher(CHalcorRoot* root, CZELSystem* system) : pool(root, &dispatcher), dispatcher(&pool, system) {}
  CGuiDataPool pool;
  CGuiDataDispatcher dispatcher;
};

PoolAndDispatcher* g_pool_and_dispatcher = nullptr;

void ReleaseSystem() {
  if (g_system != nullptr) g_system->Release();
  g_system = nullptr;
}

void ReleasePool() {
  g_pGuiDataPool = nullptr;
  g_pGuiDataDispatcher = nullptr;
  delete g_pool_and_dispatcher;
  g_pool_and_dispatcher = nullptr;
}

bool Fail(const char* step) {
  std::fprintf(stderr, "zel_client: start-up stopped: %s\n", step);
  return false;
}

}  // namespace

namespace ClientGlobals {

bool Init() {
  CCrashReporter::Install();
  CHalcorRoot* root = ProcessHalcorRoot();
  if (root == nullptr) return Fail("the module host gave no root");
  CBizFABase::SetBizFAFrame(root->GetBizFAFrame());

  g_system = new (std::nothrow) CZELSystem(root);
  if (g_system == nullptr) return Fail("the system object could not be made");
  g_system->AddRef();
  g_system->set_gui_mgr(GetGuiManager());

  g_pool_and_dispatcher = new PoolAndDispatcher(root, g_system);
  g_pGuiDataPool = &g_pool_and_dispatcher->pool;
  g_pGuiDataDispatcher = &g_pool_and_dispatcher->dispatcher;
  // At exit the system object (and the set and user it holds) goes before
  // the pool it publishes into.
  std::atexit(ReleasePool);
  std::atexit(ReleaseSystem);

  InitGuiResources();
  // Every package-text codec the client makes shares these parse tables.
  AssemblePackageTextGrammar();
  // Never freed: the navigation panels use them until the process ends. A
  // second Init (a test program runs several starts in one process) makes
  // them afresh and frees the first ones.
  delete g_NavAccountingTreeKeys;
  delete g_NavManageTreeKeys;
  delete[] TreeRefillFlags;
  g_NavAccountingTreeKeys = new (std::nothrow) CTreeItemKeyMap();
  g_NavManageTreeKeys = new (std::nothrow) CTreeItemKeyMap();
  TreeRefillFlags = new (std::nothrow) uint8_t[2]{0, 0};

  RegisterClient();
  return true;
}

void RegisterClient() {
  RegisterClientPackages();
  RegisterClientHooks(g_pGuiDataPool);
  RegisterClientDialogs();
  RegisterBillListPopTip();
  RegisterListCellCallbacks();
  SetPanelGroupDisplayFunction(&ShowPanelGroups);
  SetNavActionFunction(&PostNavAction);
}

}  // namespace ClientGlobals
