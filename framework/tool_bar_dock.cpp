/*
 * Tracks where the toolbar is and applies it. DockSideAt turns a release point into a side, Dock
 * and Float move the bar between the frame and its floating window, and Layout places a docked bar
 * and takes its strip from the area it is given.
 */
#include "tool_bar_dock.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr int kDockReach = 32;  // how near a side the bar must be let go of to dock there

bool Vertical(DockSide side) { return side == DockSide::Left || side == DockSide::Right; }

}  // namespace

bool DockSideAt(const RECT& frameClient, POINT point, DockSide& side) {
  RECT reach = frameClient;
  ::InflateRect(&reach, kDockReach, kDockReach);
  if (!::PtInRect(&reach, point)) return false;
  const struct {
    DockSide side;
    long distance;
  } sides[] = {{DockSide::Top, std::labs(point.y - frameClient.top)},
               {DockSide::Bottom, std::labs(frameClient.bottom - point.y)},
               {DockSide::Left, std::labs(point.x - frameClient.left)},
               {DockSide::Right, std::labs(frameClient.right - point.x)}};
  // Starts just beyond reach, and only a strictly nearer side replaces the chosen one, so ties go
  // to the earlier entry: at 10 from both top and left, Top wins. Side is written only when true
  // is returned, and a point deep inside a large area is near no side.
  long nearest = kDockReach + 1;
  for (const auto& s : sides) {
    if (s.distance >= nearest) continue;
    nearest = s.distance;
    side = s.side;
  }
  return nearest <= kDockReach;
}

void ToolBarDock::Dock(DockSide side) {
  if (side_ == DockSide::Floating) {
    ::SetParent(bar_.Handle(), frame_.Handle());
    // A bar the user hid comes back hidden.
    ::ShowWindow(bar_.Handle(), shown_ ? SW_SHOW : SW_HIDE);
    ::ShowWindow(floating_.Handle(), SW_HIDE);
  }
  side_ = docked_ = side;
  // The grip sits on the leading edge: the top of a column, the left end of a row.
  bar_.SetGrip(Vertical(side) ? GripEdge::Top : GripEdge::Left);
}

void ToolBarDock::Float(POINT topLeft, std::function<void()> redock) {
  floating_.SetDockHandler(std::move(redock));
  // Side stays docked if the floating window could not take the bar; docked_ is kept either way
  // for redocking.
  if (floating_.Float(frame_.Handle(), bar_, topLeft)) side_ = DockSide::Floating;
}

void ToolBarDock::Show(bool show) {
  shown_ = show;
  ::ShowWindow(side_ == DockSide::Floating ? floating_.Handle() : bar_.Handle(), show ? SW_SHOWNA : SW_HIDE);
}

void ToolBarDock::Layout(RECT& area) {
  if (side_ == DockSide::Floating) floating_.FitToBar();
  if (side_ == DockSide::Floating || !Shown()) return;
  // Width 0 wraps a column of one button a row; INT_MAX keeps a row on one line.
  const SIZE size = bar_.Arrange(Vertical(side_) ? 0 : INT_MAX);
  const int width = area.right - area.left, height = area.bottom - area.top;
  switch (side_) {
    case DockSide::Top:
      ::MoveWindow(bar_.Handle(), area.left, area.top, width, size.cy, TRUE);
      area.top += size.cy;
      break;
    case DockSide::Bottom:
      area.bottom -= size.cy;
      ::MoveWindow(bar_.Handle(), area.left, area.bottom, width, size.cy, TRUE);
      break;
    case DockSide::Left:
      ::MoveWindow(bar_.Handle(), area.left, area.top, size.cx, height, TRUE);
      area.left += size.cx;
      break;
    case DockSide::Right:
      area.right -= size.cx;
      ::MoveWindow(bar_.Handle(), area.right, area.top, size.cx, height, TRUE);
      break;
    case DockSide::Floating:
      break;
  }
}
