// CProcessUtil::ChooseFile: the file dialog through the platform's hook.

#include <cstring>
#include <string>

#include "base/system/process_util.h"
#include "platform/file_dialog.h"

namespace {

// The length of the longest prefix of `text` within `room` bytes that ends
// on a whole GBK character.
size_t WholeCharacters(const std::string& text, size_t room) {
  size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t step = (lead >= 0x81 && lead <= 0xFE && at + 1 < text.size()) ? 2 : 1;
    if (at + step > room) break;
    at += step;
  }
  return at;
}

}  // namespace

bool CProcessUtil::ChooseFile(bool open, void* owner, uint32_t flags, const char* filter, int* filter_index,
                              char* buffer, int size) {
  platform::FileDialogRequest request;
  request.open = open;
  request.owner = owner;
  request.flags = flags;
  request.filter = filter;
  request.title = "Please select a file";
  std::string path;
  int index = filter_index ? *filter_index : 0;
  if (!platform::ChooseFileThroughHook(request, &path, &index)) return false;
  if (buffer && size > 0) {
    const size_t n = WholeCharacters(path, static_cast<size_t>(size) - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
  }
  if (filter_index) *filter_index = index;
  return true;
}
