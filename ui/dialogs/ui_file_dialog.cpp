// The file dialog: the toolkit's form behind the modal hook's ChooseFile.

#include <QFileDialog>
#include <QStringList>
#include <cstring>

#include "ui/windows/ui_app.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// "Text\0*.txt;*.log\0All\0*.*\0\0" becomes "Text (*.txt *.log)", "All (*.*)".
QStringList NameFilters(const char* filter) {
  // The loop ends at an empty text, so the list must close with a second NUL behind its last
  // pattern.
  QStringList filters;
  if (filter == nullptr) return filters;
  while (*filter != '\0') {
    const char* text = filter;
    const char* pattern = text + std::strlen(text) + 1;
    QString patterns = UiText::ToQt(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
    filters << UiText::ToQt(text) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    // Stepping over an empty pattern would read past the end of the list. The text itself has
    // already been added, with empty brackets.
    if (*pattern == '\0') break;  // a text without its pattern ends the list
    filter = pattern + std::strlen(pattern) + 1;
  }
  return filters;
}

}  // namespace

bool IUiModalHook::ChooseFile(const platform::FileDialogRequest& request, std::string* path, int* filter_index) {
  QFileDialog dialog(nullptr, UiText::ToQt(request.title ? request.title : ""));
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The index counts from 1, as in GDI-style callers: 2 preselects filters[1]. Any other value,
    // 0 included, leaves the toolkit's own first choice.
    if (*filter_index >= 1 && *filter_index <= filters.size()) dialog.selectNameFilter(filters[*filter_index - 1]);
  }
  // Both outputs are written only after this test, so a cancelled dialog leaves them as they were.
  // The index written then is 0 when the chosen filter is not in the list, because indexOf answers
  // -1.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  *path = UiText::FromQt(dialog.selectedFiles().front());
  *filter_index = filters.isEmpty() ? 0 : static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return true;
}

bool UiChooseFile(const platform::FileDialogRequest& request, std::string* path, int* filter_index) {
  // The hook reads and writes both pointers without a check of its own.
  if (!CUiApp::Exists() || path == nullptr || filter_index == nullptr) return false;
  bool chosen = false;
  RunOnUiThread([&] { chosen = UiModalHook().ChooseFile(request, path, filter_index); });
  return chosen;
}

}  // namespace ui
