#pragma once
// Loader of one grammar's parse tables: reads an `lr_infos` XML document
// (produced offline by the LR(1) table generator, tools/lr_gen) and compiles
// it into one LRTableImage for CLRParser.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/lr/lr_table_image.h"

class CLRInfos {
 public:
  CLRInfos();
  // Frees everything, the image included.
  virtual ~CLRInfos();
  CLRInfos(const CLRInfos&) = delete;
  CLRInfos& operator=(const CLRInfos&) = delete;

  // Compiles the document `text` (`length` bytes, no NUL needed) and answers
  // its image, owned by this loader until the next load, Clear or
  // destruction; parsers hold it by pointer and must not outlive it. Null
  // when the text is not well-formed XML or cannot be compiled into working
  // tables (a missing section, an undeclared symbol or code, no end mark,
  // ids not dense from 0, more than 32767 symbols or codes, a state outside
  // the declared range, an action whose type is not SHIFT, REDUCE or ACCEPT,
  // more states declared than the actions can reach); the loader is then
  // empty.
  const LRTableImage* LoadFromBuffer(const char* text, int length);

  // Takes the compiled tables from `size` bytes that TableImageBytes made
  // (the generator builds them into the program beside the document) and
  // answers their image, owned as LoadFromBuffer's is. Null, the loader
  // then empty, when the bytes are not such tables.
  const LRTableImage* LoadFromImage(const void* bytes, size_t size);

  // Empties the image and all records.
  void Clear();

 private:
  struct SymbolRecord {
    int32_t input_id;
    int32_t flags;
    std::string name, enum_def, first_set, follow_set;
  };
  struct RightRecord {
    int32_t index;
    int32_t symbol;
    int32_t bind_code_index;
  };
  struct ProductionRecord {
    int32_t index;
    int32_t right_length;
    int32_t left_symbol;
    std::string expression;
    int32_t reduct_code_index;
    std::vector<RightRecord> rights;
  };
  struct CodeRecord {
    int32_t index;
    std::string text;
  };
  struct TransRecord {
    int32_t state_from;
    int32_t state_to;
    int32_t input;
    int32_t type;
    int32_t production;
  };

  // Read from the elements of either reader of the document (the plain
  // reader's or the full XML parser's), which give the same tree.
  template <class Element>
  bool ReadTables(const Element* root);
  template <class Element>
  bool ReadAlphabet(const Element* alphabet);
  template <class Element>
  bool ReadProductions(const Element* productions);
  template <class Element>
  void ReadCodes(const Element* codes);
  template <class Element>
  bool ReadTrans(const Element* trans_area);
  // True when every link of the records lands inside its table.
  bool CheckRecords() const;
  bool BuildImage();
  // Lays out one range per state over the sorted actions `trans`.
  void FillStateRanges(LRStateRange* states, size_t state_count, const LRTransEntry* trans) const;
  // Fills the dense action table of `dense_count` entries (states times symbols).
  void FillDenseActions(int32_t* dense, size_t dense_count) const;
  void ClearRecords();
  // The input_id of the symbol named exactly `name`, or -1.
  int32_t FindSymbol(const char* name) const;

  std::unique_ptr<char[]> image_;
  std::vector<SymbolRecord> symbols_;
  std::vector<ProductionRecord> productions_;
  std::vector<CodeRecord> codes_;
  std::vector<TransRecord> trans_;
  std::unordered_map<std::string, int32_t> symbol_ids_;
  int32_t min_state_id_ = 0;
  int32_t max_state_id_ = 0;
};
