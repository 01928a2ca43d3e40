/*
 * Builds the main frame and routes its messages. Create makes the window from the saved layout;
 * OnCreateFrame then adds the bars, the splitters (folder tree above the key view on the left,
 * thumbnails on the right), the optional full-screen and preview windows, the capture hotkey and
 * the TWAIN connection. The image windows are kept in a list, newest first, and the oldest are
 * closed past the configured limit. SaveLayout writes placement and pane sizes back to g_settings
 * for the next start. WndProc sends private messages, device changes, the hotkey, session end and
 * DDE to their handlers.
 */
#include "main_frame.h"

#include <commctrl.h>

#include <dde.h>

#include <algorithm>

#include "app_settings.h"
#include "batch_print_ps.h"
#include "batch_process_ps.h"
#include "batch_progress_dlg.h"
#include "device_change.h"
#include "favorites_dlg.h"
#include "folder_drive.h"
#include "full_screen_wnd.h"
#include "image_load.h"
#include "image_wnd.h"
#include "panes.h"
#include "preview_wnd.h"
#include "private_messages.h"
#include "program_state.h"
#include "quick_web_run.h"
#include "resource.h"
#include "vireldan_app.h"

// Shared by every frame and set once by MeasureFrameOverhead; a zero width is what tells that
// method to measure.
int CMainFrame::s_frameOverheadWidth = 0;
int CMainFrame::s_frameOverheadHeight = 0;

namespace {

// The id the capture hotkey is registered and unregistered under, and the one WM_HOTKEY's wParam
// is compared with.
constexpr int kCaptureHotkey = 256;
constexpr UINT kOuterSplitterId = 0xE900;

// Hot-key control modifier bits (Shift 1, Ctrl 2, Alt 4) as RegisterHotKey wants them.
UINT HotkeyModifiers(unsigned controlBits) {
  // Example: control bits 3 (Shift and Ctrl) give MOD_SHIFT | MOD_CONTROL; bits above 4 are
  // dropped.
  return ((controlBits & 1) ? MOD_SHIFT : 0) | ((controlBits & 2) ? MOD_CONTROL : 0) | ((controlBits & 4) ? MOD_ALT : 0);
}

// The window's own close, which asks before a modified picture goes; true when it went.
bool CloseImageWindow(HWND window) {
  ::SendMessageA(window, WM_CLOSE, 0, 0);
  // A window the user kept, by answering its question, still exists, so this gives false.
  return !::IsWindow(window);
}

// A handle that is not an image window counts as closing without a question.
bool ClosingAsks(HWND window) {
  const auto* picture = dynamic_cast<const CImageWnd*>(Window::FromHandle(window));
  return picture && picture->ClosingAsks();
}

// The window the limit on open windows closes, from the list (newest first) whose head was just
// opened: the oldest of the older ones that goes without a question, else the oldest of all. So a
// modified picture the user kept is not asked about at every later open while the others pile up;
// the new window goes only when the limit leaves room for none.
HWND WindowToDismiss(const std::vector<HWND>& newestFirst) {
  // The reverse search stops short of the head, the window just opened, so it is never picked as
  // quiet. Example: {new, B, A} with A modified and B not: A asks, B is found and closed. If A and
  // B both ask, A, the back, goes. With only the new window, the search is empty and back() is
  // that window.
  const auto olderEnd = newestFirst.rend() - 1;
  const auto quiet = std::find_if(newestFirst.rbegin(), olderEnd, [](HWND window) { return !ClosingAsks(window); });
  return quiet != olderEnd ? *quiet : newestFirst.back();
}

}  // namespace

CMainFrame::CMainFrame() = default;

// A menu still set on the window goes with the window. The one ToggleKeyView swapped out is
// destroyed here.
CMainFrame::~CMainFrame() {
  g_program.preview = nullptr;
  g_program.fullScreen = nullptr;
  if (keyMenu_ && keyMenu_ != ::GetMenu(Handle())) ::DestroyMenu(keyMenu_);
  if (mainMenu_ && mainMenu_ != ::GetMenu(Handle())) ::DestroyMenu(mainMenu_);
}

// Started to open or print a file, the frame starts minimised. The saved normal rectangle places
// it either way.
bool CMainFrame::Create() {
  auto& layout = g_settings.frameLayout;
  DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  if (g_program.openFileFlag || g_program.printFlag) style |= WS_MINIMIZE;
  if (layout.maximized) style |= WS_MAXIMIZE;
  const RECT area = {layout.left, layout.top, layout.right, layout.bottom};
  HICON icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
  if (!CreateFrame("Vireldan", style, 0, area, IDR_MAINFRAME, IDR_MAINFRAME, icon)) return false;
  // Kept so ToggleKeyView can set this menu again after showing the key menu.
  mainMenu_ = ::GetMenu(Handle());
  return true;
}

