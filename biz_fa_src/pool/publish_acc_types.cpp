/*
 * Replaces the whole published account type list within one batch, so listeners are notified at
 * EndUpdate, when the new list is already in place.
 */
#include "biz_fa_src/pool/publish_acc_types.h"

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/pool/published_data_pool.h"
#include "md/accounting_dto.h"

void PublishAccTypes(const std::vector<std::string>& types) {
  CGuiDataPool* pool = GetPublishedDataPool();
  if (pool == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  auto* item = static_cast<VEC_AccType*>(pool->ModifyData(batch, MdClassOf<VEC_AccType>(), "VEC_AccType", nullptr));
  if (item != nullptr) item->vec_acc_type = types;
  pool->EndUpdate(batch);
}
