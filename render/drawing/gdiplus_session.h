#pragma once
// The process's picture-drawing session. Drawing needs the window layer's
// application object: Startup answers whether it exists. The system object
// starts the session once and never shuts it down.
//
// States: idle (token 0) -> started (Startup answered true, token set) ->
// ended (Shutdown, token 0 again). A failed Startup stays idle.

#include <cstdint>

class CGdiplusSession {
 public:
  // Fills the start-up input: version 1, no debug callback, background
  // thread and external codecs not suppressed.
  CGdiplusSession();
  // Does nothing: the session stays until the process ends.
  ~CGdiplusSession() {}

  // True when drawing can start (the application exists); sets the token.
  bool Startup();
  // Ends the session; always true.
  bool Shutdown();
  uintptr_t Token() const { return token_; }

 private:
  struct StartupInput {
    uint32_t version = 1;
    void* debug_callback = nullptr;
    bool suppress_background_thread = false;
    bool suppress_external_codecs = false;
  };
  StartupInput input_;
  uintptr_t token_ = 0;
};
