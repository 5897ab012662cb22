#pragma once
// How a display function of a rendered page reached on another thread (a
// pool batch ended there, as the sync does) goes on: it copies what it
// needs and hands the rest to the user-interface thread, where it runs only
// while the page's window still lives.

#include <functional>

class CRenderWndScript;

namespace render_pages {

// Marks `window` as live for later posts; user-interface thread only (the
// display functions call it whenever they draw there, the first fetch
// included). A window's mark goes when the window object is destroyed.
void KeepPageWindow(CRenderWndScript* window);

// Runs `work` with `window` on the user-interface thread after what was
// queued before; dropped when the window is destroyed by then, when it was
// never marked live, or when no window-layer application lives.
void PostToPageWindow(CRenderWndScript* window, std::function<void(CRenderWndScript*)> work);

// True when a display function must post rather than draw: called off the
// user-interface thread while an application lives.
bool MustPostToUiThread();

}  // namespace render_pages
