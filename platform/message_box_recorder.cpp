/*
 * Links the message-box hook, a plain function that carries no object, to the living recorder
 * through a file-level pointer; the destructor puts the earlier hook back.
 */
#include "platform/message_box_recorder.h"

namespace platform {
namespace {
MessageBoxRecorder* g_recorder = nullptr;
}

MessageBoxRecorder::MessageBoxRecorder(int answer) : answer_(answer) {
  // Set before the hook goes in, so that a box shown right after already finds its recorder.
  g_recorder = this;
  previous_ = SetMessageBoxHook(&MessageBoxRecorder::Hook);
}

MessageBoxRecorder::~MessageBoxRecorder() {
  SetMessageBoxHook(previous_);
  g_recorder = nullptr;
}

void MessageBoxRecorder::SetAnswer(int answer) {
  std::lock_guard<std::mutex> hold(mutex_);
  answer_ = answer;
}

std::vector<std::string> MessageBoxRecorder::Texts() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return texts_;
}

int MessageBoxRecorder::Hook(const char* text, const char*, uint32_t type) {
  MessageBoxRecorder* self = g_recorder;
  if (self == nullptr) return DefaultAnswer(type);
  std::lock_guard<std::mutex> hold(self->mutex_);
  self->texts_.push_back(text ? text : "");
  return self->answer_ != 0 ? self->answer_ : DefaultAnswer(type);
}

}  // namespace platform
