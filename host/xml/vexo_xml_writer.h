#pragma once
// The XML writer of records: walks one record through its descriptors and
// writes it, with everything nested in it, as XML text in the attribute form
// (single values as attributes, records, vectors and arrays as child
// elements) or in the element form (every value a child element). Lines end
// in CR LF and nesting is shown by tabs. Texts are written as the GBK bytes
// they hold, with the five special characters escaped.

#include "host/xml/xml_output.h"
#include "md_model/md_def.h"

class CLogVexo;
class CMdClass;
class CMetaDataManager;

class CVexoXmlWriter {
 public:
  // Writes to `output`; finds nested record types in `manager` and reports
  // the ones it cannot find to `error_log` (either may be null). None is
  // owned; all must outlive the writer.
  CVexoXmlWriter(CMetaDataManager* manager, CLogVexo* error_log, CXmlOutput* output);
  CVexoXmlWriter(const CVexoXmlWriter&) = delete;
  CVexoXmlWriter& operator=(const CVexoXmlWriter&) = delete;

  // The declaration with `encoding` ("GB2312" when null or empty), and a
  // stylesheet line when `stylesheet` is not empty, its reference written
  // with the five XML special characters escaped (XmlAppendEscaped).
  void WriteHead(const char* encoding, const char* stylesheet);
  // The root element of `record` of `type`: the attribute form when `form`
  // is 1, else the element form.
  void WriteRoot(CMdClass* type, const void* record, int form);
  // One record as an element in the attribute form at nesting `depth`, named
  // after `field`, or after the type when `field` is null.
  void WriteAttributeForm(int depth, const MdFieldDef* field, CMdClass* type, const void* record);
  // The fields of one record as child elements in the element form at
  // nesting `depth` (the caller writes the enclosing tags).
  void WriteElementForm(int depth, CMdClass* type, const void* record);

 private:
  // Writes the scalar or string element `element` as the value text of its type.
  void AppendValue(const MdFieldDef& field, const void* element);
  // "<tabs><name>value</name>\r\n" for one non-record element.
  void WriteValueElement(int depth, const MdFieldDef& field, const void* element);
  // The deferred child elements of one field in the attribute form.
  void WriteAttributeChildren(int depth, const MdFieldDef& field, CMdClass* type, const void* record);
  // The type of a nested record field of `outer`, or null after logging why
  // (in the words of the attribute or the element form).
  CMdClass* FindNestedClass(const MdFieldDef& field, CMdClass* outer, bool attribute_form);
  void AppendTabs(int depth);
  void AppendName(const char* name);

  CMetaDataManager* manager_;
  CLogVexo* error_log_;
  CXmlOutput* output_;
  std::string& out_;
};
