#include "disabled_window.h"

namespace {

bool OfThisProcess(HWND window) {
  DWORD process = 0;
  return window && ::GetWindowThreadProcessId(window, &process) && process == ::GetCurrentProcessId();
}

}  // namespace

DisabledWindow::DisabledWindow(HWND window) : window_(window), inFront_(OfThisProcess(::GetForegroundWindow())) {
  ::EnableWindow(window_, FALSE);
}

// A window of another thread shown in front meanwhile (a progress window) that goes while this
// one takes no input hands the activation to whatever lies behind: no window, or another
// program's, and the user's keys would reach nothing of ours. The program in front when the work
// began is in front again when it ends.
DisabledWindow::~DisabledWindow() {
  ::EnableWindow(window_, TRUE);
  if (inFront_ && !OfThisProcess(::GetForegroundWindow())) ::SetForegroundWindow(window_);
}
