#pragma once
// The XML engine: settings, the load and save operations with their limits,
// and the result record (contracts in host/api/vexo_xml.h). Text forms are the
// business of CVexoXmlWriter and CVexoXmlReader.

#include <cstdint>
#include <string>

#include "host/api/service_lock.h"
#include "host/api/vexo_xml.h"
#include "host/xml/vexo_xml_reader.h"
#include "host/xml/vexo_xml_shared.h"

class CHalcorRoot;
class CXmlOutput;

class CVexoXMLImpl : public CVexoXML {
 public:
  // A new engine for `root`, binding the state shared by all engines first
  // when that is not done yet; null when memory runs out.
  static CVexoXMLImpl* Create(CHalcorRoot* root);

  CVexoXMLImpl(const CVexoXMLImpl&) = delete;
  CVexoXMLImpl& operator=(const CVexoXMLImpl&) = delete;

  void Release() override;
  CVexoXML* Clone() override;
  void FreeBuffer(char* buffer) override;
  void SetStyleSheet(const char* href) override;
  void SetEncoding(const char* name) override;
  bool SetEncDec(CVexoEncDec* algorithm) override;
  bool LoadFile(const char* path) override;
  bool LoadBuffer(char* text, int length) override;
  char* SaveToBuffer(const MdClassDef* type, const void* record, int form, int* length) override;
  bool SaveFile(const char* path, const MdClassDef* type, const void* record, int form) override;
  bool SaveFileByName(const char* path, const char* type_name, const void* record, int form) override;
  bool DetachResult(VexoXmlResult* out) override;
  bool FreeResult() override;
  VexoXmlResult* GetResult() override;
  int GetReservedValue() override;
  const char* GetReservedText(int unused) override;
  bool Ping() override { return true; }
  CHalcorModule* GetXmlModule() override;

 private:
  explicit CVexoXMLImpl(CHalcorRoot* root);
  ~CVexoXMLImpl() override = default;

  // Frees a record still held and clears the result and the settings that
  // loads reset.
  void StartLoad();
  // Decodes `text` in place when an algorithm is set and parses it into the
  // result; false (no record kept) when it does not parse.
  bool ParseLoaded(char* text, int length);
  // Destroys the result's record, if any, and clears the result.
  bool DropResult();
  // Writes the head and the root element of `record` into `output`.
  void WriteDocument(const VexoXmlShared& shared, CXmlOutput* output, CMdClass* type, const void* record, int form);
  // The type named `name` among the registered packages, or null.
  static CMdClass* FindType(const VexoXmlShared& shared, const char* name);

  CHalcorRoot* root_;
  CServiceLock lock_;
  int32_t reserved_value_ = 0;
  std::string reserved_text_;
  VexoXmlResult result_;
  CVexoEncDec* enc_dec_ = nullptr;  // not owned
  std::string stylesheet_;
  std::string encoding_;
  CVexoXmlReader reader_{nullptr, nullptr};  // kept between loads for its room
};
