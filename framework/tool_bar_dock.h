#pragma once
// Where a frame's toolbar is: docked along one side of the frame's client area, in a row along the
// top or bottom or a column along the left or right, with a grip on its leading edge.
#include <windows.h>

#include "tool_bar.h"

enum class DockSide { Top, Bottom, Left, Right };

// The side of the frame's client area (in screen coordinates) near which the user let go of a
// dragged bar; false when the point is near none of them.
bool DockSideAt(const RECT& frameClient, POINT point, DockSide& side);

class ToolBarDock {
 public:
  explicit ToolBarDock(ToolBar& bar) : bar_(bar) {}

  DockSide Side() const { return side_; }
  void Dock(DockSide side);
  void Show(bool show);
  bool Shown() const;
  // Places the bar along its side of the area and takes its room from the area; a hidden bar
  // takes none.
  void Layout(RECT& area);

 private:
  ToolBar& bar_;
  DockSide side_ = DockSide::Top;
};
