#pragma once
// The XML engine of records: one object per owner that loads one XML
// document into a new record, or saves one record as an XML document into a
// file or a buffer. Owners get an engine from the root's XML module (or from
// __vexo_xml_create), reach it only through these operations and end it with
// Release. Every operation runs under the engine's own lock; different
// engines may run on different threads at the same time.
//
// Who owns what: a loaded record belongs to the engine until DetachResult
// hands it to the caller (who frees it with its type's `destroy`); the engine
// frees a record it still holds at the next load, at FreeResult and at
// Release. Buffers from SaveToBuffer belong to the caller (FreeBuffer). An
// encryption algorithm given to SetEncDec is not owned: it must outlive the
// engine and its clones.

#include <cstdint>

#include "md_model/md_def.h"

class CHalcorModule;
class CMdClass;
class CVexoEncDec;

// The `form` argument of the saves: 1 the attribute form, which the programs
// use; any other value the element form.
constexpr int kVexoXmlAttributeForm = 1;
constexpr int kVexoXmlElementForm = 0;

// The outcome of the last load.
struct VexoXmlResult {
  char version[64];             // the declaration's version value, or empty
  char encoding[64];            // the declaration's encoding value, or empty
  char standalone[32];          // the declaration's standalone value, or empty
  char root_name[64];           // the root element's name (at most 63 bytes)
  void* object;                 // the record made from the document, or null
  CMdClass* class_object;       // the root type, or null when unknown
  const MdClassDef* class_def;  // its descriptor, or null
};

class CVexoXML {
 public:
  // Destroys the engine, freeing a record it still holds.
  virtual void Release() = 0;
  // A new engine for the same root with the same encryption algorithm (not
  // the encoding or stylesheet settings); null when memory runs out.
  virtual CVexoXML* Clone() = 0;
  // Frees a text returned by SaveToBuffer; null does nothing.
  virtual void FreeBuffer(char* buffer) = 0;
  // The next save (only that one) writes a stylesheet line with `href`.
  virtual void SetStyleSheet(const char* href) = 0;
  // The encoding named in the declaration of every save; empty or null
  // means "GB2312". No transcoding takes place. Loads clear it.
  virtual void SetEncoding(const char* name) = 0;
  // With an algorithm, loads decode the text before parsing and saves
  // encode what they wrote; null removes it. Always true.
  virtual bool SetEncDec(CVexoEncDec* algorithm) = 0;

  // Parses the file into a new record. True when the text parsed; the record
  // exists only when the root type is registered, so callers check
  // GetResult()->object. False for a missing or empty file, one over 1 GiB
  // (refused from its size, unread) or a text that does not parse; the
  // result then holds no record. The file is never changed.
  virtual bool LoadFile(const char* path) = 0;
  // As LoadFile on `length` bytes of `text`, which an encryption algorithm
  // decodes in place. False at once for null text or a length of 0.
  virtual bool LoadBuffer(char* text, int length) = 0;

  // The document of `record` (of `type`, looked up by name among the
  // registered packages) as a new NUL-terminated text; its length without
  // the NUL goes to *length when `length` is not null. Null when the type is
  // not registered or memory runs out. Free it with FreeBuffer.
  virtual char* SaveToBuffer(const MdClassDef* type, const void* record, int form, int* length) = 0;
  // SaveFileByName with the type's name.
  virtual bool SaveFile(const char* path, const MdClassDef* type, const void* record, int form) = 0;
  // Writes the document of `record` (of the type named `type_name`) to a
  // temporary file beside `path`, encodes it when an algorithm is set, and
  // renames it over `path`. False when the type is not registered or any
  // step fails; the old file is then as it was.
  virtual bool SaveFileByName(const char* path, const char* type_name, const void* record, int form) = 0;

  // Copies the result to *out and clears the engine's copy: the caller then
  // owns `object`. Always true.
  virtual bool DetachResult(VexoXmlResult* out) = 0;
  // Destroys the result's record and clears the result; false when it holds
  // no record.
  virtual bool FreeResult() = 0;
  // The engine's own result, valid until the next load, detach or free.
  virtual VexoXmlResult* GetResult() = 0;

  // Always 0, empty, true and the root's XML module; nothing calls them.
  virtual int GetReservedValue() = 0;
  virtual const char* GetReservedText(int unused) = 0;
  virtual bool Ping() = 0;
  virtual CHalcorModule* GetXmlModule() = 0;

 protected:
  // Engines end through Release only.
  virtual ~CVexoXML() {}
};
