#pragma once
// Test-only: Chinese literals written in the sources (UTF-8) as the GBK text
// the windows take and give.

#include <string>

namespace gui_test {

// `utf8` converted to GBK.
std::string Gbk(const char8_t* utf8);

}  // namespace gui_test
