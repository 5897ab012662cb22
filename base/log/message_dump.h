#pragma once
// Developer's message boxes whose text can also be dumped to a file under
// "./trace" and opened for reading, and the developer's console helpers.
// Standard output already goes where the program was started from, its
// forms are built in code and its pictures are files of the program folder:
// the console calls have nothing to open or close, and no resource is
// embedded to load.
//
// Files open through the shell-open hook (platform/shell_open.h) and boxes
// go through the message-box hook (platform/message_box.h).

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

class CFilePath;

// A message box (OK) showing the number; answers the button.
int ShowNumber(int64_t number);
// With `dump`, writes the text to "./trace/msg_box.txt" and opens it; then a
// message box (OK) with the text. Answers the button.
int ShowMessage(const char* text, bool dump);
int ShowMessage(const CFilePath& path, bool dump);
// ShowMessage for each text in order.
void ShowMessages(const std::vector<std::string>& texts, bool dump);

// Writes the text to "./trace/msg_box.txt", or with `numbered` to
// "./trace/msg_box_<n>.txt" where n is this form's call count (each of the
// four forms counts its own calls, numbered or not), and opens the file.
// The container forms write every element followed by "\r\n". Answers true
// when the file was written and opened.
bool DumpToNotepad(const char* text, bool numbered);
bool DumpToNotepad(const std::string& text, bool numbered);
bool DumpToNotepad(const std::vector<std::string>& texts, bool numbered);
bool DumpToNotepad(const std::set<std::string>& texts, bool numbered);

// No console to attach here: these do nothing; CloseDebugConsole answers true.
void OpenDebugConsole();
bool CloseDebugConsole();
// Reopens standard output on `path` for writing text; null on failure.
FILE* RedirectStdout(const char* path);
// The program holds no embedded resources: always null, *size untouched.
const void* LoadResourceData(int id, const char* type, uint32_t* size);
