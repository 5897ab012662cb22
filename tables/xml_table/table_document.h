#pragma once
// The XML engine through which one table (or configuration file) loads and
// saves its root record. The engine comes from the root's XML module and is
// released with the document; without a root or an XML module there is no
// engine, and every load and save fails.
//
// A table's file that exists but cannot be loaded is the user's data in a
// form the program cannot read. A document that met one in Open keeps it
// as it is: Save refuses to write over it until an Open of that path loads.

#include <string>

#include "md_model/md_def.h"

class CHalcorRoot;
class CVexoXML;

class CTableDocument {
 public:
  // `owner` is the class name handed to the XML module.
  CTableDocument(CHalcorRoot* root, const char* owner);
  ~CTableDocument();
  CTableDocument(const CTableDocument&) = delete;
  CTableDocument& operator=(const CTableDocument&) = delete;

  // Loads `path` and, when the file's record is of `type` (the same
  // descriptor) and its root element is named after it, copies that record
  // into `out` (a record of `type`) and frees the engine's copy. False for a
  // missing, unreadable or other file; `out` is then as it was.
  bool Load(const char* path, const MdClassDef* type, void* out);
  // Load of a table's own file: when the file holds bytes but does not
  // load, or its place holds something that is no file (a folder, a FIFO),
  // it is remembered as damaged (IsDamaged) and Save never writes over it;
  // an Open that loads, or finds no file or an empty one, forgets it.
  [[nodiscard]] bool Open(const char* path, const MdClassDef* type, void* out);
  // True when the last Open found its file damaged.
  bool IsDamaged() const { return !damaged_path_.empty(); }
  // Lets Save write over the damaged file again, for one whose bytes were
  // kept elsewhere.
  void ForgetDamaged() { damaged_path_.clear(); }
  // As Load on the `length` bytes of `text` (the engine may change them in
  // place while it reads).
  bool LoadBuffer(char* text, int length, const MdClassDef* type, void* out);
  // Rewrites `path` whole with `record` (of `type`) in `form`; false when it
  // was not written (the old file is then as it was, but for one case: the
  // new file took the old one's place and only the folder's sync after it
  // failed), as for a damaged file.
  [[nodiscard]] bool Save(const char* path, const MdClassDef* type, const void* record, int form);
  // Save of a changed `record` whose file held `before` (both of `type`)
  // until now. False when it was not written; the file then is as it was:
  // should the new file have taken its place all the same, the old one is
  // written back, or the new one removed when there was none (a failure of
  // that too leaves the new file).
  [[nodiscard]] bool SaveChange(const char* path, const MdClassDef* type, const void* record, const void* before,
                                int form);
  // Puts the file at `path` back as it was before a change: `before` (of
  // `type`) written in `form`, or, when there was no file (`existed`
  // false), the file removed. False when that failed.
  bool PutBack(const char* path, const MdClassDef* type, const void* before, bool existed, int form);
  // True when there is a file (or anything) at `path`.
  static bool Exists(const char* path);
  // True when the file at `path` holds exactly the bytes Save would write
  // for `record` (of `type`) in `form`.
  bool Holds(const char* path, const MdClassDef* type, const void* record, int form);
  // The bytes Save would write for `record` (of `type`) in `form`, into
  // `out`; false when they could not be made.
  bool SaveToBytes(const MdClassDef* type, const void* record, int form, std::string* out);

 private:
  // Copies the engine's loaded record into `out` when it is of `type`.
  bool TakeResult(const MdClassDef* type, void* out);

  CVexoXML* engine_ = nullptr;
  std::string damaged_path_;  // the file the last Open could not load
};
