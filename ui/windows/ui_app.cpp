#include "ui/windows/ui_app.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QThread>
#include <QTranslator>
#include <atomic>
#include <clocale>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/disk_path.h"
#include "platform/exe_path.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "ui/windows/ui_font_family.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

std::atomic<QApplication*> g_app{nullptr};
std::atomic<int> g_pending_posts{0};

int PlatformBox(const char* text, const char* caption, uint32_t type) {
  return UiMessageBox(nullptr, text, caption, type);
}

std::mutex g_caption_mutex;
std::string g_caption;

// The toolkit's own Chinese texts, from its translations folder (the
// distribution's package); without them the toolkit keeps its English.
void LoadToolkitTranslations(QTranslator& translator) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (translator.load(QStringLiteral("qtbase_zh_CN"), folder)) QCoreApplication::installTranslator(&translator);
}

void UseProgramFontConfig() {
  if (std::getenv("FONTCONFIG_FILE") != nullptr) return;
  std::string path = platform::ResolveAgainstExeDir("fonts.conf");
  setenv("FONTCONFIG_FILE", platform::ToDiskPath(path).c_str(), 0);
}

}  // namespace

struct CUiApp::Impl {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QTranslator> translator;
  platform::MessageBoxHook previous_box_hook = nullptr;
  platform::FileDialogHook previous_file_hook = nullptr;
};

CUiApp::CUiApp(int& argc, char** argv, Mode mode) : impl_(std::make_unique<Impl>()) {
  if (mode == Mode::kProgram) UseProgramFontConfig();
  impl_->app = std::make_unique<QApplication>(argc, argv);
  // The toolkit switched the process to the environment's locale; numbers
  // are always written and read in the C form.
  std::setlocale(LC_NUMERIC, "C");
  // Month and day names of the toolkit's calendars are Chinese, as the rest
  // of the program; numbers are never formatted through the toolkit's locale.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  impl_->translator = std::make_unique<QTranslator>();
  LoadToolkitTranslations(*impl_->translator);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setEffectEnabled(Qt::UI_General, false);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(DialogFont());
  g_app.store(impl_->app.get());
  impl_->previous_box_hook = platform::SetMessageBoxHook(&PlatformBox);
  impl_->previous_file_hook = platform::SetFileDialogHook(&UiChooseFile);
}

CUiApp::~CUiApp() {
  platform::SetFileDialogHook(impl_->previous_file_hook);
  platform::SetMessageBoxHook(impl_->previous_box_hook);
  // Widgets of windows destroyed after the last loop ran go now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  g_app.store(nullptr);
  QCoreApplication::removeTranslator(impl_->translator.get());
  impl_->translator.reset();
  impl_->app.reset();
}

int CUiApp::Run() { return QApplication::exec(); }

void CUiApp::Quit(int code) {
  PostToUiThread([code] { QApplication::exit(code); });
}

bool CUiApp::Exists() { return g_app.load() != nullptr; }

void CUiApp::SetCaption(const char* caption) {
  std::string text = caption != nullptr ? caption : "";
  {
    std::lock_guard<std::mutex> lock(g_caption_mutex);
    g_caption = text;
  }
  // A window without a title of its own shows the application's name, which
  // would otherwise be the executable's file name.
  RunOnUiThread([text] {
    if (g_app.load() != nullptr && !text.empty()) QCoreApplication::setApplicationName(UiText::ToQt(text.c_str()));
  });
}

std::string CUiApp::Caption() {
  std::lock_guard<std::mutex> lock(g_caption_mutex);
  return g_caption;
}

bool IsUiThread() {
  QApplication* app = g_app.load();
  return app != nullptr && QThread::currentThread() == app->thread();
}

void RunOnUiThread(const std::function<void()>& fn) {
  QApplication* app = g_app.load();
  if (app == nullptr || IsUiThread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(
      app, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

bool PostToUiThread(std::function<void()> fn) {
  QApplication* app = g_app.load();
  if (app == nullptr) return false;
  g_pending_posts.fetch_add(1);
  QMetaObject::invokeMethod(
      app,
      [f = std::move(fn)] {
        g_pending_posts.fetch_sub(1);
        f();
      },
      Qt::QueuedConnection);
  return true;
}

int PendingPosts() { return g_pending_posts.load(); }

QFont DialogFont() {
  QFont font = UiFaceFont("宋体");
  font.setPixelSize(12);
  return font;
}

}  // namespace ui
