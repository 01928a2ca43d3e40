/*
 * Shows one picture on a topmost popup window covering the primary screen, centred and draggable,
 * until a key or a click hides it. ShowFile loads a file fitted to the screen into the window's
 * own fileImage_, while ShowImage shows a picture the caller keeps; both go through Show, which
 * records the picture and owner, centres the picture, then shows and focuses the window. WndProc
 * routes mouse messages to dragging, keys to OnKeyDown and painting to Paint, all sharing image_,
 * position_ and showing_. HideImage resets that state and hides the window without destroying it.
 */
#include "full_screen_wnd.h"

#include <windowsx.h>

#include "app.h"
#include "app_settings.h"
#include "full_screen_placement.h"
#include "image_sound.h"
#include "panes.h"
#include "picture_on_white.h"
#include "private_messages.h"
#include "program_help.h"

namespace {

// Decode fitted exactly into the screen.
constexpr int kFitExactly = 4;

}  // namespace

bool CFullScreenWnd::Create() {
  // The static local registers the class on the first Create only; later calls reuse the returned
  // name.
  static const char* className = RegisterWindowClass("VireldanFullScreen", nullptr);
  return Window::Create(WS_EX_TOPMOST, "", WS_POPUP | WS_CLIPSIBLINGS, 0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                        ::GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, className);
}

void CFullScreenWnd::ShowImage(Cimage* image, HWND owner) { Show(image, owner); }

void CFullScreenWnd::ShowFile(const std::string& path, HWND owner) {
  // The load replaces fileImage_, so the picture belongs to the window and stays valid for as long
  // as it is shown.
  fileImage_.LoadImageA(path.c_str(), ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                        kFitExactly);
  Show(&fileImage_, owner);
  if (g_settings.audio.playondisplay) PlayImageSound(path);
}

void CFullScreenWnd::HideImage() {
  // Dropping the loaded picture frees its memory while the window is hidden; clearing image_ makes
  // a late Paint draw plain black.
  fileImage_ = Cimage();
  image_ = nullptr;
  owner_ = nullptr;
  dragging_ = false;
  // Capture is released only when this window holds it; releasing unconditionally would end
  // another window's capture.
  if (::GetCapture() == Handle()) ::ReleaseCapture();
  ::ShowWindow(Handle(), SW_HIDE);
  showing_ = false;
}

void CFullScreenWnd::Show(Cimage* image, HWND owner) {
  image_ = image;
  owner_ = owner;
  // The whole screen, also when its size changed since the window was made.
  screenWidth_ = ::GetSystemMetrics(SM_CXSCREEN);
  screenHeight_ = ::GetSystemMetrics(SM_CYSCREEN);
  // A picture without pixels, such as a failed load, is centred as if it had zero size.
  const bool hasPicture = image_ && image_->m_pixels;
  position_.x = CentredOffset(screenWidth_, hasPicture ? image_->m_width : 0);
  position_.y = CentredOffset(screenHeight_, hasPicture ? image_->m_height : 0);
  ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, screenWidth_, screenHeight_, SWP_SHOWWINDOW);
  showing_ = true;
  ::SetForegroundWindow(Handle());
  ::SetFocus(Handle());
  ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CFullScreenWnd::Paint() {
  // Before Show or after HideImage there is nothing to draw, so the whole client is painted black.
  if (!image_ || !showing_) {
    PaintPictureOnBackground(Handle(), nullptr, 0, 0, RGB(0, 0, 0));
    return;
  }
  const bool hasPicture = image_->m_pixels != nullptr;
  const COLORREF background =
      g_settings.slideShow.match && hasPicture ? COLORREF(image_->FindCommonColor()) : RGB(0, 0, 0);
  PaintPictureOnBackground(Handle(), image_, position_.x, position_.y, background);
}

void CFullScreenWnd::OnKeyDown(WPARAM key) {
  if (key != VK_SPACE) {
    HideImage();
    return;
  }
  // The view selects the next file and shows it here; with no view there is nothing to page to.
  if (HWND view = ThumbnailPaneWindow()) ::PostMessageA(view, WM_SELECT_ADJACENT, 0, 1);
}

void CFullScreenWnd::Drag(POINT pointer) {
  if (!image_ || !image_->m_pixels) return;
  // Each step is the pointer's travel since lastMouse_, which button-down sets and every move
  // updates, so the same travel is never applied twice.
  position_.x = DraggedOffset(position_.x, pointer.x - lastMouse_.x, screenWidth_, image_->m_width);
  position_.y = DraggedOffset(position_.y, pointer.y - lastMouse_.y, screenHeight_, image_->m_height);
  lastMouse_ = pointer;
  ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CFullScreenWnd::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT pointer = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Paint covers the whole client itself; skipping the erase avoids a flash of background
      // under the picture.
      return 1;
    case WM_LBUTTONDOWN:
      lastMouse_ = pointer;
      dragging_ = true;
      ::SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP:
      dragging_ = false;
      if (::GetCapture() == Handle()) ::ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      // Losing capture, to another window or through HideImage, ends the drag, so later moves
      // without the button do not pan.
      dragging_ = false;
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) Drag(pointer);
      return 0;
    case WM_LBUTTONDBLCLK:
      // The close is posted rather than sent, so the owner closes after this message returns, and
      // this window has already hidden itself.
      if (owner_) ::PostMessageA(owner_, WM_CLOSE, 0, 0);
      HideImage();
      return 0;
    case WM_RBUTTONDOWN:
      HideImage();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Alt and F10 leave too: a topmost window must never trap the user.
      OnKeyDown(wParam);
      return 0;
    case WM_HELP:
      // F1 has left full screen, as every key does; its topic opens in front of what is left.
      if (App::Instance()) App::Instance()->OnHelp(Handle(), kFullScreenContext);
      // TRUE marks the help request as handled.
      return TRUE;
    default:
      return Default(message, wParam, lParam);
  }
}
