#pragma once
// A titled table written as one XHTML page (GB2312), for the developer's eyes.

#include <string>
#include <vector>

namespace base {

// The page text: the title, a paragraph per entry of `paragraphs`, then a
// table of the header texts and the rows of cell texts. The five XML special
// characters of every inserted text are escaped.
std::string BuildHtmlTable(const char* title, const std::vector<std::string>& paragraphs,
                           const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);

}  // namespace base

// Writes the page of base::BuildHtmlTable to `path` as a whole; false when the file
// cannot be written.
bool ExportHtmlTable(const char* path, const char* title, const std::vector<std::string>& paragraphs,
                     const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);
// The same with a single paragraph.
bool ExportHtmlTable(const char* path, const char* title, const char* paragraph, const std::vector<std::string>& header,
                     const std::vector<std::vector<std::string>>& rows);
