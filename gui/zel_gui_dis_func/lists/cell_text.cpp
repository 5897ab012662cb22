/*
 * Supplies the text of single list cells from records in the data pool. A display callback first
 * passes its request through TextRequest, then finds its records with ListItemData, and stops when
 * either gives null. It then fills the request's own buffer with WriteCell or WriteAmount, or
 * redirects the request to a record's text with PointCell.
 */
#include "gui/zel_gui_dis_func/lists/cell_text.h"

#include <cstdio>
#include <cstring>

#include "base/text/gbk.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "ui/lists/ui_list_view.h"

namespace dis_func {

ui::UiNmLvDispInfo* TextRequest(void* request) {
  auto* info = static_cast<ui::UiNmLvDispInfo*>(request);
  if (info == nullptr || (info->item.mask & ui::LVIF_TEXT) == 0) return nullptr;
  // Emptied up front, so a callback that finds no record or value leaves a blank cell.
  if (info->item.text != nullptr && info->item.text_max > 0) info->item.text[0] = '\0';
  return info;
}

void WriteCell(ui::UiNmLvDispInfo* info, const char* text) {
  char* buffer = info->item.text;
  if (buffer == nullptr || info->item.text_max <= 0) return;
  const size_t room = static_cast<size_t>(info->item.text_max) - 1;
  size_t kept = 0;
  while (text[kept] != '\0') {
    const size_t step = base::GbkCharLength(text + kept);
    // With text_max 4 there is room for 3 bytes: an ASCII letter and one two-byte character fit,
    // and a second two-byte character is dropped whole.
    if (kept + step > room) break;
    kept += step;
  }
  std::memcpy(buffer, text, kept);
  buffer[kept] = '\0';
}

void PointCell(ui::UiNmLvDispInfo* info, const char* text) {
  // The request's text is not const; the list only reads it.
  info->item.text = const_cast<char*>(text);
}

void WriteAmount(ui::UiNmLvDispInfo* info, double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2lf", amount);
  WriteCell(info, text);
}

void* ListItemData(CDataListCtrl* list, const MdClassDef* type) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr || list == nullptr) return nullptr;
  // Lists listen as IGuiListOwner, the face the data dispatcher reads.
  return pool->GetSubscribedData(static_cast<IGuiListOwner*>(list), type, list->GetStateKey());
}

}  // namespace dis_func
