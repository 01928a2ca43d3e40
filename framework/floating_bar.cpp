#include "floating_bar.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

namespace {

// No close box: nothing in the menus would bring a closed bar back.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
// Where no window manager keeps an owned window above its owner (Wine's own desktop), a click
// that gives a window of the frame the focus raises the frame over the bar, and nothing tells the
// bar: it looks.
constexpr UINT_PTR kKeepAboveTimer = 1;
constexpr UINT kKeepAboveMilliseconds = 100;

SIZE FrameOverhead() {
  RECT frame = {0, 0, 0, 0};
  ::AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

bool FloatingBar::Float(HWND frame, ToolBar& bar, POINT topLeft) {
  bar_ = &bar;
  if (!Handle()) {
    const char* className = RegisterWindowClass("VireldanFloatingBar", reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    if (!Create(kExStyle, "", kStyle, topLeft.x, topLeft.y, 0, 0, frame, nullptr, className)) return false;
    ::SetTimer(Handle(), kKeepAboveTimer, kKeepAboveMilliseconds, nullptr);
  }
  SetText(bar.GetText());
  bar.SetGrip(GripEdge::None);
  ::SetParent(bar.Handle(), Handle());
  // Commands and tips still go to the frame.
  ::SendMessageA(bar.Handle(), TB_SETPARENT, reinterpret_cast<WPARAM>(frame), 0);
  ::ShowWindow(bar.Handle(), SW_SHOW);
  const SIZE overhead = FrameOverhead();
  RECT window = {topLeft.x, topLeft.y, topLeft.x + bar.Arrange(INT_MAX).cx + overhead.cx, topLeft.y};
  FitIntoWorkArea(window);
  ::SetWindowPos(Handle(), nullptr, window.left, window.top, window.right - window.left, window.bottom - window.top,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
  // A window of the size it had the last time gets no WM_SIZE, and the bar comes from the frame
  // with the size it had docked there.
  SizeBarToClient();
  return true;
}

void FloatingBar::SizeBarToClient() {
  RECT client = {};
  ::GetClientRect(Handle(), &client);
  bar_->Arrange(client.right);
  ::MoveWindow(bar_->Handle(), 0, 0, client.right, client.bottom, TRUE);
}

void FloatingBar::FitIntoWorkArea(RECT& window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoA(::MonitorFromPoint(POINT{window.left, window.top}, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  // Narrower than one row, the bar takes more rows.
  window.right = window.left + std::min(window.right - window.left, work.right - work.left);
  Fit(window, false, false);
  const LONG width = window.right - window.left, height = window.bottom - window.top;
  window.left = std::max(work.left, std::min(window.left, work.right - width));
  window.top = std::max(work.top, std::min(window.top, work.bottom - height));
  window.right = window.left + width;
  window.bottom = window.top + height;
}

bool FloatingBar::Shown() const { return Handle() && (::GetWindowLongPtrA(Handle(), GWL_STYLE) & WS_VISIBLE); }

void FloatingBar::KeepAboveOwner() {
  // Only the top of the z-order is raised on the display too: the bar comes up there while its
  // owner is the window in front, not over the windows of another program.
  const HWND owner = ::GetWindow(Handle(), GW_OWNER);
  if (!Shown() || !owner || ::GetForegroundWindow() != owner) return;
  for (HWND below = ::GetWindow(owner, GW_HWNDNEXT); below; below = ::GetWindow(below, GW_HWNDNEXT)) {
    if (below != Handle()) continue;
    ::SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return;
  }
}

void FloatingBar::Fit(RECT& window, bool keepRight, bool keepBottom) {
  const SIZE overhead = FrameOverhead();
  const int clientWidth = window.right - window.left - overhead.cx;
  const SIZE bar = bar_->Arrange(clientWidth > 0 ? clientWidth : 0);
  const int width = bar.cx + overhead.cx, height = bar.cy + overhead.cy;
  if (keepRight) window.left = window.right - width;
  else window.right = window.left + width;
  if (keepBottom) window.top = window.bottom - height;
  else window.bottom = window.top + height;
}

void FloatingBar::FitToBar() {
  if (!Shown()) return;
  RECT window = {};
  ::GetWindowRect(Handle(), &window);
  Fit(window, false, false);
  ::SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT FloatingBar::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZING: {
      RECT& window = *reinterpret_cast<RECT*>(lParam);
      if (wParam == WMSZ_TOP || wParam == WMSZ_BOTTOM) {
        ::GetWindowRect(Handle(), &window);  // the rows follow the width, not the other way
        return TRUE;
      }
      const bool left = wParam == WMSZ_LEFT || wParam == WMSZ_TOPLEFT || wParam == WMSZ_BOTTOMLEFT;
      const bool top = wParam == WMSZ_TOPLEFT || wParam == WMSZ_TOPRIGHT;
      Fit(window, left, top);
      return TRUE;
    }
    case WM_GETMINMAXINFO:
      // As narrow as one button: a column of them.
      if (bar_) {
        const SIZE overhead = FrameOverhead();
        const LRESULT button = ::SendMessageA(bar_->Handle(), TB_GETBUTTONSIZE, 0, 0);
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{overhead.cx + LOWORD(button), overhead.cy + HIWORD(button)};
      }
      return 0;
    case WM_SIZE:
      if (bar_) SizeBarToClient();
      return 0;
    case WM_TIMER:
      if (wParam != kKeepAboveTimer) break;
      KeepAboveOwner();
      return 0;
    case WM_NCLBUTTONDBLCLK:
      if (wParam != HTCAPTION || !onDock_) break;
      onDock_();
      return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      PassOnToDescendants(message, wParam, lParam);
      break;
    case WM_CLOSE:
      return 0;  // closing would take the bar with it
    default:
      break;
  }
  return Default(message, wParam, lParam);
}
