#include "render/script/render_grammar.h"

#include <cstdio>

#include "base/lr/lr_infos.h"

namespace {

// Built on first use and never freed: parsers of engines that live until
// exit may still point into the tables.
CLRInfos* g_infos = nullptr;
const LRTableImage* g_tables = nullptr;

}  // namespace

bool BuildRenderGrammar() {
  if (g_tables != nullptr) return true;
  if (g_infos == nullptr) g_infos = new CLRInfos();
  g_tables = g_infos->LoadFromImage(kRenderGrammarTextImage, kRenderGrammarTextImageSize);
  if (g_tables == nullptr) {
    std::printf("generate engine meta data from buf, %s\n", "failed");
    return false;
  }
  return true;
}

const LRTableImage* RenderGrammarTables() { return g_tables; }
