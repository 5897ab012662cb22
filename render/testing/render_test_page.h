#pragma once
// An engine with a recording owner, for the render tests: compiles a
// script, runs it and answers what was drawn.

#include <gtest/gtest.h>

#include <string>

#include "render/engine/render_script_engine.h"
#include "render/testing/recording_render_owner.h"

struct RenderTestPage {
  explicit RenderTestPage(RenderRect rect = {0, 0, 300, 200}) {
    owner.SetRect(rect);
    engine.SetOwner(&owner);
  }

  // Compiles `script`; what the compile printed goes to `printed`.
  bool Compile(const std::string& script) {
    testing::internal::CaptureStdout();
    bool ok = engine.Compile(script.data(), static_cast<int>(script.size()));
    printed = testing::internal::GetCapturedStdout();
    return ok;
  }

  // Runs the compiled script with fresh call records.
  bool Run() {
    owner.ClearCalls();
    testing::internal::CaptureStdout();
    bool ok = engine.Relayout();
    printed = testing::internal::GetCapturedStdout();
    return ok;
  }

  // The geometry of cell (row, col) of table `name`, or an all-(-1) rect.
  RenderRect Cell(const std::string& name, int32_t row, int32_t col) const {
    auto table = engine.tables().find(name);
    if (table == engine.tables().end()) return {-1, -1, -1, -1};
    for (const CellGeometry& g : table->second.geometry) {
      if (g.row == row && g.col == col) return g.rect;
    }
    return {-1, -1, -1, -1};
  }

  RenderRect TableRect(const std::string& name) const {
    auto table = engine.tables().find(name);
    return table == engine.tables().end() ? RenderRect{-1, -1, -1, -1} : table->second.rect;
  }

  CRecordingRenderOwner owner;
  CRenderScriptEngine engine;
  std::string printed;
};

inline std::ostream& operator<<(std::ostream& out, const RenderRect& r) {
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
