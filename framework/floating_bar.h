#pragma once
// The small tool window a floating toolbar lives in: a caption with the bar's name (its window
// text), a frame the user sizes sideways (the buttons wrap into rows to fit the width, and the
// height follows the rows), and a double click on the caption that docks the bar again. Keys
// typed while it is active are the main window's (its accelerators). It stays above the frame
// that owns it.
#include <windows.h>

#include <functional>

#include "tool_bar.h"
#include "window.h"

class FloatingBar : public Window {
 public:
  // Takes the bar into the window (made the first time, owned by the frame) at the screen point,
  // as wide as the bar's buttons in one row, moved and wrapped as far as it takes to lie wholly in
  // the work area there.
  bool Float(HWND frame, ToolBar& bar, POINT topLeft);
  // Fits the window's height to the rows the bar's buttons take at its present width.
  void FitToBar();
  // Called when the user double-clicks the caption.
  void SetDockHandler(std::function<void()> handler) { onDock_ = std::move(handler); }
  bool Shown() const;
  bool LendsKeyToMainWindow(const MSG&) const override { return true; }

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Snaps the window rectangle to the bar's rows at the rectangle's width, keeping the given edges.
  void Fit(RECT& window, bool keepRight, bool keepBottom);
  // Narrows and moves the window into the work area of the screen it is on.
  void FitIntoWorkArea(RECT& window);
  void SizeBarToClient();
  // Comes up again when the owner lies above it.
  void KeepAboveOwner();

  ToolBar* bar_ = nullptr;
  std::function<void()> onDock_;
};
