#pragma once
// The change journal of a finance set: an append-only text file (".act")
// with one line per table change, the Base64 text of the attribute-form XML
// of a DatActionIns whose operand is the changed record's own XML text, each
// line ended by CR LF. A writer that was not closed leaves a run of zero
// bytes after the last line; readers end the text there. Zeros with more
// text after them (a hole a disk error left) are skipped to the text that
// follows. Not thread-safe: callers serialise each journal object.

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
  // broken line never swallows the next one; a link in the file's place is
  // removed first, and the open refuses one put there since (a journal is
  // never written through a link). When the
  // write fails part-way the file is cut back to its last whole line.
  bool Append(int ins_code, const MdClassDef* type, const void* record) override;
  // Does nothing; always false.
  bool Reserved(intptr_t unused) override;
  // Whether Replay names what it skips in the host's error log (it does
  // unless told otherwise): a journal only looked at, not replayed, names
  // nothing.
  void LogSkips(bool log) { log_skips_ = log; }
  // The journal's file, as given.
  const std::string& GetPath() const { return path_; }
  // Calls `callback` for every line that holds a change, in file order, up
  // to the zeros that end the file. Lines that do not hold one (among them
  // every line whose decoded text does not end as the writer ends it, with
  // the record's end and CR LF: a line cut short anywhere) are skipped and
  // counted (SkippedLines); each hole of zeros is skipped and
  // counted once (SkippedHoles); LostChanges counts the changes they held.
  // The host's error log gets the first 100 of them, each with its line
  // number or hole offset, then one count of the rest. False when the file
  // is missing, empty or cannot be mapped, or a read of it fails (the lines
  // before that were replayed).
  bool Replay(ActionReplayCallback callback, void* context) override;
  // Cuts the zeros off the end of the file (those after its last non-zero
  // byte), so it keeps every line Replay reads. False when the file cannot
  // be opened for writing, is empty or is a link (nothing is cut through
  // one: the open refuses a link put in the file's place after the check).
  bool TrimFile() override;

  // The number of lines the last Replay skipped.
  int SkippedLines() const { return skipped_lines_; }
  // The number of holes of zeros the last Replay skipped.
  int SkippedHoles() const { return skipped_holes_; }
  // The number of changes the last Replay could not read, at least: each
  // skipped line is one, but a hole and the parts of a line on either side
  // of it (the start of the line it cut short, the rest after it) are one
  // together. A hole may have swallowed whole lines besides, which no
  // reading can count.
  int LostChanges() const { return lost_changes_; }

 private:
  bool OpenWriter();
  bool WriteLine(int ins_code, const MdClassDef* type, const void* record);
  // Reads one line: its fixed form through `fixed`, any other through the
  // XML engine.
  bool ReplayLine(const char* text, size_t length, CVexoXML* operands, class CJournalFixedLineReader* fixed,
                  ActionReplayCallback callback, void* context);
  void SkipLine(int number, const char* why);
  void SkipHole(uint64_t offset, uint64_t length);
  // Writes one line to the host's error log, when there is one.
  void ErrorLog(const char* format, ...) __attribute__((format(printf, 2, 3)));

  std::string path_;
  std::unique_ptr<CMapFileWriter> writer_;
  CVexoXML* document_ = nullptr;
  CHalcorRoot* root_ = nullptr;
  int skipped_lines_ = 0;
  int skipped_holes_ = 0;
  int lost_changes_ = 0;
  int logged_skips_ = 0;
  bool log_skips_ = true;
  std::vector<uint8_t> line_bytes_;  // the decoded line Replay is at
};
