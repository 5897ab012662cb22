#pragma once
// Test form of the message-box hook: records every box and answers with a
// chosen value. One recorder at a time per process.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace platform {

class MessageBoxRecorder {
 public:
  // Installs itself; `answer` 0 means "the box's default button".
  explicit MessageBoxRecorder(int answer = 0);
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  void SetAnswer(int answer);
  // Texts of the boxes shown so far, oldest first.
  std::vector<std::string> Texts() const;

 private:
  static int Hook(const char* text, const char* caption, uint32_t type);

  mutable std::mutex mutex_;
  int answer_;
  std::vector<std::string> texts_;
  MessageBoxHook previous_;
};

}  // namespace platform
