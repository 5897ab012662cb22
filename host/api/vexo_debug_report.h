#pragma once
// The host's debug report: each report is a DebugRptItem record (time, client
// id, content) written as XML in attribute form, Base64-encoded and appended
// as one line ("\r\n") to the report file. The record type is found by name
// (package "debug_rpt") among the packages registered with the metadata
// manager; while it is not registered a report line is empty.
//
// States: off (no file) -> SwitchOn(path) -> on (reports are appended to the
// file) -> SwitchOff -> off. Reports made while off store nothing and answer
// false.

class CHalcorRoot;

class CVexoDebugReport {
 public:
  // Closes the report file and destroys the service.
  virtual void Release() = 0;
  // Opens (or continues) the report file at `path`; false when it cannot be
  // opened, leaving the report off.
  virtual bool SwitchOn(const char* path) = 0;
  // Closes the report file.
  virtual void SwitchOff() = 0;
  // Keeps a note text; it has no effect on the reports.
  virtual void SetNote(const char* text) = 0;
  virtual void ClearNote() = 0;
  // One report whose content is the Base64 text of the `length` bytes at
  // `data`. False when the report is off or the line cannot be appended.
  virtual bool Report(const char* client_id, const void* data, int length) = 0;
  // One report whose content is the printf-style formatted text (at most
  // 16 MiB). False when the report is off, the text does not fit or the line
  // cannot be appended.
  virtual bool ReportFormat(const char* client_id, const char* format, ...) __attribute__((format(printf, 3, 4))) = 0;
  virtual CHalcorRoot* GetRoot() = 0;

 protected:
  virtual ~CVexoDebugReport() {}
};
