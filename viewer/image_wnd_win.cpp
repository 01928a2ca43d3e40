// Opening an image window: loading the picture, making the frame in its mode, placing it on the
// screen, and its place in the main frame's list until it goes.
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "annotation_wnd.h"
#include "app.h"
#include "app_settings.h"
#include "full_screen_wnd.h"
#include "image_sound.h"
#include "image_wnd.h"
#include "frame_link.h"
#include "program_help.h"
#include "program_state.h"
#include "scope_exit.h"
#include "wait_cursor.h"

namespace {

// Shown by LoadFile only when the open is not quiet; a quiet open fails without a message.
constexpr char kLoadError[] = "Error loading image file";
constexpr char kTransferError[] = "Error transferring image file";
constexpr char kUntitled[] = "untitled.jpg";
constexpr int kFullSizeLoad = 5;
// WM_DESTROY kills timer ids 1 to 4 by number, so these ids, and the ones the input and view code
// use, must stay in that range.
constexpr UINT_PTR kDismissTimer = 1;
constexpr UINT_PTR kAnimationTimer = 3;

// SwitchToPanZoom adds the same boxes and scroll bars to an autosizing window while it is open,
// rather than making it anew in this style.
constexpr DWORD kPanZoomStyle = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL;
// No minimise or maximise box, but a thick frame: a user resize reaches OnSize, which arms the
// refit timer.
constexpr DWORD kAutosizingStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPSIBLINGS;
// The autosizing window's small caption leaves more of the screen to the picture.
constexpr DWORD kAutosizingExStyle = WS_EX_TOOLWINDOW;

// The corners' cycle: the counter moves on (modulo 4) before each placement, so the first window
// goes to the top right.
int g_cornerCounter = 0;

// Returns the current directory with a trailing backslash. If the call fails, or the path does not
// fit the buffer, the result is just a single backslash. For example, a directory without a
// trailing backslash gains one, and a root that already ends in one is left as it is.
std::string CurrentFolder() {
  char folder[MAX_PATH] = {};
  const DWORD length = ::GetCurrentDirectoryA(sizeof folder, folder);
  std::string result = length && length < sizeof folder ? std::string(folder, length) : std::string();
  if (result.empty() || result.back() != '\\') result += '\\';
  return result;
}

// Null when there is no main frame, so the message boxes have no owner and new windows have no
// parent.
HWND MainFrameHandle() { return g_program.mainFrame ? g_program.mainFrame->Handle() : nullptr; }

// A window that failed is not up: the main frame owns its message.
void TellUser(const char* text) {
  ::MessageBoxA(MainFrameHandle(), text, MessageCaption(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// path_ is a plain concatenation, so the folder must already end in its separator.
CImageWnd::CImageWnd(const std::string& folder, const std::string& name)
    : fileName_(name), folder_(folder), path_(folder + name) {}

CImageWnd::~CImageWnd() { CloseAnnotation(); }

// Autosizing frames measure with the small caption. OpenFile measures again without it once
// loading has chosen pan/zoom, so overhead_ always matches the frame that is really made.
void CImageWnd::MeasureScreen(bool smallCaption) {
  RECT desktop = {};
  ::GetClientRect(::GetDesktopWindow(), &desktop);
  // A window never needs more room than a maximised one has.
  screenBox_ = {std::min<int>(desktop.right, ::GetSystemMetrics(SM_CXMAXIMIZED)),
                std::min<int>(desktop.bottom, ::GetSystemMetrics(SM_CYMAXIMIZED))};
  overhead_ = FrameOverhead(::GetSystemMetrics(smallCaption ? SM_CYSMCAPTION : SM_CYCAPTION),
                            {::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)},
                            {::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER)});
}

// Runs in order: measure, size the box, load, create the frame, present. Until Present sets
// ownsItself_, this function deletes the object on each failure. Afterwards the window frees
// itself, so a null result from Present needs no delete.
CImageWnd* CImageWnd::OpenFile(const std::string& folder, const std::string& name, bool quiet, OpenMode mode) {
  WaitCursor wait;
  const auto& frames = g_settings.pictureFrames;
  auto* window = new CImageWnd(folder, name);
  window->MeasureScreen(true);
  const WindowSize box = WindowBox(window->screenBox_, {frames.viewstyle, frames.preferedsize, frames.scalingmode}, mode);
  if (!window->LoadFile(quiet, mode, LoadBox(box, window->overhead_))) {
    delete window;
    return nullptr;
  }
  const HWND parent = frames.ontop && !quiet ? MainFrameHandle() : nullptr;
  bool created;
  if (window->panZoom_) {
    window->MeasureScreen(false);
    created = window->CreatePanZoomFrame(parent, box);
  } else {
    created = window->CreateAutosizingFrame(parent);
  }
  if (!created) {
    delete window;
    return nullptr;
  }
  return window->Present(mode);
}

// When the settings and the mode allow, the picture is first loaded scaled into the box. If that
// load is neither valid nor in error, the file is loaded again at full size, and a full-size load
// always means pan/zoom. An animated picture forces pan/zoom as well.
bool CImageWnd::LoadFile(bool quiet, OpenMode mode, WindowSize loadBox) {
  const auto& frames = g_settings.pictureFrames;
  const OpeningSettings opening = {frames.viewstyle, frames.preferedsize, frames.scalingmode};
  bool full = !LoadsScaled(opening, mode);
  if (!full) {
    image_.LoadImageA(path_.c_str(), loadBox.width, loadBox.height, ScaledLoadMode(frames.scalingmode));
    full = !image_.m_valid && !image_.m_loadError;
  }
  if (full) {
    image_.LoadImageA(path_.c_str(), 0, 0, kFullSizeLoad);
    panZoom_ = true;
  }
  if (image_.m_loadError || !image_.m_valid) {
    if (!quiet) TellUser(kLoadError);
    return false;
  }
  if (image_.m_animated) panZoom_ = true;
  return true;
}

// The scroll bar sizes enter the window size because this frame always has both bars.
bool CImageWnd::CreatePanZoomFrame(HWND parent, WindowSize box) {
  xAxis_.centre = image_.m_width / 2;
  yAxis_.centre = image_.m_height / 2;
  const WindowSize bars = {::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)};
  window_ = PanZoomWindowSize({image_.m_width, image_.m_height}, overhead_, bars, box);
  // Made larger than it will be, so that laying out the first time sees room for the whole picture.
  const RECT area = {0, 0, window_.width + 80, window_.height + 80};
  sizingItself_ = true;
  const bool created = Create(0, fileName_.c_str(), kPanZoomStyle, area.left, area.top, area.right, area.bottom,
                              parent, nullptr, RegisterWindowClass("VireldanImage", nullptr));
  if (created) {
    Layout();
    ::SetWindowPos(Handle(), nullptr, 0, 0, window_.width, window_.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  sizingItself_ = false;
  return created;
}

// Made at 100 by 100 at the origin; Place gives the window its real position and size.
// sizingItself_ makes OnSize return before it arms the refit timer for these changes.
bool CImageWnd::CreateAutosizingFrame(HWND parent) {
  window_ = {image_.m_width + overhead_.width, image_.m_height + overhead_.height};
  sizingItself_ = true;
  const bool created = Create(kAutosizingExStyle, fileName_.c_str(), kAutosizingStyle, 0, 0, 100, 100, parent,
                              nullptr, RegisterWindowClass("VireldanImage", nullptr));
  sizingItself_ = false;
  return created;
}

void CImageWnd::Place() {
  // The two random values are masked to the range 0 to 32767. The corner counter is handed in for
  // the corner cycle.
  const Placement at = PlaceWindow(g_settings.pictureFrames.position, screenBox_, window_, g_cornerCounter,
                                   std::rand() & 0x7FFF, std::rand() & 0x7FFF);
  windowPosition_ = {at.x, at.y};
  // Without the flag, an autosizing window would treat its own placement as a user resize and
  // refit after it.
  sizingItself_ = true;
  ::SetWindowPos(Handle(), nullptr, at.x, at.y, window_.width, window_.height, SWP_NOZORDER | SWP_NOACTIVATE);
  sizingItself_ = false;
}

// From here on the window owns itself, and OnFinalMessage deletes it. The handle is kept in a
// local because AddImageWindow may destroy, and so free, this object. After that only the saved
// handle is checked, and no member is touched.
CImageWnd* CImageWnd::Present(OpenMode mode) {
  ownsItself_ = true;
  const HWND handle = Handle();
  ::SetWindowContextHelpId(handle, kImageWindowContext);
  Place();
  UpdateTitle();
  if (g_program.mainFrame) g_program.mainFrame->AddImageWindow(handle);
  // The main frame's limit on open windows may have closed this very one.
  if (!::IsWindow(handle)) return nullptr;
  ShowOpened(mode);
  return this;
}

void CImageWnd::StartAnimation() {
  // frameDelay is counted in tens of milliseconds, with at least one: a delay of 5 gives a 50 ms
  // timer, and 0 or less gives 10 ms. OnTimer calls this again after each frame, so every frame
  // gets its own delay.
  if (image_.m_animated) ::SetTimer(Handle(), kAnimationTimer, UINT(std::max(image_.m_frameDelay, 1)) * 10, nullptr);
}

void CImageWnd::ShowOpened(OpenMode mode) {
  const auto& frames = g_settings.pictureFrames;
  StartAnimation();
  if (OpensFullScreen(frames.viewstyle, mode) && g_program.fullScreen)
    g_program.fullScreen->ShowImage(&image_, Handle());
  if (frames.dismissondelay)
    ::SetTimer(Handle(), kDismissTimer, UINT(std::max(frames.dismisstime, 0)) * 1000, nullptr);
  if (g_settings.audio.playondisplay) PlayImageSound(path_);
  ::ShowWindow(Handle(), SW_SHOW);
  // The full-screen window stays in front when it shows the picture.
  if (g_program.fullScreen && g_program.fullScreen->IsShowing())
    ::SetWindowPos(g_program.fullScreen->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

CImageWnd* CImageWnd::CImageWndFromDib(HGLOBAL dib) { return FromPicture(nullptr, dib); }

CImageWnd* CImageWnd::CImageWndFromImage(const Cimage& image) { return FromPicture(&image, nullptr); }

// A picture from memory or a DIB opens as an untitled window in the current folder. It is always
// pan/zoom and marked modified, so closing asks about saving, and printing and full screen use the
// picture in memory. The image is copied at 1:1 through ZoomImage.
CImageWnd* CImageWnd::FromPicture(const Cimage* image, HGLOBAL dib) {
  WaitCursor wait;
  auto* window = new CImageWnd(CurrentFolder(), kUntitled);
  if (image)
    window->image_.ZoomImage(const_cast<Cimage*>(image), 1, 1, 0, 0, image->m_width, image->m_height, 0);
  else
    window->image_.FromDIB(dib);
  window->panZoom_ = true;
  window->modified_ = true;
  window->MeasureScreen(false);
  const auto& frames = g_settings.pictureFrames;
  const WindowSize box = WindowBox(window->screenBox_, {frames.viewstyle, frames.preferedsize, frames.scalingmode},
                                   OpenMode::NeverFullScreen);
  if (!window->image_.m_valid || window->image_.m_loadError || !window->CreatePanZoomFrame(MainFrameHandle(), box)) {
    TellUser(kTransferError);
    delete window;
    return nullptr;
  }
  return window->Present(OpenMode::NeverFullScreen);
}

void CImageWnd::UpdateTitle() {
  // In autosizing mode the title shows the image's own scale pair instead of zoom_.
  const ZoomRatio shown = panZoom_ ? zoom_ : ZoomRatio{image_.m_scaleNum, image_.m_scaleDen};
  SetText(ImageWindowTitle(fileName_, image_.m_origWidth, image_.m_origHeight, shown.num, shown.den));
}

// The window stays open when ConfirmClose declines, for example while its own dialog or tracker
// loop is still running.
void CImageWnd::OnClose() {
  if (ConfirmClose()) Destroy();
}

// When a WndProc call is still on the stack (a dialog or tracker loop running inside a message),
// deleting now would free the object under it. The delete then waits for the outermost call to
// return.
void CImageWnd::OnFinalMessage() {
  if (!ownsItself_) return;
  if (runningMessages_ > 0)
    freeWhenReturned_ = true;
  else
    delete this;
}

// Counts nested calls. For example, a save dialog opened from WM_CLOSE destroys the window, the
// count is 2 at that moment, so the object is only flagged. It is deleted when the count drops
// back to 0.
LRESULT CImageWnd::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  ++runningMessages_;
  const ScopeExit returned([this] {
    if (--runningMessages_ == 0 && freeWhenReturned_) delete this;
  });
  return HandleMessage(message, wParam, lParam);
}

LRESULT CImageWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the picture and the margins itself, so the background is never erased.
      return 1;
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_GETMINMAXINFO:
      // Lets the user drag the frame down to one pixel.
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{1, 1};
      return 0;
    case WM_ACTIVATE:
      // Activation moves this window to the front of the main frame's list.
      if (LOWORD(wParam) != WA_INACTIVE && g_program.mainFrame) g_program.mainFrame->BringImageWindowFirst(Handle());
      break;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL: {
      // wheel_ turns the accumulated delta into a count of whole lines. A positive count scrolls
      // down that many line steps, a negative count scrolls up.
      const int lines = wheel_.Add(GET_WHEEL_DELTA_WPARAM(wParam));
      for (int i = 0; i < lines; ++i) Scroll(SB_VERT, SB_LINEDOWN);
      for (int i = 0; i > lines; --i) Scroll(SB_VERT, SB_LINEUP);
      return 0;
    }
    case WM_KEYDOWN:
      OnKeyDown(UINT(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(UINT(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp();
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk();
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_RBUTTONDOWN:
      OnRButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_SETCURSOR:
      // While a crop tracker exists, it picks the cursor over the client from the current mouse
      // position.
      if (tracker_ && LOWORD(lParam) == HTCLIENT) {
        POINT point = {};
        ::GetCursorPos(&point);
        ::ScreenToClient(Handle(), &point);
        tracker_->SetCursor(point);
        return TRUE;
      }
      break;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: a drag or a line in progress ends where it is.
      dragging_ = false;
      drawingLine_ = false;
      break;
    case WM_DESTROY:
      // The crop tracker goes with the record: its own loop may still be running on it.
      CloseAnnotation();
      // Covers the dismiss, resize, animation and hold timers.
      for (UINT_PTR timer = 1; timer <= 4; ++timer) ::KillTimer(Handle(), timer);
      if (g_program.fullScreen) g_program.fullScreen->HideImage();
      if (g_program.mainFrame) g_program.mainFrame->RemoveImageWindow(Handle());
      break;
    default:
      break;
  }
  // Cases that break, and any message not handled above, still reach the base frame's handling.
  return FrameWindow::WndProc(message, wParam, lParam);
}
