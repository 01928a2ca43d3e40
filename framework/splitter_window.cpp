/*
 * Sizes and positions a grid of child panes from each row's and column's ideal and minimum sizes,
 * and lets the user drag the bars between them. RecalcLayout runs Lay along both axes, then moves
 * the panes, found by child id, in one deferred batch. Mouse messages use BarAt to find the bar
 * under the pointer. A press starts a drag that saves the track sizes, captures the mouse and
 * takes the focus; moves change the dragged track's ideal; a release or lost capture keeps the
 * result, while Escape restores the saved sizes.
 */
#include "splitter_window.h"

#include <algorithm>

bool SplitterWindow::CreateStatic(HWND parent, int rows, int columns, UINT id, DWORD style) {
  // Lay and the layout loops index tracks up to rowCount_ and columnCount_, so SetRowCount and
  // SetColumnCount must not go beyond these vectors' sizes.
  rows_.assign(size_t(rows), Track{});
  columns_.assign(size_t(columns), Track{});
  rowCount_ = rows;
  columnCount_ = columns;
  const char* className = RegisterWindowClass("VireldanSplitter", reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
  // The window starts with no size, since the parent's layout places it; clipping children keeps
  // the erase that RecalcLayout asks for off the panes, so only the bars show the class brush.
  return Create(0, "", style | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), className);
}

HWND SplitterWindow::GetPane(int row, int column) const { return ::GetDlgItem(Handle(), int(PaneId(row, column))); }

void SplitterWindow::SetColumnInfo(int column, int ideal, int minimum) {
  // An index out of range is ignored; the Get variants then leave their outputs unchanged.
  if (column < 0 || column >= int(columns_.size())) return;
  columns_[size_t(column)].ideal = ideal;
  columns_[size_t(column)].minimum = minimum;
}

void SplitterWindow::GetColumnInfo(int column, int& current, int& minimum) const {
  if (column < 0 || column >= int(columns_.size())) return;
  current = columns_[size_t(column)].current;
  minimum = columns_[size_t(column)].minimum;
}

void SplitterWindow::SetRowInfo(int row, int ideal, int minimum) {
  if (row < 0 || row >= int(rows_.size())) return;
  rows_[size_t(row)].ideal = ideal;
  rows_[size_t(row)].minimum = minimum;
}

void SplitterWindow::GetRowInfo(int row, int& current, int& minimum) const {
  if (row < 0 || row >= int(rows_.size())) return;
  current = rows_[size_t(row)].current;
  minimum = rows_[size_t(row)].minimum;
}

// Example, length 300 and two tracks, the first with ideal 120 and minimum 50: it gets min(120,
// 295) = 120, leaving 300 − 125 = 175 for the last. With a minimum of 130 it gets 0, yet its bar
// still takes 5 pixels, so the last gets 295.
void SplitterWindow::Lay(std::vector<Track>& tracks, int count, int length) {
  int left = length;
  for (int i = 0; i < count; ++i) {
    Track& track = tracks[size_t(i)];
    if (i == count - 1) {
      track.current = std::max(left, 0);
    } else {
      // A track squeezed below its minimum disappears, as a frame too small for both panes shows one.
      int size = std::min(track.ideal, std::max(left - kBar, 0));
      if (size < track.minimum) size = 0;
      track.current = size;
      left -= size + kBar;
    }
  }
}

