// The plain Qt Widgets program client_start_bench compares the client's
// start with: it opens a bill file, takes its newest 1,000 bills (newest
// first), formats their cells as the client's bill list shows them (time,
// account, person, project, category, income, expense, comment) and shows
// them in a QTableView over a bare model, without row numbers, as the
// client's list.
//   plain_table_start [--size WxH] <bill file> <names file> [<password file>]
//       in a window of W x H pixels (800 x 600 without --size); with a
//       password file, first checks the typed password ("pw", as
//       the client's login is given) against the hash the file holds, made
//       by the same Argon2id call and limits as the client's login
//       password, and opens the bill file only when it matches;
//   plain_table_start hash <password file>
//       writes that file: a random salt and the hash of "pw", in hex.
// The names file holds a line "<kind> <id> <name>" (UTF-8) for each
// account (a), person (p), project (j) and category (c) the bills use.
// Moments go to standard output as "<what> <ns>", nanoseconds of
// CLOCK_MONOTONIC: "app_ready" once the application is made, "table" once
// the view's first paint with its rows has ended.

#include <fcntl.h>
#include <iconv.h>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bench/start_moments.h"
#include "md/accounting_db_def.h"

namespace {

constexpr size_t kShown = 1000;
constexpr char kTypedPassword[] = "pw";
using Row = std::array<QString, 8>;

void Moment(const char* what) { zel_bench::ReportMoment(what); }
[[noreturn]] void Fail(const char* what) { zel_bench::EndRun("plain_table_start", what); }

class RowsModel : public QAbstractTableModel {
 public:
  explicit RowsModel(std::vector<Row> rows) : rows_(std::move(rows)) {}
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 8; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return QVariant();
    return rows_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
  }

 private:
  std::vector<Row> rows_;
};

// GBK comments as the file holds them.
class Gbk {
 public:
  Gbk() : cd_(iconv_open("UTF-8", "GBK")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) Fail("iconv");
  }
  ~Gbk() { iconv_close(cd_); }
  QString operator()(const char* text, size_t cap) {
    char in[128];
    const size_t length = strnlen(text, cap);
    std::copy(text, text + length, in);
    char out[384];
    char* from = in;
    char* to = out;
    size_t left = length, room = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    iconv(cd_, &from, &left, &to, &room);
    return QString::fromUtf8(out, to - out);
  }

 private:
  iconv_t cd_;
};

QString Amount(double value) { return QString::number(value, 'f', 2); }

QString MinuteText(int32_t value) {
  const time_t seconds = value;
  std::tm f{};
  gmtime_r(&seconds, &f);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
                f.tm_min);
  return QString::fromLatin1(text);
}

// Names by kind and id.
QHash<QString, QString> ReadNames(const char* path) {
  QHash<QString, QString> names;
  std::ifstream in(path);
  std::string kind, id, name;
  while (in >> kind >> id && std::getline(in >> std::ws, name))
    names.insert(QString::fromStdString(kind + id), QString::fromStdString(name));
  return names;
}

// The newest bills of the file, newest first, formatted.
std::vector<Row> NewestRows(const char* path, const QHash<QString, QString>& names) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("bill file");
  struct stat info {};
  fstat(fd, &info);
  const size_t count = static_cast<size_t>(info.st_size) / sizeof(TB_BillRecord);
  std::vector<const TB_BillRecord*> picked;
  void* mapped = nullptr;
  if (count > 0) {
    mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) Fail("map");
    const auto* bills = static_cast<const TB_BillRecord*>(mapped);
    picked.reserve(count);
    for (size_t i = 0; i < count; ++i) picked.push_back(&bills[i]);
  }
  const size_t shown = std::min(kShown, picked.size());
  std::partial_sort(picked.begin(), picked.begin() + static_cast<std::ptrdiff_t>(shown), picked.end(),
                    [](const TB_BillRecord* a, const TB_BillRecord* b) { return a->t_time > b->t_time; });
  picked.resize(shown);
  auto name = [&names](const char* kind, int32_t id) { return names.value(QLatin1String(kind) + QString::number(id)); };
  Gbk gbk;
  std::vector<Row> rows;
  rows.reserve(shown);
  for (const TB_BillRecord* bill : picked) {
    const bool income = bill->money > 0;
    rows.push_back({MinuteText(bill->t_time), name("a", bill->accounting_account), name("p", bill->person),
                    name("j", bill->project), name("c", bill->bill_type), income ? Amount(bill->money) : QString(),
                    income ? QString() : Amount(-bill->money), gbk(bill->comment, sizeof bill->comment)});
  }
  if (mapped != nullptr) munmap(mapped, static_cast<size_t>(info.st_size));
  close(fd);
  return rows;
}

