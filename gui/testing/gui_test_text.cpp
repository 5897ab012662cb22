/*
 * Converts UTF-8 literals to the window layer's text by way of a QString.
 */
#include "gui/testing/gui_test_text.h"

#include <QString>

#include "ui/ui_text.h"

namespace gui_test {

std::string Gbk(const char8_t* utf8) {
  return ui::UiText::FromQt(QString::fromUtf8(reinterpret_cast<const char*>(utf8)));
}

}  // namespace gui_test
