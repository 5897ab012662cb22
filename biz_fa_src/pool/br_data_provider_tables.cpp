/*
 * Keeps one process-wide pointer whose release store and acquire load let a reader see the block's
 * fields filled in.
 */
#include "biz_fa_src/pool/br_data_provider_tables.h"

#include <atomic>

namespace {

std::atomic<const BRDataTables*> g_published{nullptr};

}  // namespace

void PublishBRDataTables(const BRDataTables* tables) { g_published.store(tables, std::memory_order_release); }

const BRDataTables* PublishedBRDataTables() { return g_published.load(std::memory_order_acquire); }
