#pragma once
// Where the XML writer's text goes: a document collected in memory, or a
// mapped file written through a staging buffer of 64 KiB.
//
// The writer appends pieces to Text() and calls Flush after each line; in
// file mode Flush hands the staged bytes to the file once enough have piled
// up. A failed file write is remembered and later bytes are dropped, so the
// save can report the failure at Finish.

#include <string>

class CMapFileWriter;

class CXmlOutput {
 public:
  // Collects the whole document in Text().
  CXmlOutput() = default;
  // Streams to `writer`, which must be open and outlive this object.
  explicit CXmlOutput(CMapFileWriter* writer) : writer_(writer) {}
  CXmlOutput(const CXmlOutput&) = delete;
  CXmlOutput& operator=(const CXmlOutput&) = delete;

  // The text written so far (memory mode) or not yet handed on (file mode);
  // the writer appends to it.
  std::string& Text() { return text_; }
  // In file mode writes the staged bytes out once they reach 64 KiB.
  void Flush() {
    if (writer_ != nullptr && text_.size() >= kStage) WriteOut();
  }
  // In file mode writes every staged byte out. False when any write to the
  // file failed; always true in memory mode.
  bool Finish();

 private:
  static constexpr size_t kStage = 64 * 1024;
  void WriteOut();

  CMapFileWriter* writer_ = nullptr;
  std::string text_;
  bool failed_ = false;
};
