// The way out: the main frame's close (File > Exit, its close box) and the end of the Windows
// session ask about everything the user could lose, then end the work and save what the next
// start reads.
#include "main_frame.h"

#include <algorithm>
#include <vector>

#include "favorites_dlg.h"
#include "panes.h"
#include "preview_wnd.h"
#include "program_help.h"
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

bool CMainFrame::DialogUp() const {
  const auto disabled = [](HWND window) { return ::IsWindow(window) && !::IsWindowEnabled(window); };
  const std::vector<HWND> messageWindows = MessageWindows();
  return disabled(Handle()) || std::any_of(imageWindows_.begin(), imageWindows_.end(), disabled) ||
         std::any_of(messageWindows.begin(), messageWindows.end(), disabled);
}

void CMainFrame::EndWork(DWORD workerWait) {
  slideShow_.Stop();
  LetBatchWorkersEnd(workerWait);
  LetQuickWebEnd(workerWait);
  StopThumbnailLoader();
}

void CMainFrame::KeepLayout() {
  SaveLayout();
  if (preview_) preview_->SavePlacement();
}

void CMainFrame::TakeDown() {
  ::ShowWindow(Handle(), SW_HIDE);
  if (g_program.favorites) g_program.favorites->Destroy();
  CloseSourceManager(Handle());
  UnloadSourceManager();
  UnregisterCaptureHotkey();
  // The help viewer is a program of its own and would stay open after ours.
  ShowHelp(Handle(), HELP_QUIT, 0);
  Destroy();
}

// A picture or message the user keeps stops the exit before anything has been taken down.
void CMainFrame::OnClose() {
  if (!CloseWindowsForExit()) return;
  EndWork(kWorkerEndWait);
  KeepLayout();
  TakeDown();
}

// Windows may end the process at any moment from here on, and does a few seconds after this
// returns, without a close: what the exit saves is written before anything waits for a worker.
// A forced end comes unasked: while a window has a box or dialog of its own up, nothing is
// stopped or taken down under that box's code, since the process ends anyway.
void CMainFrame::OnEndSession() {
  KeepLayout();
  theApp.SaveSession();
  if (DialogUp()) return;
  EndWork(kSessionEndWorkerWait);
  TakeDown();
}
