#include "gui/zel_gui_dis_func/pages/render_page_post.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "render/windows/render_wnd_script.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_window_hooks.h"

namespace {

// Each live window's ticket: a post carries the ticket it saw, so a post
// for a destroyed window never reaches another window made later at the
// same address.
std::mutex g_mutex;
std::map<const ui::CUiWindow*, uint64_t> g_tickets;
uint64_t g_next_ticket = 1;

void ForgetWindow(const ui::CUiWindow* window) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_tickets.erase(window);
}

}  // namespace

namespace render_pages {

void KeepPageWindow(CRenderWndScript* window) {
  ui::UiAddWindowGoneHook(&ForgetWindow);
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_tickets.try_emplace(static_cast<const ui::CUiWindow*>(window), g_next_ticket).second) ++g_next_ticket;
}

void PostToPageWindow(CRenderWndScript* window, std::function<void(CRenderWndScript*)> work) {
  const auto* key = static_cast<const ui::CUiWindow*>(window);
  uint64_t ticket = 0;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto found = g_tickets.find(key);
    if (found == g_tickets.end()) return;
    ticket = found->second;
  }
  ui::PostToUiThread([window, key, ticket, work = std::move(work)] {
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      const auto found = g_tickets.find(key);
      if (found == g_tickets.end() || found->second != ticket) return;
    }
    work(window);
  });
}

bool MustPostToUiThread() { return ui::CUiApp::Exists() && !ui::IsUiThread(); }

}  // namespace render_pages