void SplitterWindow::RecalcLayout() {
  RECT client = {};
  ::GetClientRect(Handle(), &client);
  Lay(rows_, rowCount_, client.bottom);
  Lay(columns_, columnCount_, client.right);
  // Moving all panes in one batch keeps them from repainting between moves.
  HDWP positions = ::BeginDeferWindowPos(rowCount_ * columnCount_);
  int y = 0;
  for (int row = 0; row < rowCount_; ++row) {
    int x = 0;
    for (int column = 0; column < columnCount_; ++column) {
      if (HWND pane = GetPane(row, column))
        positions = ::DeferWindowPos(positions, pane, nullptr, x, y, columns_[size_t(column)].current,
                                     rows_[size_t(row)].current, SWP_NOZORDER | SWP_NOACTIVATE);
      // A cell without a pane still takes its space, so the panes after it stay in place.
      x += columns_[size_t(column)].current + kBar;
    }
    y += rows_[size_t(row)].current + kBar;
  }
  ::EndDeferWindowPos(positions);
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

// Only the bars between tracks count. With a first row 100 high, row bar 0 covers y 100 to 104. A
// point where two bars cross sets both.
void SplitterWindow::BarAt(int x, int y, int& rowBar, int& columnBar) const {
  rowBar = columnBar = -1;
  int edge = 0;
  for (int row = 0; row + 1 < rowCount_; ++row) {
    edge += rows_[size_t(row)].current;
    if (y >= edge && y < edge + kBar) rowBar = row;
    edge += kBar;
  }
  edge = 0;
  for (int column = 0; column + 1 < columnCount_; ++column) {
    edge += columns_[size_t(column)].current;
    if (x >= edge && x < edge + kBar) columnBar = column;
    edge += kBar;
  }
}

void SplitterWindow::BeginDrag() {
  // These copies let EndDrag(false) restore the sizes the drag began with.
  rowsBefore_ = rows_;
  columnsBefore_ = columns_;
  ::SetCapture(Handle());
  // The keys come here while the bar moves, so that Escape reaches the drag wherever the focus was.
  focusBefore_ = ::GetFocus();
  ::SetFocus(Handle());
}

void SplitterWindow::Drag(int x, int y) {
  auto startOf = [](const std::vector<Track>& tracks, int index) {
    int start = 0;
    for (int i = 0; i < index; ++i) start += tracks[size_t(i)].current + kBar;
    return start;
  };
  // The ideal becomes the distance from the track's start to the pointer. With column 0 at 100,
  // column 1 starts at 105, so x = 300 gives an ideal of 195; Lay then clamps it.
  if (draggingRow_ >= 0) rows_[size_t(draggingRow_)].ideal = std::max(0, y - startOf(rows_, draggingRow_));
  if (draggingColumn_ >= 0)
    columns_[size_t(draggingColumn_)].ideal = std::max(0, x - startOf(columns_, draggingColumn_));
  RecalcLayout();
}

void SplitterWindow::EndDrag(bool keep) {
  if (!Dragging()) return;
  // The drag is cleared first: ReleaseCapture sends WM_CAPTURECHANGED, which calls EndDrag(true)
  // again, and that call must find no drag.
  draggingRow_ = draggingColumn_ = -1;
  if (!keep) {
    rows_ = rowsBefore_;
    columns_ = columnsBefore_;
    RecalcLayout();
  }
  if (::GetCapture() == Handle()) ::ReleaseCapture();
  // The focus goes back only if the splitter still holds it; if the earlier window is gone,
  // nothing gets the focus.
  if (::GetFocus() == Handle()) ::SetFocus(::IsWindow(focusBefore_) ? focusBefore_ : nullptr);
  focusBefore_ = nullptr;
}

bool SplitterWindow::PreTranslateMessage(MSG& message) {
  // Before the frame's accelerators, which may give Escape a command of its own.
  if (!Dragging() || message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE) return false;
  EndDrag(false);
  return true;
}

LRESULT SplitterWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The coordinates are signed, so a captured pointer left of or above the window gives negative
  // values.
  const int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
  switch (message) {
    case WM_SIZE:
      RecalcLayout();
      return 0;
    case WM_SETCURSOR: {
      // The pointer is read directly because WM_SETCURSOR's lParam holds hit-test codes, not a
      // point; where bars cross, the column bar's cursor wins.
      POINT p;
      ::GetCursorPos(&p);
      ::ScreenToClient(Handle(), &p);
      int rowBar, columnBar;
      BarAt(p.x, p.y, rowBar, columnBar);
      if (rowBar < 0 && columnBar < 0) break;
      ::SetCursor(::LoadCursor(nullptr, columnBar >= 0 ? IDC_SIZEWE : IDC_SIZENS));
      return TRUE;
    }
    case WM_LBUTTONDOWN:
      // A press anywhere sets both indices; away from the bars they stay at −1 and no drag begins.
      BarAt(x, y, draggingRow_, draggingColumn_);
      if (Dragging()) BeginDrag();
      return 0;
    case WM_MOUSEMOVE:
      if (Dragging() && ::GetCapture() == Handle()) Drag(x, y);
      return 0;
    case WM_LBUTTONUP:
    // Losing the capture ends the drag and keeps its sizes.
    case WM_CAPTURECHANGED:
      EndDrag(true);
      return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
      // Panes' notifications belong to the frame, as if the splitter were not there.
      return ::SendMessageA(::GetParent(Handle()), message, wParam, lParam);
    default:
      break;
  }
  return Default(message, wParam, lParam);
}
