#pragma once
// Where a frame's toolbar is: docked along one side of the frame's client area, in a row along the
// top or bottom or a column along the left or right, with a grip on its leading edge; or floating
// in a small tool window of its own.
#include <windows.h>

#include <functional>

#include "floating_bar.h"
#include "tool_bar.h"
#include "window.h"

enum class DockSide { Top, Bottom, Left, Right, Floating };

// The side of the frame's client area (in screen coordinates) near which the user let go of a
// dragged bar; false when the point is near none of them.
bool DockSideAt(const RECT& frameClient, POINT point, DockSide& side);

class ToolBarDock {
 public:
  ToolBarDock(Window& frame, ToolBar& bar) : frame_(frame), bar_(bar) {}

  DockSide Side() const { return side_; }
  // The side the bar was last docked at, where a double click on the floating bar's caption
  // takes it back.
  DockSide DockedSide() const { return docked_; }
  void Dock(DockSide side);
  void Float(POINT topLeft, std::function<void()> redock);
  void Show(bool show);
  // Whether the user has the bar shown: a floating bar hidden with its minimised owner still is.
  bool Shown() const { return shown_; }
  // Places the bar along its side of the area and takes its room from the area; a hidden or
  // floating bar takes none (a floating one is fitted to its buttons).
  void Layout(RECT& area);

 private:
  Window& frame_;
  ToolBar& bar_;
  FloatingBar floating_;
  DockSide side_ = DockSide::Top;
  DockSide docked_ = DockSide::Top;
  bool shown_ = true;
};
