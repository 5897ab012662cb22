#pragma once
// One log of the module host: time-stamped lines, tagged lines and dumps of
// records appended to a text file (one fixed file, or one file per day).
// Every operation runs under the log's own re-entrant lock. Writing
// operations answer false when the file cannot be opened (the line is then
// dropped and the next line tries again).

#include <cstdarg>

#include "host/api/log_config.h"

class CLogFactory;

class CLogVexo {
 public:
  // Destroys the log: writes out waiting bytes and closes its file.
  virtual void Release() = 0;
  // Replaces the configuration; answers whether the log's folder exists or
  // was created. An open fixed file stays open; a daily log moves to the new
  // folder at its next day change.
  virtual bool SetConfig(const LogConfig* config) = 0;
  virtual void SetEcho(bool echo) = 0;
  // Appends an empty line ("\r\n").
  virtual bool NewLine() = 0;
  // Writes one line "<class> = { <field> = <value>; ... }; " describing the
  // record, tagged or plain; false when the type is not registered.
  virtual bool DumpObjectTagged(const char* tag, const char* class_name, const void* object) = 0;
  virtual bool DumpObject(const char* class_name, const void* object) = 0;
  // "<time>\t<tag>\t<text>\r\n".
  virtual bool WriteTagged(const char* tag, const char* text) = 0;
  // "<time>\t\t<text>\r\n"; the text "\r\n" alone is written as just "\r\n".
  virtual bool WriteLine(const char* text) = 0;
  // Format, then write; false (nothing written) when the text exceeds 16 MiB.
  virtual bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
  virtual bool PrintfTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4))) = 0;
  virtual bool VPrintfTagged(const char* tag, const char* format, va_list args) = 0;
  virtual bool VPrintf(const char* format, va_list args) = 0;
  virtual CLogFactory* GetLogFactory() = 0;

 protected:
  virtual ~CLogVexo() {}
};
