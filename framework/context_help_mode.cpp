#include "context_help_mode.h"

namespace {

// How long the mode waits for a message before it looks again whether it still holds the pointer
// and the front: losing them comes as sent messages, which wake no wait for the queue.
constexpr DWORD kRecheckMilliseconds = 200;

bool OfThisThread(HWND window) {
  return window && ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId();
}

class HelpMode {
 public:
  HelpMode(HWND frame, const std::function<UINT(HWND, POINT)>& commandAt, ContextHelpChoice& choice)
      : frame_(frame), commandAt_(commandAt), choice_(choice), helpCursor_(::LoadCursor(nullptr, IDC_HELP)) {}

  bool Run() {
    const HCURSOR previous = ::SetCursor(helpCursor_);
    ::SetCapture(frame_);
    bool chosen = false;
    while (StillOn()) {
      MSG message;
      if (!::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kRecheckMilliseconds, QS_ALLINPUT);
        continue;
      }
      if (message.message == WM_QUIT) {
        ::PostQuitMessage(int(message.wParam));  // for the loop that runs the mode
        break;
      }
      const Outcome outcome = Take(message);
      if (outcome == Outcome::kGoOn) continue;
      chosen = outcome == Outcome::kChosen;
      break;
    }
    if (::GetCapture() == frame_) ::ReleaseCapture();
    ::SetCursor(previous);
    return chosen;
  }

 private:
  enum class Outcome { kGoOn, kChosen, kCancelled };

  bool StillOn() const {
    return ::IsWindow(frame_) && ::GetCapture() == frame_ && OfThisThread(::GetForegroundWindow());
  }

  Outcome Take(MSG& message) {
    switch (message.message) {
      case WM_COMMAND:
        // A menu item chosen from the menu bar during the mode.
        if (message.hwnd != frame_ || message.lParam != 0) break;
        choice_.command = LOWORD(message.wParam);
        return Outcome::kChosen;
      case WM_KEYDOWN:
        return message.wParam == VK_ESCAPE ? Outcome::kCancelled : Outcome::kGoOn;
      case WM_KEYUP:
      case WM_CHAR:
      case kKeyF1Message:  // the F1 that started the mode asks for nothing more
        return Outcome::kGoOn;
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        return Outcome::kCancelled;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        return Click(message.pt);
      case WM_SYSKEYDOWN:
      case WM_SYSKEYUP:
      case WM_SYSCHAR:
        // Alt opens the menu bar, whose command is then the one asked about.
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
        Recapture();
        return Outcome::kGoOn;
      default:
        if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) {
          ::SetCursor(helpCursor_);
          return Outcome::kGoOn;
        }
        break;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
    return Outcome::kGoOn;
  }

  Outcome Click(POINT screen) {
    const HWND window = ::WindowFromPoint(screen);
    if (!OfThisThread(window)) return Outcome::kCancelled;
    const LPARAM at = MAKELPARAM(screen.x, screen.y);
    if (window == frame_ && ::SendMessageA(frame_, WM_NCHITTEST, 0, at) == HTMENU) {
      // The menu opens as for any click on it; the item chosen there comes as a posted command.
      ::ReleaseCapture();
      ::SendMessageA(frame_, WM_NCLBUTTONDOWN, HTMENU, at);
      Recapture();
      return Outcome::kGoOn;
    }
    choice_.window = window;
    choice_.screen = screen;
    choice_.command = commandAt_(window, screen);
    return Outcome::kChosen;
  }

  void Recapture() {
    if (!::IsWindow(frame_)) return;
    ::SetCapture(frame_);
    ::SetCursor(helpCursor_);
  }

  HWND frame_;
  const std::function<UINT(HWND, POINT)>& commandAt_;
  ContextHelpChoice& choice_;
  HCURSOR helpCursor_;
};

}  // namespace

bool RunContextHelpMode(HWND frame, const std::function<UINT(HWND window, POINT screen)>& commandAt,
                        ContextHelpChoice& choice) {
  return HelpMode(frame, commandAt, choice).Run();
}
