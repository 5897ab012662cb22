#include "ui/controls/ui_date_time_format.h"

#include <cstring>
#include <string>

#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// The toolkit field for a run of `n` letters `c`; empty when `c` is no field.
QString FieldOf(char c, size_t n) {
  auto repeat = [c](size_t count) { return QString(static_cast<qsizetype>(count), QLatin1Char(c)); };
  switch (c) {
    case 'y': return n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
    case 'M':
    case 'd': return repeat(std::min<size_t>(n, 4));
    case 'H':
    case 'h':
    case 'm':
    case 's': return repeat(std::min<size_t>(n, 2));
    case 't': return n == 1 ? QStringLiteral("A") : QStringLiteral("AP");
    default: return QString();
  }
}

// Quotes `text` for the toolkit, doubling its quotes.
QString Literal(const QString& text) {
  if (text.isEmpty()) return text;
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Appends the text quoted at `open` ('text', where '' is one quote, and ''
// alone is one quote too) to `out`; answers the position after it.
size_t QuotedText(const std::string& p, size_t open, std::string* out) {
  if (open + 1 < p.size() && p[open + 1] == '\'') {
    *out += '\'';
    return open + 2;
  }
  size_t i = open + 1;
  while (i < p.size()) {
    if (p[i] != '\'') {
      *out += p[i++];
    } else if (i + 1 < p.size() && p[i + 1] == '\'') {
      *out += '\'';
      i += 2;
    } else {
      return i + 1;
    }
  }
  return i;
}

}  // namespace

QString QtDateTimeFormat(const char* picture) {
  std::string p = picture ? picture : "";
  QString out;
  std::string literal;
  auto flush = [&] {
    out += Literal(UiText::ToQt(literal.data(), literal.size()));
    literal.clear();
  };
  for (size_t i = 0; i < p.size();) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (c >= 0x81 && i + 1 < p.size()) {  // a double-byte character is text
      literal.append(p, i, 2);
      i += 2;
      continue;
    }
    if (c == '\'') {
      i = QuotedText(p, i, &literal);
      continue;
    }
    size_t n = 1;
    while (i + n < p.size() && p[i + n] == p[i]) ++n;
    QString field = FieldOf(p[i], n);
    if (field.isEmpty()) {
      literal.append(p, i, n);
    } else {
      flush();
      out += field;
    }
    i += n;
  }
  flush();
  return out;
}

}  // namespace ui