// The hash of `password` with `salt`: the call, output length and limits
// of the client's login password hash.
bool HashPassword(const char* password, const unsigned char (&salt)[crypto_pwhash_SALTBYTES],
                  unsigned char (&hash)[16]) {
  return crypto_pwhash(hash, sizeof hash, password, std::strlen(password), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                       crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

int WritePasswordFile(const char* path) {
  if (sodium_init() < 0) Fail("sodium");
  unsigned char salt[crypto_pwhash_SALTBYTES];
  randombytes_buf(salt, sizeof salt);
  unsigned char hash[16];
  if (!HashPassword(kTypedPassword, salt, hash)) Fail("hash");
  char salt_hex[2 * sizeof salt + 1];
  char hash_hex[2 * sizeof hash + 1];
  sodium_bin2hex(salt_hex, sizeof salt_hex, salt, sizeof salt);
  sodium_bin2hex(hash_hex, sizeof hash_hex, hash, sizeof hash);
  std::ofstream out(path);
  out << salt_hex << ' ' << hash_hex << '\n';
  return out.good() ? 0 : 2;
}

// Reads the salt and hash of the password file and checks the typed
// password against them; a mismatch ends the run.
void CheckPassword(const char* path) {
  if (sodium_init() < 0) Fail("sodium");
  std::ifstream in(path);
  std::string salt_hex, hash_hex;
  unsigned char salt[crypto_pwhash_SALTBYTES];
  unsigned char stored[16];
  size_t salt_size = 0, stored_size = 0;
  if (!(in >> salt_hex >> hash_hex) ||
      sodium_hex2bin(salt, sizeof salt, salt_hex.c_str(), salt_hex.size(), nullptr, &salt_size, nullptr) != 0 ||
      sodium_hex2bin(stored, sizeof stored, hash_hex.c_str(), hash_hex.size(), nullptr, &stored_size, nullptr) != 0 ||
      salt_size != sizeof salt || stored_size != sizeof stored) {
    Fail("password file");
  }
  unsigned char hash[16];
  if (!HashPassword(kTypedPassword, salt, hash) || sodium_memcmp(hash, stored, sizeof hash) != 0) Fail("password");
}

// Takes the "table" moment once the view's first paint has ended.
class PaintWatch : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, [] {
        Moment("table");
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "hash") == 0) return WritePasswordFile(argv[2]);
  // The window's size: 800 x 600 unless --size WxH comes first.
  int width = 800, height = 600;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--size") == 0) {
    if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) Fail("size");
    first = 3;
  }
  const int rest = argc - first;
  if (rest != 2 && rest != 3) {
    std::fprintf(stderr,
                 "usage: plain_table_start [--size WxH] <bill file> <names file> [<password file>] | hash <password "
                 "file>\n");
    return 2;
  }
  QApplication app(argc, argv);
  Moment("app_ready");
  if (rest == 3) CheckPassword(argv[first + 2]);
  RowsModel model(NewestRows(argv[first], ReadNames(argv[first + 1])));
  QTableView view;
  view.setModel(&model);
  view.verticalHeader()->hide();
  view.resize(width, height);
  PaintWatch watch;
  view.viewport()->installEventFilter(&watch);
  view.show();
  return QApplication::exec();
}
