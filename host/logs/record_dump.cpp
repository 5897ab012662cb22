/*
 * Turns a record into one line of text by walking the field descriptors of its type.
 * DumpRecordText finds the type and starts the line, DumpFields goes through the fields in
 * descriptor order, and DumpElement prints a single value. For a nested record DumpElement calls
 * DumpFields again, so the depth of the braces follows the types. They all add to the same string
 * through Append, and nothing is kept between calls.
 */
#include "host/logs/record_dump.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/time/date_time_util.h"
#include "host/api/metadata_manager.h"
#include "md_model/md_enum_text.h"
#include "md_model/md_walk.h"

namespace {

void Append(std::string* text, const char* format, ...) __attribute__((format(printf, 2, 3)));

void Append(std::string* text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  // The measuring pass uses up the list it is given, so it gets a copy and args stays fresh for
  // the writing pass.
  va_copy(measure, args);
  int needed = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (needed > 0) {
    size_t at = text->size();
    // One byte more than the text, for the terminator vsnprintf writes; the second resize cuts it
    // off. With "ab" in the string and "7; " to add, the size goes 2, 6, 5.
    text->resize(at + static_cast<size_t>(needed) + 1);
    std::vsnprintf(text->data() + at, static_cast<size_t>(needed) + 1, format, args);
    text->resize(at + static_cast<size_t>(needed));
  }
  va_end(args);
}

CMdClass* NestedClass(CMetaDataManager* manager, CMdClass* owner, const MdFieldDef& field) {
  CMdClass* nested = manager->FindNestedClass(owner, field, nullptr);
  if (nested == nullptr) std::printf("can't find md class: %s\n", field.type_name);
  return nested;
}

void DumpFields(CMetaDataManager* manager, CMdClass* type, const void* record, std::string* text);

void DumpElement(CMetaDataManager* manager, CMdClass* owner, const MdFieldDef& field, const void* element,
                 std::string* text) {
  const char* name = field.name;
  switch (field.type) {
    case MD_CHAR: Append(text, "%s = %d; ", name, static_cast<int>(MdLoad<int8_t>(element))); break;
    // Only the byte 1 counts as true; a 2 prints as false.
    case MD_BOOL: Append(text, "%s = %s; ", name, MdLoad<uint8_t>(element) == 1 ? "true" : "false"); break;
    case MD_SHORT: Append(text, "%s = %d; ", name, static_cast<int>(MdLoad<int16_t>(element))); break;
    case MD_INT:
    case MD_LONG: Append(text, "%s = %d; ", name, MdLoad<int32_t>(element)); break;
    case MD_FLOAT: Append(text, "%s = %f; ", name, static_cast<double>(MdLoad<float>(element))); break;
    case MD_DOUBLE: Append(text, "%s = %f; ", name, MdLoad<double>(element)); break;
    case MD_TIME:
      Append(text, "%s = %s; ", name, CDateTimeUtil().FormatDateTime(MdLoad<int32_t>(element), false).c_str());
      break;
    case MD_STRING: Append(text, "%s = %s; ", name, static_cast<const std::string*>(element)->c_str()); break;
    case MD_ENUM:
      Append(text, "%s = %s; ", name, MdEnumValueToText(field.enum_def, MdLoad<int32_t>(element)).c_str());
      break;
    case MD_CLASS:
      if (CMdClass* nested = NestedClass(manager, owner, field)) {
        Append(text, "%s = { ", name);
        DumpFields(manager, nested, element, text);
        Append(text, "}; ");
      }
      break;
    default: break;
  }
}

void DumpFields(CMetaDataManager* manager, CMdClass* type, const void* record, std::string* text) {
  int count = 0;
  const MdFieldDef* fields = type->GetFields(&count);
  for (int f = 0; f < count; ++f) {
    const MdFieldDef& field = fields[f];
    int32_t n = MdElementCount(field, record);
    // A char array prints once as text, while a single char goes on to DumpElement and prints as a
    // number. Other arrays repeat "name = value" for each element.
    if (field.type == MD_CHAR && n > 1) {
      std::string value(MdTextView(field, record));
      Append(text, "%s = %s; ", field.name, value.c_str());
      continue;
    }
    for (int32_t i = 0; i < n; ++i)
      DumpElement(manager, type, field, MdElementAt(field, const_cast<void*>(record), i), text);
  }
}

}  // namespace

bool DumpRecordText(CMetaDataManager* manager, const char* class_name, const void* record, std::string* text) {
  CMdClass* type = MdFindClassInPackages(manager, class_name);
  if (type == nullptr) return false;
  // Cleared only once the type is known, so a false answer leaves the caller's text as it was.
  text->clear();
  Append(text, "%s = { ", class_name);
  DumpFields(manager, type, record, text);
  Append(text, "}; ");
  return true;
}
