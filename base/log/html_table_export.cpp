/*
 * Builds a whole HTML page in memory, with a caption, paragraphs and one table, then writes it to
 * a file in a single call. BuildHtmlTable joins fixed pieces that leave elements open for the text
 * that follows, so their order matters. Caller text is escaped but not converted, so it must
 * already be in the encoding the page head declares.
 */
#include "base/log/html_table_export.h"

#include "base/files/file_data.h"

namespace base {
namespace {

// Ends inside the open title element, which kStyle closes after the caption.
const char kHead[] =
    "\t\t <!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
    "\t\t <html xmlns=\"http://www.w3.org/1999/xhtml\">"
    "\t\t <head>\t\t <meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\t\t <title>";
// Leaves the heading's div open; BuildHtmlTable adds the caption and closes it.
const char kStyle[] =
    "</title>\t\t\t<style type=\"text/css\">\t\t<!--\t\t.STYLE1 {font-size: 36px;font-weight: bold;color: #0000FF;}"
    "\t\t.STYLE7 {font-size: 16px}\t\t.STYLE12 {font-size: 16px; color: #0000FF; }\t\t-->\t\t</style>\t\t</head>"
    "\t\t<body>\t\t<div align=\"center\" class=\"STYLE1\">";
// Opens the first row as well, so the header cells follow without a row start of their own.
const char kTableOpen[] =
    "\t\t <table width=\"\" height=\"\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
    "bordercolor=\"#666666\">\t\t <tr>";
// Begins with a space because it comes right after the tag name.
const char kCellStyle[] = " height=\"25\" align=\"right\" nowrap=\"nowrap\" scope=\"col\"><span class=\"STYLE7\">";

// Appends `text` with & < > " ' written as entities. GBK trail bytes never
// take these values (they start at 0x40), so bytes are examined one by one.
void AppendEscaped(std::string& page, const std::string& text) {
  // An ampersand that already starts an entity is escaped again, so the page shows the text just
  // as it was given.
  for (char c : text) {
    switch (c) {
      case '&': page += "&amp;"; break;
      case '<': page += "&lt;"; break;
      case '>': page += "&gt;"; break;
      case '"': page += "&quot;"; break;
      case '\'': page += "&apos;"; break;
      default: page += c;
    }
  }
}

// tag is written unescaped at both ends of the cell, so it must be a bare element name such as th
// or td.
void AppendCell(std::string& page, const char* tag, const std::string& text) {
  page += "<";
  page += tag;
  page += kCellStyle;
  AppendEscaped(page, text);
  page += "</span></";
  page += tag;
  page += ">";
}

}  // namespace

std::string BuildHtmlTable(const char* title, const std::vector<std::string>& paragraphs,
                           const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
  // A null title becomes an empty caption, since a std::string must not be built from null.
  std::string caption = title != nullptr ? title : "";
  std::string page = kHead;
  AppendEscaped(page, caption);
  page += kStyle;
  AppendEscaped(page, caption);
  page += "</div>";
  for (const std::string& paragraph : paragraphs) {
    page += "<p class=\"STYLE12\">";
    AppendEscaped(page, paragraph);
    page += "</p>";
  }
  page += kTableOpen;
  // An empty header still leaves one empty row in the table.
  for (const std::string& text : header) AppendCell(page, "th", text);
  page += "</tr>";
  for (const std::vector<std::string>& row : rows) {
    page += "<tr>";
    // Rows are neither padded nor cut to the header's length.
    for (const std::string& cell : row) AppendCell(page, "td", cell);
    page += "</tr>";
  }
  page += "</table></body></html>";
  return page;
}

}  // namespace base

bool ExportHtmlTable(const char* path, const char* title, const std::vector<std::string>& paragraphs,
                     const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
  std::string page = base::BuildHtmlTable(title, paragraphs, header, rows);
  return base::WriteFileData(path, page.data(), static_cast<int64_t>(page.size()));
}

bool ExportHtmlTable(const char* path, const char* title, const char* paragraph, const std::vector<std::string>& header,
                     const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> paragraphs;
  // Null gives no paragraph at all, while an empty text gives an empty one.
  if (paragraph != nullptr) paragraphs.emplace_back(paragraph);
  return ExportHtmlTable(path, title, paragraphs, header, rows);
}
