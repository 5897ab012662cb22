#pragma once
// Reads a record of any registered type from a JSON text and writes one as
// JSON text, walking only the type's descriptors through the metadata
// manager.
//
// A load walks the text directly (json_walk.h), or, for a text the walk does
// not take, parses it with the grammar's tables; either way the grammar's
// action codes run in text order as they come, and they build the record
// through a stack of frames, one per open object level (empty again after
// the root closes). A parse that fails drops what its codes built. The built record belongs to the codec until
// FreeResult; a new load replaces the result without freeing it, so free a result before the next load. One thread at a
// time.
//
// What a load makes of the values: unknown field names, values of a kind a
// field cannot take and surplus array elements are passed over; a number
// of the other kind than its field (an integer for a double, a fraction
// for an int) is converted by value; a fixed text keeps at most its width
// minus one bytes and a terminator; a fixed array of records given more
// objects than it holds puts the surplus into its last element; a vector of
// records gets one element per object and none for "[]".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/lr/lr_infos.h"
#include "host/api/metadata_manager.h"

// One scalar of a JSON text, collected for the field being filled.
struct JsonValue {
  enum Kind { kString = 0, kBool = 1, kNumber = 2, kNull = 3 };
  int kind = kNull;
  std::string_view token;  // kString: the quoted token, a view into the parsed text
  bool flag = false;       // kBool
  bool is_double = false;  // kNumber: from a literal with a fraction
  int32_t int_value = 0;
  double double_value = 0;
};

// One open object level of a load.
struct JsonBuildFrame {
  std::string_view name;              // the field name token (quoted); empty for the root
  CMdClass* md_class = nullptr;       // the record type the level's fields belong to, or null
  const MdFieldDef* field = nullptr;  // the field being filled, or null
  char* address = nullptr;            // the field's storage (the record for the root), or null
  int index = 0;                      // current element of an array or vector
  int fields_opened = 0;              // fields opened so far in the current element
  std::vector<JsonValue> values;
};

// A field name lookup of a load, remembered for the next element that has
// a field in the same place.
struct JsonFieldMemo {
  CMdClass* md_class = nullptr;
  std::string quoted_name;
  const MdFieldDef* field = nullptr;
};

// The record of the last load and its type; both null when none.
struct JsonLoadResult {
  void* object = nullptr;
  CMdClass* md_class = nullptr;
};

class CMdJsonCodec : public CLRInfos {
 public:
  // Builds the tables; `manager` (not owned) resolves type names.
  explicit CMdJsonCodec(CMetaDataManager* manager);
  // Builds the tables; the manager comes later through SetMetaDataManager.
  CMdJsonCodec();
  // Frees the tables and frames, not the result.
  ~CMdJsonCodec() override;
  CMdJsonCodec(const CMdJsonCodec&) = delete;
  CMdJsonCodec& operator=(const CMdJsonCodec&) = delete;

  // Sets the manager; answers whether it is not null.
  bool SetMetaDataManager(CMetaDataManager* manager);

  // Compiles the embedded JSON tables; on failure prints "generate engine
  // meta data from buf, failed\n" and answers false.
  bool LoadTables();

  // Reads the whole file and parses it as a record of `type_name` (cut to
  // 63 characters). False for an unreadable or empty file or a text that
  // does not parse (the result is then unchanged).
  bool LoadFile(const char* path, const char* type_name);

  // Keeps `type_name` and answers false: a buffer is not parsed.
  bool LoadBuffer(const char* text, int length, const char* type_name);

  // Parses `length` bytes of `text` as a record of the kept type name. True
  // when the text parsed; the result is then the built record, or null
  // when no registered type has the kept name. False without tables or for
  // a text that does not parse, with nothing built.
  bool Parse(const char* text, int length);

  JsonLoadResult GetResult() const { return result_; }

  // An error number and text for callers that ask after a load. No load
  // sets them: they answer 0 and the empty text.
  int GetErrorCode() const { return error_code_; }
  const char* GetErrorText() const { return error_text_.c_str(); }

  // Frees the result record with its type's destroy and clears the result;
  // false when there is none.
  bool FreeResult();

  // SaveFileByName with the name of `type`.
  bool SaveFile(const char* path, const MdClassDef* type, const void* record, bool header);

  // Writes `record` of the type named `type_name` (first match among the
  // registered packages) to `path` as "{", one line per field, "}", with
  // CR LF line ends, replacing the file safely; with `header` two comment
  // lines naming the package and the type come first. False for an unknown
  // type, a null record or a file that cannot be written (the old file then
  // stays whole).
  bool SaveFileByName(const char* path, const char* type_name, const void* record, bool header);

  // Appends the fields of `record` of `type` to `out`, each line indented
  // by `depth` TABs (at most 127), fields joined by ",\r\n".
  void WriteFields(std::string* out, int depth, CMdClass* type, const void* record);

  // The actions of the grammar's codes, called in text order by
  // ParseJsonText as the parse goes. Views point into the parsed text and
  // are used only until RootClose.
  void RootOpen();
  void RootClose();
  void FieldOpen(std::string_view quoted_name);
  void FieldClose();
  void NextArrayUnit();
  void EmptyArray();
  void AddJString(std::string_view quoted);
  // `literal` is an integer token, read as std::atoi reads it.
  void AddJInt(std::string_view literal);
  void AddJDouble(const char* literal);
  void AddJTrue();
  void AddJFalse();
  void AddJNull();

 private:
  CMdClass* FindType(const char* name) const;
  // After a parse that failed part-way: destroys the record it built (its
  // root still open, or closed into the result) and restores `before`.
  void DropPartialLoad(const JsonLoadResult& before);
  // The element frame `frame` stands for: the address nested fields count from.
  static char* ElementOf(const JsonBuildFrame& frame);
  void WriteElement(std::string* out, int depth, CMdClass* owner, const MdFieldDef& field, const char* element);
  // The innermost open frame, or null.
  JsonBuildFrame* TopFrame() { return open_frames_ > 0 ? &frames_[open_frames_ - 1] : nullptr; }
  // Opens a frame in its initial state (a closed one's value list reused).
  JsonBuildFrame& PushFrame();
  void PopFrame() { --open_frames_; }
  // md_class->FindField of the name in `quoted_name` (its quotes dropped),
  // the field being the `ordinal`th of its element at nesting `depth`.
  const MdFieldDef* FindFieldNamed(size_t depth, int ordinal, CMdClass* md_class, std::string_view quoted_name);

  const LRTableImage* tables_ = nullptr;
  CMetaDataManager* manager_ = nullptr;
  int error_code_ = 0;
  std::string error_text_;
  // The open frames are the first open_frames_; the closed ones after them
  // keep their value lists' room for the next fields.
  std::vector<JsonBuildFrame> frames_;
  size_t open_frames_ = 0;
  // Per nesting depth, per place of a field in its element: the last lookup.
  std::vector<std::vector<JsonFieldMemo>> field_memos_;
  JsonLoadResult result_;
  char type_name_[64] = {};
};
