/*
 * Holds one pool pointer without owning it; null until the setter runs.
 */
#include "biz_fa_src/pool/published_data_pool.h"

namespace {
CGuiDataPool* g_published_pool = nullptr;
}  // namespace

void SetPublishedDataPool(CGuiDataPool* pool) { g_published_pool = pool; }

CGuiDataPool* GetPublishedDataPool() { return g_published_pool; }
