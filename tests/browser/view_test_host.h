#pragma once
// The main window's part for tests of the thumbnail view: results of the loader go back to the
// view, and a WM_APP posted to it runs what the test gave, as another window's message reaches
// the main window through whatever message loop runs.
#include <windows.h>

#include <functional>

#include "private_messages.h"
#include "vireldan_view.h"
#include "window.h"

class ViewTestHost : public Window {
 public:
  CVireldanView* view = nullptr;
  std::function<void()> onPosted;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_THUMB_READY && view) {
      view->OnThumbnailReady();
      return 0;
    }
    if (message == WM_APP && onPosted) {
      onPosted();
      return 0;
    }
    return Window::WndProc(message, wParam, lParam);
  }
};
