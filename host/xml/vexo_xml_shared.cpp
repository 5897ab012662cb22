/*
 * Builds the XML grammar's tables once per process and hands out copies of the state around them,
 * under one mutex. Until the tables exist, every bind with a root replaces the root, manager and
 * log. After that the bound root stays, and a different one passed later is ignored.
 */
#include "host/xml/vexo_xml_shared.h"

#include <mutex>

#include "base/lr/lr_infos.h"
#include "host/api/halcor_root.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "host/xml/xml_grammar.h"

namespace {

std::mutex g_mutex;
VexoXmlShared g_shared;

// The grammar's loader; never destroyed, so the tables outlive every engine.
CLRInfos& GrammarInfos() {
  static CLRInfos* infos = new CLRInfos;
  return *infos;
}

}  // namespace

VexoXmlShared BindVexoXmlShared(CHalcorRoot* root) {
  std::lock_guard<std::mutex> hold(g_mutex);
  // A null root binds nothing, so the copy returned here can still have null `tables`.
  if (g_shared.tables != nullptr || root == nullptr) return g_shared;
  g_shared.root = root;
  g_shared.manager = root->GetMetaDataManager();
  CLogFactory* logs = root->GetLogFactory();
  g_shared.error_log = logs != nullptr ? logs->GetErrorLog() : nullptr;
  g_shared.tables = GrammarInfos().LoadFromImage(kXmlGrammarInfosImage, kXmlGrammarInfosImageSize);
  if (g_shared.tables == nullptr && g_shared.error_log != nullptr) {
    g_shared.error_log->PrintfTagged("xml_error", "generate engine meta data from buf, %s", "failed");
  }
  return g_shared;
}

VexoXmlShared CurrentVexoXmlShared() {
  std::lock_guard<std::mutex> hold(g_mutex);
  return g_shared;
}
