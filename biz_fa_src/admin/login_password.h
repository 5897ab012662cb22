#pragma once
// The stored form of local login passwords ("user.xml" and the remembered
// logins of the system configuration): a salted, slow one-way hash
// (Argon2id), salted with the set's name and the login name, written as "$"
// and 14 Base64 characters so that it fits the 15 characters of the stored
// field. A stored value that does not begin with "$" is the older
// scrambled form (Base64, which never holds "$"), accepted until the login
// that replaces it.

#include <string>

// The 15 characters of the stored hash of `password` for login `login` of
// set `set`; "" when the hash could not be made (out of memory).
std::string HashLoginPassword(const std::string& set, const std::string& login, const std::string& password);

// True when `stored` is in the hash form.
bool IsLoginPasswordHash(const char* stored);

enum class LoginPasswordMatch {
  kNo,       // the typed password is not the stored one
  kYes,      // it matches the stored hash
  kOldForm,  // it matches the older scrambled form: store the hash now
};

// Compares the typed `password` with the stored text of login `login` of
// set `set`.
LoginPasswordMatch CheckLoginPassword(const char* stored, const std::string& set, const std::string& login,
                                      const std::string& password);

// True when `hash` (a remembered login's stored form) is the stored hash
// `stored`: both must be in the hash form. An older scrambled form never
// matches, so its user types the password once more.
bool CheckLoginPasswordHash(const char* stored, const char* hash);
