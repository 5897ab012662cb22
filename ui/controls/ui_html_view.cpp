/*
 * Shows local pages in a text browser and passes other addresses to the desktop. Navigate and link
 * clicks both end in Go, which asks OnBeforeNavigate first and then either sets the browser's
 * source, which comes back to loadResource for the page, or opens the address outside. The view
 * keeps no address of its own: the browser's source is the location, so an outside address leaves
 * it unchanged.
 */
#include "ui/controls/ui_html_view.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>

#include "platform/path_normalize.h"
#include "platform/shell_open.h"
#include "ui/controls/ui_controls_internal.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace ui {

struct UiHtmlViewAccess {
  static bool Go(CUiHtmlView& view, const std::string& url) { return view.Go(url); }
};

namespace {

// Reads local pages itself: the program's pages are GBK, which the toolkit
// does not decode; a page that is valid UTF-8 is taken as such.
class UiHtmlBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int type, const QUrl& name) override {
    if (type != QTextDocument::HtmlResource || !name.isLocalFile()) return QTextBrowser::loadResource(type, name);
    QFile file(name.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // The conversion to QString has run the decoder, so the flag covers the whole page; one bad
    // sequence sends all of it through the GBK conversion.
    if (utf8.hasError()) text = UiText::ToQt(bytes.constData(), static_cast<size_t>(bytes.size()));
    return text;
  }
};

QTextBrowser* Browser(const CUiWindow& w) {
  return w.IsWindow() ? qobject_cast<QTextBrowser*>(w.Impl()->widget.data()) : nullptr;
}

// The file a local address names: a "file:" address, or a path (GBK, '\'
// taken as '/') resolved against the working folder.
QUrl LocalFile(const QUrl& url, const std::string& text) {
  if (url.isLocalFile()) return url;
  // The raw text is used, not the parsed address, so that a '#' in a file name stays part of the
  // name.
  return QUrl::fromLocalFile(QDir::current().absoluteFilePath(UiText::ToQt(platform::NormalizePath(text).c_str())));
}

}  // namespace

bool CUiHtmlView::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  if (IsWindow()) return false;
  auto* browser = new UiHtmlBrowser(ParentWidget(parent));
  // Links come here first; the view navigates itself.
  browser->setOpenLinks(false);
  AttachWidget(browser, parent, item.id, item.style);
  PlaceItemWidget(browser, item);
  const uint64_t serial = Impl()->serial;
  // Captures the serial, not the view, which is looked up again at each click and may be gone by
  // then.
  QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [serial, browser](const QUrl& link) {
    auto* view = dynamic_cast<CUiHtmlView*>(UiWindowImpl::FromSerial(serial));
    if (!view) return;
    const QUrl target = link.scheme().isEmpty() ? browser->source().resolved(link) : link;
    UiHtmlViewAccess::Go(*view, UiText::FromQt(target.toString()));
  });
  return true;
}

bool CUiHtmlView::Navigate(const char* url) { return IsWindow() && Go(url ? url : ""); }

bool CUiHtmlView::Go(const std::string& url) {
  bool cancel = false;
  OnBeforeNavigate(url.c_str(), &cancel);
  // Fetched after the call above, as the handler may have closed the window.
  QTextBrowser* browser = Browser(*this);
  if (cancel || !browser) return false;
  const QUrl target(UiText::ToQt(url.c_str()));
  if (target.isLocalFile() || target.scheme().isEmpty()) {
    browser->setSource(LocalFile(target, url));
  } else {
    platform::ShellOpen(url.c_str(), nullptr);
  }
  return true;
}

std::string CUiHtmlView::GetLocationURL() const {
  QTextBrowser* browser = Browser(*this);
  return browser ? UiText::FromQt(browser->source().toString()) : std::string();
}

}  // namespace ui