bool CMainFrame::OnCreateFrame() {
  // A tree row height under 10 is reset to 100 so the folder tree does not start collapsed.
  if (g_settings.frameLayout.dirpaney < 10) g_settings.frameLayout.dirpaney = 100;
  if (!CreateBars() || !CreatePanes()) return false;
  // The program works without the full-screen window or a preview; nothing is shown in them then.
  auto fullScreen = std::make_unique<CFullScreenWnd>();
  // Ownership passes to the frame only on success. A window that failed is freed with the local,
  // and its g_program pointer stays null.
  if (fullScreen->Create()) {
    fullScreen_ = std::move(fullScreen);
    g_program.fullScreen = fullScreen_.get();
  }
  auto preview = std::make_unique<CPreviewWnd>();
  if (preview->Create(Handle())) {
    preview_ = std::move(preview);
    g_program.preview = preview_.get();
  }
  EnableToolBarDocking(DockSide::Top);
  RegisterCaptureHotkey();
  OpenTwain();
  // Set last, once every part of the frame exists.
  g_program.frameReady = 1;
  return true;
}

bool CMainFrame::CreateBars() {
  if (!Bar().Create(Handle(), kToolBarId, g_settings.preferences.flatbar != 0) || !Bar().Load(IDR_MAINFRAME))
    return false;
  Bar().SetText("Toolbar");  // the caption it floats under
  if (!Status().Create(Handle(), kStatusBarId)) return false;
  // Panes 0 and 1 are a quarter of the screen width each: 480 on a 1920-wide screen.
  const int quarter = ::GetSystemMetrics(SM_CXSCREEN) / 4;
  Status().SetPaneWidths({quarter, quarter});
  Status().SetPaneText(0, "Ready");
  return true;
}

bool CMainFrame::CreatePanes() {
  // One row of two columns: the left holds the inner splitter (tree row over key row), the right
  // the thumbnail pane.
  if (!outer_.CreateStatic(Handle(), 1, 2, kOuterSplitterId)) return false;
  if (!inner_.CreateStatic(outer_.Handle(), 2, 1, SplitterWindow::PaneId(0, 0), WS_CHILD | WS_VISIBLE | WS_BORDER))
    return false;
  outer_.inner = &inner_;
  if (!CreateThumbnailPane(outer_.Handle(), SplitterWindow::PaneId(0, 1), Handle()) ||
      !CreateFolderTreePane(inner_.Handle(), SplitterWindow::PaneId(0, 0)) ||
      !CreateKeyPane(inner_.Handle(), SplitterWindow::PaneId(1, 0)))
    return false;
  SetClient(outer_.Handle());
  MeasureFrameOverhead();

  // Laid out first so the splitter's client width is real before the left column is clamped.
  RecalcLayout();
  RECT client = {};
  ::GetClientRect(outer_.Handle(), &client);
  int& left = g_settings.frameLayout.leftpane;
  if (left < 25) left = 30;
  // Example: a saved 10 becomes 30; with a client 300 wide, a saved 290 becomes 275. A client 26
  // or narrower skips this clamp.
  if (client.right - 25 < left && client.right > 26) left = client.right - 25;
  outer_.SetColumnInfo(0, left, 20);
  inner_.SetRowInfo(0, g_settings.frameLayout.dirpaney, 20);
  inner_.ToggleKeyRow();  // the program always starts without the Key view
  ApplyFolderTreeOptions(g_settings.thumbnails.showhidden != 0, g_settings.thumbnails.showlinks != 0);
  return true;
}

void CMainFrame::MeasureFrameOverhead() {
  // A nonzero width marks the probe as already measured.
  if (s_frameOverheadWidth) return;
  // The probe is never made visible and is destroyed once its outer size is read.
  HWND probe = ::CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  RECT r = {};
  ::GetWindowRect(probe, &r);
  s_frameOverheadWidth = r.right - r.left;
  s_frameOverheadHeight = r.bottom - r.top;
  ::DestroyWindow(probe);
}

void CMainFrame::ActivateFrame(int showCommand) {
  // A start for a file overrides the caller's show command, and so does a saved maximised frame.
  // The status bar and toolbar follow their saved flags before the frame shows.
  if (g_program.openFileFlag || g_program.printFlag)
    showCommand = SW_SHOWMINIMIZED;
  else if (g_settings.frameLayout.maximized)
    showCommand = SW_SHOWMAXIMIZED;
  ::ShowWindow(Status().Handle(), g_settings.frameLayout.statusbar ? SW_SHOW : SW_HIDE);
  ShowToolBar(g_settings.frameLayout.toolbar != 0);
  ::ShowWindow(Handle(), showCommand);
  ::SetForegroundWindow(Handle());
  RecalcLayout();
}

