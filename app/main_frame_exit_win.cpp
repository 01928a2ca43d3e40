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

struct OwnedSearch {
  HWND owner;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectOwned(HWND window, LPARAM search) {
  auto& s = *reinterpret_cast<OwnedSearch*>(search);
  if (::GetWindow(window, GW_OWNER) == s.owner) s.found.push_back(window);
  return TRUE;
}

// The top-level windows of this thread that the window owns, front first.
std::vector<HWND> OwnedWindows(HWND owner) {
  OwnedSearch search{owner, {}};
  ::EnumThreadWindows(::GetCurrentThreadId(), CollectOwned, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The box or dialog a disabled window waits for, and in front of that one its own, and so on.
HWND FrontmostOwnedWindow(HWND window) {
  for (int depth = 0; depth < 8; ++depth) {
    const std::vector<HWND> owned = OwnedWindows(window);
    const auto shown =
        std::find_if(owned.begin(), owned.end(), [](HWND popup) { return ::IsWindowVisible(popup) != FALSE; });
    if (shown == owned.end()) break;
    window = *shown;
  }
  return window;
}

}  // namespace

// The mail library's message windows are the frame's own pop-ups made from that library's
// resources, in this thread; finding them so needs nothing more from the library than its
// windows' own close. Its dialogs are owned by a message window, not by the frame.
std::vector<HWND> CMainFrame::MessageWindows() const {
  std::vector<HWND> windows;
  if (!mailer_) return windows;
  for (HWND window : OwnedWindows(Handle()))
    if (reinterpret_cast<HMODULE>(::GetWindowLongPtrA(window, GWLP_HINSTANCE)) == mailer_) windows.push_back(window);
  return windows;
}

// A minimised frame hides the pop-ups it owns: restored, it shows them again, so what they ask is
// seen with them.
void CMainFrame::RestoreWithOwnedWindows() {
  if (!::IsIconic(Handle())) return;
  ::ShowWindow(Handle(), SW_RESTORE);
  ::ShowOwnedPopups(Handle(), TRUE);
}

// Each asks as its close box does. One still hidden after the frame's restore is already going
// once its send has stopped; it goes with the frame at the latest, which stops its send and waits
// for it.
bool CMainFrame::CloseMessageWindows() {
  const std::vector<HWND> windows = MessageWindows();
  if (!windows.empty()) RestoreWithOwnedWindows();
  for (HWND window : windows) {
    if (!::IsWindowVisible(window)) continue;
    ::SendMessageA(window, WM_CLOSE, 0, 0);
    if (::IsWindow(window) && ::IsWindowVisible(window)) return false;
  }
  return true;
}

HWND CMainFrame::WindowStillAsking() const {
  std::vector<HWND> windows = MessageWindows();
  windows.insert(windows.begin(), imageWindows_.begin(), imageWindows_.end());
  for (HWND window : windows)
    if (::IsWindow(window) && !::IsWindowEnabled(window)) return window;
  return nullptr;
}

// The window in front, and in front of it the box or dialog it waits for, active.
void CMainFrame::ShowWindowStillAsking(HWND window) {
  RestoreWithOwnedWindows();
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  ::BringWindowToTop(window);
  ::SetForegroundWindow(FrontmostOwnedWindow(window));
}

// A disabled frame has a modal window of its own up (the options, a print job): a close sent
// from outside then would take the frame down under that window's code, so it is refused. So is
// one while an image or message window has a box or dialog of its own up, before any window is
// asked: that window could not answer, and those asked before it would be closed for an exit
// that stops there anyway. It is shown with its box instead.
bool CMainFrame::CloseWindowsForExit() {
  if (!::IsWindowEnabled(Handle())) return false;
  if (const HWND asking = WindowStillAsking()) {
    ShowWindowStillAsking(asking);
    return false;
  }
  return CloseImageWindows() && CloseMessageWindows();
}

bool CMainFrame::DialogUp() const { return !::IsWindowEnabled(Handle()) || WindowStillAsking(); }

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
