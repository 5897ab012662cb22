#include "ui/windows/ui_font_family.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>

#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// A face is drawn with the family the font configuration gives it, exactly
// as the toolkit draws the face name itself after its own fallback search.
TEST(UiFontFamily, AFaceIsDrawnWithTheFamilyTheFontConfigurationGivesIt) {
  struct Case {
    const char* face;  // GBK
    const char* family;
  } cases[] = {
      {"宋体", "WenQuanYi Micro Hei"},                // named by the program's fonts.conf
      {"Arial", "WenQuanYi Micro Hei"},               // the same
      {"WenQuanYi Micro Hei", "WenQuanYi Micro Hei"}  // installed: itself
  };
  const QString text = UiText::ToQt("账户管理 记账 Abc 123.45");
  for (const Case& c : cases) {
    EXPECT_EQ(UiFontFamily(c.face), QString::fromLatin1(c.family)) << c.family;
    for (bool bold : {false, true}) {
      QFont named(UiText::ToQt(c.face));
      QFont resolved = UiFaceFont(c.face);
      for (QFont* font : {&named, &resolved}) {
        font->setPixelSize(13);
        font->setBold(bold);
      }
      EXPECT_EQ(QFontInfo(resolved).family(), QFontInfo(named).family()) << c.family;
      EXPECT_EQ(QFontMetricsF(resolved).horizontalAdvance(text), QFontMetricsF(named).horizontalAdvance(text))
          << c.family << (bold ? " bold" : "");
    }
  }
  EXPECT_TRUE(UiFontFamily("").isEmpty());
}

}  // namespace
}  // namespace ui
