#pragma once
// One line in the error log of the user object's host: what went wrong
// that the person may need to look up later (a damaged file, a journal set
// aside, a rule that recorded nothing).

class CHalcorRoot;

// printf-style; nothing is written when `root` has no logs.
void LogUserError(CHalcorRoot* root, const char* format, ...) __attribute__((format(printf, 2, 3)));
