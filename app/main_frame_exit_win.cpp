// The way out: the main frame's close (File > Exit, its close box) and the end of the Windows
// session ask about everything the user could lose, then end the work and save what the next
// start reads.
#include "main_frame.h"

#include <vector>

#include "favorites_dlg.h"
#include "panes.h"
#include "preview_wnd.h"
#include "program_state.h"
#include "vireldan_app.h"

namespace {

struct MessageWindowSearch {
  HWND owner;
  HMODULE library;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectMessageWindow(HWND window, LPARAM search) {
  auto& s = *reinterpret_cast<MessageWindowSearch*>(search);
  if (::GetWindow(window, GW_OWNER) == s.owner &&
      reinterpret_cast<HMODULE>(::GetWindowLongPtrA(window, GWLP_HINSTANCE)) == s.library)
    s.found.push_back(window);
  return TRUE;
}

}  // namespace

// The mail library's message windows are the frame's own pop-ups made from that library's
// resources, in this thread; finding them so needs nothing more from the library than its
// windows' own close. Its dialogs are owned by a message window, not by the frame.
std::vector<HWND> CMainFrame::MessageWindows() const {
  MessageWindowSearch search{Handle(), mailer_, {}};
  if (mailer_) ::EnumThreadWindows(::GetCurrentThreadId(), CollectMessageWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Each asks as its close box does. A minimised frame hides the pop-ups it owns: restored, it
// shows them again, so each question is seen with its message. One still hidden then is already
// going once its send has stopped; it goes with the frame at the latest, which stops its send and
// waits for it.
bool CMainFrame::CloseMessageWindows() {
  const std::vector<HWND> windows = MessageWindows();
  if (::IsIconic(Handle()) && !windows.empty()) {
    ::ShowWindow(Handle(), SW_RESTORE);
    ::ShowOwnedPopups(Handle(), TRUE);
  }
  for (HWND window : windows) {
    if (!::IsWindowVisible(window)) continue;
    ::SendMessageA(window, WM_CLOSE, 0, 0);
    if (::IsWindow(window) && ::IsWindowVisible(window)) return false;
  }
  return true;
}

// A disabled frame has a modal window of its own up (the options, a print job): a close sent
// from outside then would take the frame down under that window's code, so it is refused.
bool CMainFrame::CloseWindowsForExit() {
  return ::IsWindowEnabled(Handle()) && CloseImageWindows() && CloseMessageWindows();
}

void CMainFrame::EndWork() {
  slideShow_.Stop();
  LetBatchWorkersEnd();
  LetQuickWebEnd();
  StopThumbnailLoader();
  SaveLayout();
  if (preview_) preview_->SavePlacement();
}

void CMainFrame::TakeDown() {
  ::ShowWindow(Handle(), SW_HIDE);
  if (g_program.favorites) g_program.favorites->Destroy();
  CloseSourceManager(Handle());
  UnloadSourceManager();
  UnregisterCaptureHotkey();
  Destroy();
}

// A picture or message the user keeps stops the exit before anything has been taken down.
void CMainFrame::OnClose() {
  if (!CloseWindowsForExit()) return;
  EndWork();
  TakeDown();
}

// Windows may end the process as soon as this returns, without a close: what the exit saves is
// written first. The windows go too unless a modal window of the frame is up (a forced end
// comes unasked), whose code must not lose them underneath it.
void CMainFrame::OnEndSession() {
  EndWork();
  theApp.SaveSession();
  if (::IsWindowEnabled(Handle())) TakeDown();
}
