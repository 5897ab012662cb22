/*
 * Saves a list of live objects as an XML record whose type is known only at run time. The class is
 * looked up by name, a record is made through its descriptor, each value is stored at the offset
 * its field descriptor gives, and the engine writes the result. A scalar or text field that is
 * absent or of another kind is skipped, whereas a missing class or an unusable vector makes the
 * save fail.
 */
#include "host/frame/biz_fa_dump.h"

#include <algorithm>
#include <cstring>

#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "md_model/md_walk.h"

namespace host {
namespace {

// Stores `value` in the integral scalar field `name` (low bits kept).
void StoreNumber(CMdClass* type, void* record, const char* name, int64_t value) {
  const MdFieldDef* field = type->FindField(name);
  if (field == nullptr || MdIsVector(*field) || field->count != 1) return;
  MdStoreInteger(field->type, static_cast<char*>(record) + field->offset, value);
}

// Copies `text` into the fixed text field `name`, cut to its size - 1.
void StoreText(CMdClass* type, void* record, const char* name, const std::string& text) {
  const MdFieldDef* field = type->FindField(name);
  if (field == nullptr || !MdIsText(*field) || MdIsVector(*field)) return;
  char* at = static_cast<char*>(record) + field->offset;
  // One byte is kept for the terminator: with a count of 32, a text of 40 characters is cut to 31.
  // The rest of the field is zeroed, so nothing of an earlier value stays behind a shorter text.
  const size_t length = std::min(text.size(), static_cast<size_t>(field->count - 1));
  std::memcpy(at, text.data(), length);
  std::memset(at + length, 0, static_cast<size_t>(field->count) - length);
}

void FillAlive(CMdClass* type, void* record, const BizAliveValues& values) {
  StoreNumber(type, record, "biz_id", values.biz_id);
  StoreNumber(type, record, "parent_id", values.parent_id);
  StoreText(type, record, "class_name", values.class_name);
  StoreNumber(type, record, "type", values.type);
  StoreNumber(type, record, "ref_cnt", values.ref_cnt);
  StoreNumber(type, record, "biz_st", values.biz_st);
  StoreNumber(type, record, "state", values.state);
  StoreText(type, record, "event_running", values.event_running);
  StoreNumber(type, record, "t_start", values.t_start);
  StoreNumber(type, record, "t_stop", values.t_stop);
  // The mask drops the upper half of a 64-bit address: 0x7F12345678 is stored as 0x12345678.
  StoreNumber(type, record, "p_ptr", static_cast<int64_t>(values.address & 0xFFFFFFFFu));
}

// Appends one BizAlive per value to the dump's vec_biz_alive.
bool FillDump(CMetaDataManager* manager, CMdClass* dump_type, void* dump, const std::vector<BizAliveValues>& alive) {
  const MdFieldDef* field = dump_type->FindField("vec_biz_alive");
  // The elements are reached only through these function pointers, so all three must be there
  // before the first append.
  if (field == nullptr || !MdIsVector(*field) || field->type != MD_CLASS || field->vec_append == nullptr ||
      field->vec_at == nullptr || field->vec_size == nullptr) {
    return false;
  }
  CMdClass* alive_type = manager->FindNestedClass(dump_type, *field, nullptr);
  if (alive_type == nullptr) return false;
  void* vector = static_cast<char*>(dump) + field->offset;
  for (const BizAliveValues& values : alive) {
    if (!field->vec_append(vector)) return false;
    // The new element is the last one. Its address is asked for after each append and not kept,
    // since growing a vector may move its elements.
    FillAlive(alive_type, field->vec_at(vector, field->vec_size(vector) - 1), values);
  }
  return true;
}

}  // namespace
}  // namespace host

bool SaveBizFADump(CMetaDataManager* manager, CVexoXML* engine, const char* file,
                   const std::vector<BizAliveValues>& alive) {
  if (manager == nullptr || engine == nullptr || file == nullptr) return false;
  CMdPackage* package = manager->FindPackage("biz_fa_frame");
  CMdClass* dump_type = package != nullptr ? package->FindClass("BizFADump") : nullptr;
  const MdClassDef* def = dump_type != nullptr ? dump_type->GetDef() : nullptr;
  // Checked before anything is made, because a record without a destroy function could not be
  // given back.
  if (def == nullptr || def->create == nullptr || def->destroy == nullptr) return false;
  void* dump = def->create();
  if (dump == nullptr) return false;
  // A failed fill skips the save, so a partly filled record never reaches the file; the record is
  // destroyed either way.
  const bool saved =
      host::FillDump(manager, dump_type, dump, alive) && engine->SaveFile(file, def, dump, kVexoXmlAttributeForm);
  def->destroy(dump);
  return saved;
}
