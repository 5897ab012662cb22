#pragma once
// The password check of a local login against the set's user table.

#include <cstdint>
#include <string>

class CTBUser;

// True when `password` is the password of user `user_id` of `users` (the
// table of set `set`). A password still stored in the older scrambled form
// is replaced by its hash at this login (the table file is rewritten).
bool CheckUserPassword(CTBUser* users, const std::string& set, int32_t user_id, const std::string& password);
