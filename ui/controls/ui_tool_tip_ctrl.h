#pragma once
// A tooltip control: a small topmost pop-up that shows the text of one of
// its tools (windows of the program) just below the cursor. One control may
// serve many tools. Each tool relays its mouse messages to it
// (RelayMouseMove, RelayButtonDown, RelayMouseLeave), as a Win32 tool
// relays them to its tooltip; the pop-up never takes the mouse or the
// focus.
//
// States: idle -> waiting (a move on a tool; each further move on it starts
// the initial delay again) -> shown (timer kShowTimer after the initial
// delay, when the tool's text is not empty) -> done (timer kHideTimer after
// the display time, or a press on the tool: nothing shows on that tool
// again until the mouse leaves it) -> idle (the mouse leaves the tool, Pop,
// DelTool of the tool, the tool's destruction).

#include <cstdint>
#include <string>
#include <unordered_map>

#include "ui/windows/ui_window.h"

namespace ui {

class CUiToolTipCtrl : public CUiWindow {
 public:
  enum : uintptr_t { kShowTimer = 1, kHideTimer = 2 };
  // Which delay SetDelayTime sets (the Win32 values).
  enum : int { TTDT_AUTOPOP = 2, TTDT_INITIAL = 3 };
  static constexpr int kDefaultInitialMs = 500;
  static constexpr int kDefaultAutoPopMs = 5000;

  CUiToolTipCtrl();
  ~CUiToolTipCtrl() override;

  // Makes the hidden pop-up (AddTool makes it when it is missing); false
  // when it exists.
  bool Create();

  // Registers `tool` with GBK `text`, or gives a known tool that text. A
  // tool is dropped by DelTool and when its window object is destroyed.
  void AddTool(CUiWindow* tool, const char* text);
  void DelTool(const CUiWindow* tool);
  // Replaces a known tool's text; a shown tip shows the new text at once.
  // Nothing for a tool that was not added.
  void UpdateTipText(const char* text, const CUiWindow* tool);
  bool HasTool(const CUiWindow* tool) const { return tools_.count(tool) != 0; }
  std::string GetText(const CUiWindow* tool) const;

  // Sets TTDT_INITIAL (the rest before showing) or TTDT_AUTOPOP (how long
  // the tip stays) in milliseconds; a negative value gives the default.
  void SetDelayTime(int which, int ms);
  int GetDelayTime(int which) const;

  void RelayMouseMove(CUiWindow* tool);
  void RelayButtonDown(const CUiWindow* tool);
  void RelayMouseLeave(const CUiWindow* tool);
  // Hides a shown tip; the next move on a tool waits again.
  void Pop();

  // The tool whose text is shown, null while hidden. The shown text is the
  // pop-up's window text.
  const CUiWindow* ShownTool() const { return state_ == State::kShown ? tool_ : nullptr; }

 protected:
  void OnTimer(uintptr_t id) override;
  bool OnEraseBkgnd(CUiDC& dc) override;
  void OnPaint(CUiDC& dc) override;

 private:
  enum class State { kIdle, kWaiting, kShown, kDone };
  friend struct UiToolTipRegistry;

  void Show();
  // Hides the pop-up, stops both timers and enters `next`.
  void Hide(State next);
  // Sizes the pop-up to its text and puts it below the cursor, within the
  // screen.
  void Place();

  std::unordered_map<const CUiWindow*, std::string> tools_;
  const CUiWindow* tool_ = nullptr;  // the tool the mouse is on
  State state_ = State::kIdle;
  int initial_ms_ = kDefaultInitialMs;
  int autopop_ms_ = kDefaultAutoPopMs;
};

}  // namespace ui
