#pragma once
// The steps the login, registration and demo dialogs share to bring a user
// into a finance set once the set is open (or just created): the login on
// the current user object, the choice and opening of its bill book, the
// remembered login, the request for the function-navigation page, and the
// switch from one of these dialogs to another.

#include <cstddef>
#include <cstdint>
#include <string>

#include "md/accounting_cfg.h"
#include "md/accounting_db_def.h"

class CDlgBase;
class CZELUser;

namespace ui {
class CUiWindow;
}

// The room each typed text of these dialogs has, in bytes, the same on
// every page that sets or checks it: a login name and a password 30, a set's
// name what the finance-set list keeps of it, the user's own name 14 (it
// also names the set's first person, of whose name the pages keep 14). The
// fields take no more while the user types; what is read is cut the same
// way (texts are cut on a whole character).
inline constexpr size_t kEnterTextRoom = 30;
inline constexpr size_t kSetNameRoom = sizeof(FinaceFile::name) - 1;
inline constexpr size_t kUserNameRoom = 14;
static_assert(kUserNameRoom < sizeof(TB_User::name) && kUserNameRoom < sizeof(TB_AccPerson::name));

// The typed `text` cut to `room` bytes on a whole GBK character.
std::string CutEnterText(const std::string& text, size_t room = kEnterTextRoom);

// How the user proves the login: a typed password, or the stored hash of a
// remembered login.
struct EnterLogin {
  std::string set;
  std::string login;
  std::string password;       // typed, in clear
  std::string password_hash;  // non-empty: log in by this stored hash
};

// The bill book a user enters: the configuration's last open book when the
// book table has it, else the table's first book, else "".
std::string ChooseBillBook(CZELUser* user);

// What LoginAndOpenBook came to.
enum class EnterResult {
  kEntered,       // logged in, bill book open
  kLoginRefused,  // the set is closed again
  kBookRefused,   // logged out, the set is closed again
  kNoSet,         // no system, set object or user object: nothing done
};

// Logs `login` in on the current user object and opens the chosen bill
// book. A refusal shows its result text in a box owned by `owner` and undoes
// what was done (a refused login closes the set; a book that does not open
// logs out and closes the set).
EnterResult LoginAndOpenBook(ui::CUiWindow* owner, const EnterLogin& login);

// Remembers the login of the user now logged in (under its login name,
// which salts the stored hash) with the flag `auto_password`; the typed
// password is hashed, a remembered hash is kept as it is.
void RememberLogin(const EnterLogin& login, bool auto_password);

// Asks the navigation for the function-navigation page (code -87).
void RequestFunctionNav();

// Hides `dialog`, runs dialog `dlg_id` (made through the factory) modally,
// requests the function-navigation page when that ended with OK, then ends
// `dialog` with Cancel.
void SwitchToDialog(CDlgBase* dialog, int dlg_id);
