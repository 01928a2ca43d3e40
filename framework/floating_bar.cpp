#include "floating_bar.h"

#include <commctrl.h>

#include <climits>

namespace {

// No close box: nothing in the menus would bring a closed bar back.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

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
  }
  SetText(bar.GetText());
  bar.SetGrip(GripEdge::None);
  ::SetParent(bar.Handle(), Handle());
  // Commands and tips still go to the frame.
  ::SendMessageA(bar.Handle(), TB_SETPARENT, reinterpret_cast<WPARAM>(frame), 0);
  ::ShowWindow(bar.Handle(), SW_SHOW);
  const SIZE overhead = FrameOverhead();
  RECT window = {topLeft.x, topLeft.y, topLeft.x + bar.Arrange(INT_MAX).cx + overhead.cx, topLeft.y};
  Fit(window, false, false);
  ::SetWindowPos(Handle(), nullptr, window.left, window.top, window.right - window.left, window.bottom - window.top,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
  return true;
}

bool FloatingBar::Shown() const { return Handle() && (::GetWindowLongPtrA(Handle(), GWL_STYLE) & WS_VISIBLE); }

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
      if (bar_) {
        bar_->Arrange(LOWORD(lParam));
        ::MoveWindow(bar_->Handle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      }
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
