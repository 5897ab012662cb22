#pragma once
// Reads and writes records of registered types in the package text form:
// an optional header ("length = N;" padded to 32 bytes, "package = P;",
// "cmd = C;", "client_id = I;", "server_id = S;"), then record blocks whose
// fields each give a name and quoted values, nested records as nested
// blocks, arrays and vectors as brace lists.
//
// A parse checks the whole text against the grammar first; only an accepted
// text runs the grammar's action codes, in shift order, and they build the
// records through a stack of frames (empty again after every accepted
// parse). The records read belong to the codec while it owns them (the
// default): the next parse and the destructor destroy them. After
// SetOwnsObjects(0) they are only forgotten, and the caller destroys them
// with each type's destroy. One thread at a time; the parse tables are
// shared by every codec of the process.
//
// What a read makes of the values: unknown types and fields are skipped
// with all they hold; a fixed text keeps at most its width minus one bytes
// and a terminator; surplus values of a fixed array are dropped, missing
// ones leave their elements as they were; a fixed array of records given
// more blocks than it holds puts the surplus into its last element.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/api/metadata_manager.h"

struct LRTableImage;

// A root record read, with its type.
struct PackageTextObject {
  CMdClass* md_class = nullptr;
  void* record = nullptr;
};

// One record or field being filled while the action codes run.
struct PackageTextFrame {
  CMdClass* frame_class = nullptr;              // type of the record being filled, or null
  const MdFieldDef* frame_field = nullptr;      // the field the frame stands for; null for a root record
  char* frame_address = nullptr;                // the root record, or the field's storage, or null
  int frame_index = 0;                          // current element of a record array or vector
  std::vector<std::string_view> frame_strings;  // quoted string tokens of the field, views into the text
};

class CPackageTextCodec {
 public:
  // An empty codec over `manager` (not owned); builds the shared parse tables
  // when no earlier codec has.
  explicit CPackageTextCodec(CMetaDataManager* manager);
  // An empty codec over the manager of `other`; copies no records.
  explicit CPackageTextCodec(const CPackageTextCodec& other);
  // Destroys the records read when the codec owns them.
  ~CPackageTextCodec();
  CPackageTextCodec& operator=(const CPackageTextCodec&) = delete;

  // Compiles the shared tables if no codec has yet; on failure prints
  // "generate engine meta data from buf, failed\n" and answers false.
  static bool BuildTables();

  // Reads `length` bytes of `text`. False without tables, for a null text, a
  // length below 1 (nothing then changes) or a text the grammar refuses
  // ("parse error\n" is printed and nothing is built). True otherwise,
  // whatever types or fields were skipped.
  bool Parse(const char* text, int length);

  // Empties the frames and the records read (destroying them when
  // `destroy_objects`) and clears the header values. Always true.
  bool Reset(bool destroy_objects);

  // The records read, in text order, and their number; valid until the next
  // Parse or Reset.
  PackageTextObject* GetObjects(int* count);
  // Replaces the content of `out` with the records read; answers their number.
  int CopyObjects(std::vector<PackageTextObject>* out) const;
  void SetOwnsObjects(int owns) { owns_objects_ = owns; }

  const char* GetPackage() const { return package_; }
  const char* GetCmd() const { return cmd_; }
  int GetLength() const { return length_; }
  int GetClientID() const { return client_id_; }
  int GetServerID() const { return server_id_; }
  CMetaDataManager* GetManager() const { return manager_; }

  // Writes `record` of `type` into `out` as the full message: the 32-byte
  // length line (its number counts every byte, the final NUL included), the
  // package and command lines, "client_id" and "server_id" lines for ids
  // above 0, the record, a NUL. `form` 1 indents with TABs. False, with `out`
  // empty, when no registered package knows the type.
  bool Dump(const MdClassDef* type, const void* record, const char* cmd, int server_id, int client_id,
            std::vector<char>* out, int form);
  // Writes the package line and `record` into `out`; false as Dump.
  bool DumpObject(const MdClassDef* type, const void* record, std::vector<char>* out, int form);
  // Writes the package line and `count` records into `out`, the i-th at
  // `first` plus i times `stride` bytes; false as Dump.
  bool DumpArray(const MdClassDef* type, const void* first, int count, int stride, std::vector<char>* out, int form);
  // Appends the block of `record` of `md_class` at nesting `depth` to `out`.
  void WriteObject(int depth, const void* record, CMdClass* md_class, std::vector<char>* out, int form);

 private:
  // Runs the action code `code` bound to the token text `token`.
  void RunCode(int code, std::string_view token);
  void SetPackageOrCmd(char (&target)[256], std::string_view token);
  void BeginRootObject(std::string_view type_name);
  void EndRootObject();
  void GoInField(std::string_view field_name);
  void AddDString(std::string_view quoted);
  void GoOutField();
  void NextObjectElement();
  CMdClass* FindRootClass(const std::string& type_name) const;

  // Clears `out`, finds the type's package and class and appends the package
  // line; null when no package knows the type.
  CMdClass* BeginDump(const MdClassDef* type, std::vector<char>* out) const;
  void WriteField(int depth, const char* record, CMdClass* md_class, const MdFieldDef& field, std::vector<char>* out,
                  int form);
  void WriteRecordField(int depth, const char* record, CMdClass* md_class, const MdFieldDef& field,
                        std::vector<char>* out, int form);

  CMetaDataManager* manager_;
  char package_[256] = {};
  char cmd_[256] = {};
  int32_t length_ = 0;
  int32_t client_id_ = 0;
  int32_t server_id_ = 0;
  std::vector<PackageTextObject> roots_;
  std::vector<PackageTextFrame> frames_;
  int owns_objects_ = 1;
};

// Compiles the package text grammar into the parse tables that every codec
// of the process shares. The client's start-up calls it once, so no codec
// has to; a later call, and every codec made after, keeps the tables built
// (a codec made before it builds them itself). Answers the shared tables,
// or null when the build failed (printed as BuildTables prints it; the
// next call or codec tries again).
const LRTableImage* AssemblePackageTextGrammar();
