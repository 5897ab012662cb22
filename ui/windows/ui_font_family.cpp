/*
 * Turns a GBK face name into the family fontconfig picks for it and remembers the answer for the
 * life of the process. UiFaceFont goes through UiFontFamily, which runs the costly match only for
 * a name it has not met. A font configuration changed later does not alter names already answered.
 */
#include "ui/windows/ui_font_family.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QString>
#include <map>
#include <mutex>
#include <string>

#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// What fontconfig's best match for `face` is called, asked as the toolkit
// asks for a Chinese text: the configuration's substitutions applied, the
// language set.
QString MatchedFamily(const QString& face) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return face;
  const QByteArray name = face.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  // Both substitutions have to run before FcFontMatch, which expects a completed pattern; the
  // configuration's aliases take effect here.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  QString family = face;
  FcChar8* matched = nullptr;
  // The matched string belongs to `match`, so it is copied into a QString before the pattern is
  // destroyed. Without a match the face itself stays the answer.
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch && matched != nullptr)
    family = QString::fromUtf8(reinterpret_cast<const char*>(matched));
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

}  // namespace

QString UiFontFamily(const char* face) {
  const std::string key = face != nullptr ? face : "";
  if (key.empty()) return QString();
  static std::mutex mutex;
  static std::map<std::string, QString> families;  // by GBK face
  // Held during the match too, so two threads asking for one new name run it once.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = families.find(key);
  if (it == families.end()) it = families.emplace(key, MatchedFamily(UiText::ToQt(key.c_str()))).first;
  return it->second;
}

QFont UiFaceFont(const char* face) {
  QFont font;
  font.setFamily(UiFontFamily(face));
  return font;
}

}  // namespace ui
