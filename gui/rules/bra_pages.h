#pragma once
// The contract between the rule editor (CDlgPopBRAutomation) and its three
// tab pages. The editor's edit state is the pool item
// "View_PopBRAutomation"; every action of a page collects the whole state
// from the editor, changes it and hands it back to be written in one pool
// batch. The editor's listener then walks the pages with the new state.

#include <cstdint>

#include "md/accounting_dto.h"

namespace ui {
class CUiWindow;
}

// The pool item of the edit state.
inline constexpr const char* kBraViewKey = "View_PopBRAutomation";

// A tab page of the editor.
class IBraTabPage {
 public:
  virtual ~IBraTabPage() = default;
  // Shows `view` (the state as written last).
  virtual void SetView(const View_PopBRAutomation& view) = 0;
  // Removes the page's listeners; the editor calls it before it closes.
  virtual void Discard() = 0;
};

// The editor as its pages see it.
class IBraEditor {
 public:
  virtual ~IBraEditor() = default;
  // The state with the editor's form read back into its rule.
  virtual View_PopBRAutomation CollectView() = 0;
  // Writes `view` into the state item in one batch.
  virtual void WriteView(const View_PopBRAutomation& view) = 0;
  // The state as the pool holds it, null before the editor subscribed.
  virtual const View_PopBRAutomation* CurrentView() = 0;
};

// The editor of a tab page: the parent of the page's parent (the tab
// control); null when the page is not inside an editor.
IBraEditor* EditorOfPage(ui::CUiWindow* page);