void CMainFrame::SetStatusText(const std::string& text) {
  statusText_ = text;
  Status().SetPaneText(1, statusText_);
}

void CMainFrame::AppendStatusText(const std::string& text) { SetStatusText(statusText_ + text); }

void CMainFrame::SetStatusPane2(const std::string& text) { Status().SetPaneText(2, text); }

void CMainFrame::AddImageWindow(HWND window) {
  // The front is the newest, which FrontImageWindow reads. Example: a limit of 3 and a fourth
  // window close one other.
  imageWindows_.insert(imageWindows_.begin(), window);
  const auto& frames = g_settings.pictureFrames;
  // The window's own destruction removes it from the list; a modified one that the user keeps
  // stays beyond the limit.
  if (frames.dismissonmore && int(imageWindows_.size()) > frames.dismissonimages)
    CloseImageWindow(WindowToDismiss(imageWindows_));
}

// An unlisted window, or one already first, leaves the order as it is.
void CMainFrame::BringImageWindowFirst(HWND window) {
  const auto at = std::find(imageWindows_.begin(), imageWindows_.end(), window);
  if (at == imageWindows_.end() || at == imageWindows_.begin()) return;
  imageWindows_.erase(at);
  imageWindows_.insert(imageWindows_.begin(), window);
}

bool CMainFrame::CloseImageWindows() {
  // A copy is walked since each close removes its window from imageWindows_. The first window kept
  // stops the walk, and those before it are already closed.
  for (HWND window : std::vector<HWND>(imageWindows_))
    if (::IsWindow(window) && !CloseImageWindow(window)) return false;
  return true;
}

void CMainFrame::RemoveImageWindow(HWND window) {
  const auto at = std::find(imageWindows_.begin(), imageWindows_.end(), window);
  if (at == imageWindows_.end()) return;
  imageWindows_.erase(at);
  // With the last image window gone, the frame comes forward and the thumbnails take the focus.
  if (imageWindows_.empty()) {
    ::BringWindowToTop(Handle());
    FocusThumbnailPane();
  }
}

void CMainFrame::UnregisterCaptureHotkey() { ::UnregisterHotKey(Handle(), kCaptureHotkey); }

void CMainFrame::RegisterCaptureHotkey() {
  // Unregistering first leaves at most one registration under this id, and none while capture is
  // disabled.
  UnregisterCaptureHotkey();
  const auto& capture = g_settings.capture;
  if (capture.enable) ::RegisterHotKey(Handle(), kCaptureHotkey, HotkeyModifiers(capture.kmod), capture.vkey);
}

void CMainFrame::ToggleLeftPane() { outer_.ToggleLeftColumn(); }

void CMainFrame::ToggleKeyView() {
  FocusThumbnailPane();
  inner_.ToggleKeyRow();
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  // Read after the toggle: a hidden key row brings back the main menu and toolbar, a shown one the
  // key menu and toolbar. Each menu is loaded once and kept. Favorites rebuilds its menu because
  // the menu bar changed.
  if (inner_.hidden) {
    if (!mainMenu_) mainMenu_ = ::LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME));
    ::SetMenu(Handle(), mainMenu_);
    Bar().Load(IDR_MAINFRAME);
  } else {
    if (!keyMenu_) keyMenu_ = ::LoadMenuA(instance, MAKEINTRESOURCEA(IDR_KEYMENU));
    ::SetMenu(Handle(), keyMenu_);
    Bar().Load(IDR_KEYTOOLBAR);
  }
  RecalcLayout();
  if (g_program.favorites) g_program.favorites->RebuildMenu();
}

void CMainFrame::SaveLayout() {
  auto& layout = g_settings.frameLayout;
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  ::GetWindowPlacement(Handle(), &placement);
  // The normal position is read, so a minimised or maximised frame still saves the rectangle it
  // restores to.
  layout.left = placement.rcNormalPosition.left;
  layout.top = placement.rcNormalPosition.top;
  layout.right = placement.rcNormalPosition.right;
  layout.bottom = placement.rcNormalPosition.bottom;
  // Hidden panes have no size to read: show them first.
  if (outer_.hidden) outer_.ToggleLeftColumn();
  if (inner_.hidden) inner_.ToggleKeyRow();
  int column = 0, outerRow = 0, treeRow = 0, keyRow = 0, minimum = 0;
  outer_.GetColumnInfo(0, column, minimum);
  RECT outerArea = {};
  ::GetClientRect(outer_.Handle(), &outerArea);
  outerRow = outerArea.bottom;
  inner_.GetRowInfo(0, treeRow, minimum);
  inner_.GetRowInfo(1, keyRow, minimum);
  // Example: an outer client 500 high with rows of 400 and 200 saves a tree row of 300.
  if (outerRow < treeRow + keyRow) treeRow = outerRow - keyRow;
  // Minimised, the panes keep the sizes they were last shown at; a frame that was never shown
  // larger (a start for one picture) keeps the sizes it started with.
  // The same holds for "maximized": minimised, Windows remembers whether it was maximised before.
  if (ClientLaidOut()) {
    layout.leftpane = column;
    layout.dirpaney = treeRow;
    layout.maximized = placement.showCmd == SW_SHOWMAXIMIZED || ::IsZoomed(Handle()) ||
                       (::IsIconic(Handle()) && (placement.flags & WPF_RESTORETOMAXIMIZED));
  }
  // Bar visibility is saved whether or not the client was ever laid out.
  layout.statusbar = ::IsWindowVisible(Status().Handle()) ? 1 : 0;
  layout.toolbar = ToolBarShown() ? 1 : 0;
}

