#pragma once
// The update program's run from its command line to its exit code.

namespace kerno {

// Carries out the update script that `command_line` (the text after the
// program name, null when there is none) names by its last token holding
// ".xml", logging every step to "Kerno.log" in the current folder. Answers
// -1 when no script is named, 1 when the XML engine or the log cannot be
// made (out of memory), 0 otherwise (a named script that is not there is
// logged as not found, and nothing else is done); the script is deleted only when
// every file of it was written and checked, and kept for the next try in
// every other case. A script whose work folder is not the folder of this
// program, or whose client to start or end is no program of it, is
// refused: nothing is written, waited for, started or ended.
int KernoMain(const char* command_line);

}  // namespace kerno
