#pragma once
// The change journal of a finance set: an append-only text file (".act")
// with one line per table change, the Base64 text of the attribute-form XML
// of a DatActionIns whose operand is the changed record's own XML text, each
// line ended by CR LF. A writer that was not closed leaves a run of zero
// bytes after the last line; readers stop at the first zero byte. Not
// thread-safe: callers serialise each journal object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "metadata/codecs/vexo_action_segment_interface.h"

class CHalcorRoot;
class CMapFileWriter;
class CVexoXML;

class CVexoActionSegment final : public CVexoActionSegmentInterface {
 public:
  // A journal on `path` that opens nothing yet; its XML document comes from
  // the root's XML module (without one, every operation answers false).
  CVexoActionSegment(CHalcorRoot* root, const char* path);
  // Closes the writer, if any, cutting the file to its lines.
  ~CVexoActionSegment();
  CVexoActionSegment(const CVexoActionSegment&) = delete;
  CVexoActionSegment& operator=(const CVexoActionSegment&) = delete;

  // Appends one line for a change (0 added, 1 modified, 2 deleted) of
  // `record` of `type`; true when the whole line, CR LF included, was
  // written. The first append opens the file (continuing after its last
  // non-zero byte); a file that ends inside a line gets CR LF first, so a
  // broken line never swallows the next one.
  bool Append(int ins_code, const MdClassDef* type, const void* record) override;
  // Does nothing; always false.
  bool Reserved(intptr_t unused) override;
  // Calls `callback` for every line that holds a change, in file order, up
  // to the first zero byte. Lines that do not hold one are skipped, counted
  // (SkippedLines) and logged to the host's error log with their number.
  // False when the file is missing, empty or cannot be mapped.
  bool Replay(ActionReplayCallback callback, void* context) override;
  // Cuts the file at its first zero byte, if any. False when the file cannot
  // be opened for writing or is empty.
  bool TrimFile() override;

  // The number of lines the last Replay skipped.
  int SkippedLines() const { return skipped_lines_; }

 private:
  bool OpenWriter();
  bool WriteLine(int ins_code, const MdClassDef* type, const void* record);
  bool ReplayLine(const char* text, size_t length, CVexoXML* operands, ActionReplayCallback callback, void* context);
  void SkipLine(int number, const char* why);

  std::string path_;
  std::unique_ptr<CMapFileWriter> writer_;
  CVexoXML* document_ = nullptr;
  CHalcorRoot* root_ = nullptr;
  int skipped_lines_ = 0;
  std::vector<uint8_t> line_bytes_;  // the decoded line Replay is at
};
