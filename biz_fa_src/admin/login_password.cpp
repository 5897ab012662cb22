#include "biz_fa_src/admin/login_password.h"

#include <sodium.h>

#include <cstring>

#include "base/codecs/base64.h"
#include "biz_fa_src/net_user/net_scramble.h"

namespace {

// 10 bytes of the hash make exactly 14 Base64 characters without padding.
constexpr size_t kKeptBytes = 10;
constexpr size_t kHashChars = 14;

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The salt: a 16-byte generic hash of the set and login, told apart by a
// zero byte, so that the same password gives another hash in another set
// or for another user.
void MakeSalt(const std::string& set, const std::string& login, unsigned char salt[crypto_pwhash_SALTBYTES]) {
  std::string material = "zel-login";
  material += '\0';
  material += set;
  material += '\0';
  material += login;
  crypto_generichash(salt, crypto_pwhash_SALTBYTES, reinterpret_cast<const unsigned char*>(material.data()),
                     material.size(), nullptr, 0);
}

// Compares two texts in time that does not depend on where they differ.
bool SameText(const std::string& a, const char* b) {
  const size_t length = std::strlen(b);
  if (a.size() != length) return false;
  return sodium_memcmp(a.data(), b, length) == 0;
}

}  // namespace

std::string HashLoginPassword(const std::string& set, const std::string& login, const std::string& password) {
  if (!SodiumReady()) return "";
  unsigned char salt[crypto_pwhash_SALTBYTES];
  MakeSalt(set, login, salt);
  unsigned char hash[16];
  if (crypto_pwhash(hash, sizeof(hash), password.data(), password.size(), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return "";
  }
  std::string text = CBase64().Base64EncodeToString(hash, kKeptBytes);
  sodium_memzero(hash, sizeof(hash));
  return "$" + text.substr(0, kHashChars);
}

bool IsLoginPasswordHash(const char* stored) { return stored != nullptr && stored[0] == '$'; }

LoginPasswordMatch CheckLoginPassword(const char* stored, const std::string& set, const std::string& login,
                                      const std::string& password) {
  if (stored == nullptr) return LoginPasswordMatch::kNo;
  if (IsLoginPasswordHash(stored)) {
    const std::string hash = HashLoginPassword(set, login, password);
    return !hash.empty() && SameText(hash, stored) ? LoginPasswordMatch::kYes : LoginPasswordMatch::kNo;
  }
  // The older form kept at most 15 characters of the scrambled text, so a
  // password of 10 bytes or more is compared over those 15.
  std::string scrambled;
  if (!ScramblePassword(password, &scrambled)) return LoginPasswordMatch::kNo;
  if (scrambled.size() > 15) scrambled.resize(15);
  return SameText(scrambled, stored) ? LoginPasswordMatch::kOldForm : LoginPasswordMatch::kNo;
}

bool CheckLoginPasswordHash(const char* stored, const char* hash) {
  if (!IsLoginPasswordHash(stored) || !IsLoginPasswordHash(hash)) return false;
  return SameText(stored, hash);
}
