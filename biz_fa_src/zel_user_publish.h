#pragma once
// What the user object writes into the GUI data pool about the login, the
// open bill book (the item (LogContext, "LogContext")) and its lists, each
// change in a batch of its own. Without a pool (CZELUser::SetDataPool) nothing is
// written.

#include <vector>

#include "md/accounting_db_def.h"

// Logged in as `user_name` (at most 31 bytes kept).
void PublishLogin(const char* user_name);
// Logged out.
void PublishLogout();
// Bill book `book_name` (at most 63 bytes kept) is open.
void PublishBillBookOpen(const char* book_name);
// No bill book is open.
void PublishBillBookClosed();
// The user's templates, as they are stored: (VEC_BRTemplate, "VEC_BRTemplate").
void PublishTemplates(const std::vector<TB_BRTemplate>& templates);