void CMainFrame::OnFolderChanged(const char* path) {
  // A null path means the tree's own selection changed; a given path is selected in the tree
  // first. A backslash is added when missing: "C:\Pics" becomes "C:\Pics\".
  std::string folder = path ? path : FolderTreeSelectedPath();
  if (path) SelectFolderInTree(path);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  g_settings.mainOptions.mainpath = folder;
  ::SetCurrentDirectoryA(folder.c_str());
  g_program.previousFolder = g_program.currentFolder;
  g_program.currentFolder = folder;
  const FolderDrive drive = DriveOfFolder(folder);
  g_program.driveType = drive.type;
  g_program.volumeName = drive.label;
  SetStatusText(folder);
  ShowFolderInThumbnailPane(folder);
  RefreshKeyPane();
}

LRESULT CMainFrame::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DIR_CHANGED:
      OnFolderChanged(reinterpret_cast<const char*>(lParam));
      return 0;
    case WM_THUMB_READY:
      ThumbnailReadyInPane();
      return 0;
    case WM_PRINT_QUEUED:
      PrintQueuedFile();
      return 0;
    case WM_BATCH_START:
      OnBatchStart();
      return 0;
    case WM_BATCH_PROGRESS:
      OnBatchProgress(reinterpret_cast<char*>(wParam));
      return 0;
    case WM_BATCH_DONE:
      OnBatchDone();
      return 0;
    case WM_BATCHSHEET_CLOSED:
      OnBatchSheetClosed();
      return 0;
    case WM_QUICKWEB_DONE:
      OnQuickWebDone();
      return 0;
    case WM_BATCHPRINT_START:
      BatchPrintJob();
      return 0;
    case WM_BATCHPRINT_CLOSED:
      OnBatchPrintClosed();
      return 0;
    case WM_BATCHPRINT_FONT:
      OnChooseBatchPrintFont();
      return 0;
    case WM_SHOW_STARTUP_TIP:
      if (g_settings.mainOptions.tipson) OnShowTips(0);
      return 0;
    case WM_DEVICECHANGE:
      // TRUE grants a device query. Zero units refresh nothing.
      if (const DWORD units = ChangedVolumeUnits(wParam, lParam)) RefreshFolderTreeDrive(units);
      return TRUE;
    case WM_IMAGE_LOADED:
      // A picture whose window was gone when it arrived.
      TakeImageLoadRequest(lParam).reset();
      return 0;
    case WM_HOTKEY:
      if (wParam == kCaptureHotkey) CaptureScreen();
      return 0;
    case WM_QUERYENDSESSION:
      // FALSE asks Windows not to end the session. The check is the same as the frame's close, so
      // a kept picture or an open box stops it.
      return CloseWindowsForExit() ? TRUE : FALSE;
    case WM_ENDSESSION:
      // A zero wParam means the session goes on, so nothing is taken down.
      if (wParam) OnEndSession();
      return 0;
    case WM_DDE_INITIATE:
    case WM_DDE_EXECUTE:
    case WM_DDE_TERMINATE:
      // DDE is handled wholly by the app's DDE handler and never reaches the base frame.
      return theApp.Dde().Handle(Handle(), message, wParam, lParam,
                                 [](const std::string& command) { return theApp.OnDDECommand(command); });
    case WM_DESTROY:
      ::UnregisterHotKey(Handle(), kCaptureHotkey);
      // The globals are cleared before their windows go, so no code reaches them through
      // g_program. The break lets the base frame finish the destroy.
      g_program.fullScreen = nullptr;
      if (fullScreen_) fullScreen_->Destroy();
      fullScreen_.reset();
      g_program.preview = nullptr;
      if (preview_) preview_->Destroy();
      preview_.reset();
      break;
    default:
      break;
  }
  // Every message not returned above reaches the base frame, WM_DESTROY included.
  return FrameWindow::WndProc(message, wParam, lParam);
}
