// The thumbnail view's window: creation, the back buffer, scrolling, the mouse, timers and the
// command table.
#include "vireldan_view.h"

#include <windowsx.h>

#include "app_settings.h"
#include "command_ids.h"
#include "device_context.h"
#include "private_messages.h"
#include "thumb_loader.h"

namespace {

constexpr UINT kScrollBarId = 1;
// The loading code arms timer 1 for batched repaints of arriving thumbnails, so this value must
// stay equal to its kRepaintTimer; OnTimer treats it as one-shot by killing it and clearing
// repaintPending_.
constexpr UINT_PTR kRepaintTimer = 1;
// Fires every 2000 ms from OnInitialUpdate until WM_DESTROY; OnTimer tells timers apart only by
// id, so this must differ from kRepaintTimer and kHoverTimer.
constexpr UINT_PTR kChangeTimer = 2;
// The back buffer is this much taller than the client area, for the rows drawn below it while
// the scroll box is dragged.
constexpr int kBufferExtraHeight = 210;

// The function-local static registers the class on the first call only; every later call returns
// the same name.
const char* ViewClass() {
  static const char* name = Window::RegisterWindowClass("VireldanThumbnailView", nullptr);
  return name;
}

}  // namespace

// Handles, OnCommand and OnUpdateCommand all search this one table. Entries naming two ids share a
// handler that takes the id and tells the commands apart by it, as OnThumbnailSizeStep and
// OnCacheCommand do. A null update handler leaves the command's state untouched here.
const CommandEntry<CVireldanView> CVireldanView::kCommands[] = {
    {ID_OPEN_SELECTED, ID_OPEN_SELECTED, &CVireldanView::OnOpenSelected, &CVireldanView::OnUpdateOpenSelected},
    {ID_OPEN_SELECTED_ONE_TO_ONE, ID_OPEN_SELECTED_ONE_TO_ONE, &CVireldanView::OnOpenSelected,
     &CVireldanView::OnUpdateOpenSelected},
    {ID_BIGGER_THUMBNAILS, ID_SMALLER_THUMBNAILS, &CVireldanView::OnThumbnailSizeStep, nullptr},
    {ID_SUBFOLDER_CONTENTS, ID_SUBFOLDER_CONTENTS, &CVireldanView::OnSubfolderContents,
     &CVireldanView::OnUpdateSubfolderContents},
    {ID_CACHE_PURGE, ID_CACHE_INFO, &CVireldanView::OnCacheCommand, nullptr},
    {ID_CACHE_SQUEEZE, ID_CACHE_SQUEEZE, &CVireldanView::OnCacheCommand, nullptr},
    {ID_CACHE_LOCK, ID_CACHE_LOCK, &CVireldanView::OnCacheCommand, &CVireldanView::OnUpdateCacheLock},
    {ID_SELECT_ALL, ID_INVERT_SELECTION, &CVireldanView::OnSelectionCommand, nullptr},
    {ID_RESELECT, ID_RESELECT, &CVireldanView::OnSelectionCommand, nullptr},
    {ID_MOVE_IN_SLIDE_ORDER, ID_MOVE_IN_SLIDE_ORDER, &CVireldanView::OnMoveInSlideOrder,
     &CVireldanView::OnUpdateMoveInSlideOrder},
    {ID_CREATE_INDEX, ID_CREATE_INDEX, &CVireldanView::CreateIndexImage, nullptr},
    // Tools on the selected files.
    {ID_COPY_FILENAME_HTML, ID_COPY_FILENAME_HTML, &CVireldanView::OnCopyFilenameHtml,
     &CVireldanView::OnUpdateExactlyOneSelected},
    {ID_EDIT_ANNOTATION, ID_EDIT_ANNOTATION, &CVireldanView::OnEditAnnotation,
     &CVireldanView::OnUpdateExactlyOneSelected},
    {ID_GO_TO_IMAGE_DIR, ID_GO_TO_IMAGE_DIR, &CVireldanView::OnGoToImageDir,
     &CVireldanView::OnUpdateExactlyOneSelected},
    {ID_SYNC_DATE_TO_EXIF, ID_SYNC_DATE_TO_EXIF, &CVireldanView::OnSyncDateToExif, &CVireldanView::OnUpdateAnySelected},
    {ID_EXTRACT_AUDIO, ID_EXTRACT_AUDIO, &CVireldanView::OnExtractAudio, nullptr},
    {ID_LOSSLESS_CLOCKWISE, ID_LOSSLESS_COUNTERCLOCKWISE, &CVireldanView::OnLosslessTransform,
     &CVireldanView::OnUpdateAnySelected},
    {ID_LOSSLESS_180, ID_LOSSLESS_FLIP_HORIZONTAL, &CVireldanView::OnLosslessTransform,
     &CVireldanView::OnUpdateAnySelected},
    {ID_SELECT_LIKE_FILENAMES, ID_SELECT_LIKE_FILENAMES, &CVireldanView::OnSelectLikeFilenames,
     &CVireldanView::OnUpdateExactlyOneSelected},
    {ID_SEND_TO_FIRST, ID_SEND_TO_LAST, &CVireldanView::OnSendTo, nullptr},
    // File commands on the selection.
    {ID_DELETE_FILES, ID_DELETE_FILES, &CVireldanView::OnFileCommand, nullptr},
    {ID_DELETE_KEY, ID_DELETE_KEY, &CVireldanView::OnFileCommand, nullptr},
    {ID_RENAME_SELECTED, ID_RENAME_SELECTED, &CVireldanView::OnFileCommand, &CVireldanView::OnUpdateAnySelected},
    {ID_RENAME_F2, ID_RENAME_F2, &CVireldanView::OnFileCommand, &CVireldanView::OnUpdateAnySelected},
    {ID_EDIT_COPY, ID_EDIT_CUT, &CVireldanView::OnFileCommand, &CVireldanView::OnUpdateAnySelected},
    {ID_EDIT_PASTE, ID_EDIT_PASTE, &CVireldanView::OnFileCommand, &CVireldanView::OnUpdatePaste},
    {ID_FILE_CUT, ID_FILE_COPY, &CVireldanView::OnFileCommand, &CVireldanView::OnUpdateAnySelected},
    {ID_FILE_PASTE, ID_FILE_PASTE, &CVireldanView::OnFileCommand, &CVireldanView::OnUpdatePaste},
};

bool CVireldanView::Handles(UINT id) { return FindCommand(kCommands, id) != nullptr; }

// The highlight colour is read once, at construction; later changes to the system colour are not
// picked up by this view.
CVireldanView::CVireldanView() : highlight_(::GetSysColor(COLOR_HIGHLIGHT)) {}

CVireldanView::~CVireldanView() {
  // The loader is stopped and stopping_ set before the items it was handed are removed, so no
  // further request can name them.
  StopLoader();
  anchor_ = nullptr;
  items_.RemoveAll();
  openQueue_.RemoveAll();
  if (memDC_) {
    // The DC's own bitmap goes back in first, because GDI cannot delete a bitmap that is still
    // selected into a DC; backBitmap_ is freed only after that.
    if (originalBitmap_) ::SelectObject(memDC_, originalBitmap_);
    ::DeleteDC(memDC_);
  }
  if (backBitmap_) ::DeleteObject(backBitmap_);
  changes_.Close();
}

bool CVireldanView::Create(HWND parent, UINT id, HWND notify) {
  // Stored before the window exists, because OnInitialUpdate starts the loader with this window.
  notify_ = notify;
  if (!Window::Create(WS_EX_CLIENTEDGE, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ViewClass()))
    return false;
  ::DragAcceptFiles(Handle(), TRUE);
  // Runs only after Window::Create succeeds, since it needs Handle() for the scroll bar, the
  // memory DC and the timers.
  OnInitialUpdate();
  return true;
}

void CVireldanView::OnInitialUpdate() {
  RECT client = {};
  ::GetClientRect(Handle(), &client);
  const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
  // The scroll bar is a separate child control on the right edge at full height; OnSize moves it
  // whenever the client changes.
  scrollBar_ = ::CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, client.right - barWidth, 0,
                                 barWidth, client.bottom, Handle(), reinterpret_cast<HMENU>(UINT_PTR(kScrollBarId)),
                                 ::GetModuleHandleA(nullptr), nullptr);
  // The memory DC is made once; a second OnInitialUpdate keeps the existing DC and its bitmaps.
  if (!memDC_) {
    ClientDC dc(Handle());
    memDC_ = ::CreateCompatibleDC(dc.get());
    ApplyThumbnailSize();
  }
  loader_ = Cthumbloader::Begin(notify_);
  ::SetTimer(Handle(), kChangeTimer, 2000, nullptr);
  // OnSize returns at once until this is set, so WM_SIZE messages that arrive during window
  // creation, before the scroll bar and memory DC exist, do nothing.
  initialised_ = true;
  OnSize();
}

void CVireldanView::OnSize() {
  if (!initialised_) return;
  RECT client = {};
  ::GetClientRect(Handle(), &client);
  const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
  ::MoveWindow(scrollBar_, client.right - barWidth, 0, barWidth, client.bottom, TRUE);
  ClientDC dc(Handle());
  // The width is at least 1, and the height at least kBufferExtraHeight, even for an empty or
  // minimised client. For example, an 800 by 600 client gets an 800 by 810 buffer.
  const int width = client.right > 0 ? client.right : 1;
  bufferHeight_ = (client.bottom > 0 ? client.bottom : 0) + kBufferExtraHeight;
  // Without memory for a new buffer the old one stays; painting clips to it.
  if (HBITMAP bitmap = ::CreateCompatibleBitmap(dc.get(), width, bufferHeight_)) {
    // The first selection returns the DC's original bitmap, which is kept for the destructor.
    // Later, the old back bitmap is deleted only after the new one has replaced it in the DC.
    const HGDIOBJ previous = ::SelectObject(memDC_, bitmap);
    if (!originalBitmap_) originalBitmap_ = static_cast<HBITMAP>(previous);
    if (backBitmap_) ::DeleteObject(backBitmap_);
    backBitmap_ = bitmap;
  }
  UpdateScrollAndStatus();
  // However the size changed (the frame's border, a splitter bar, a pane hidden or shown), the
  // system may keep parts of the old picture, moved along with the window: the new grid is
  // painted over all of it.
  Redraw();
}

// Measured on the view's own client area, which includes the scroll bar child's strip; MeasureGrid
// is given the bar width separately.
int CVireldanView::ClientWidth() const {
  RECT client = {};
  ::GetClientRect(Handle(), &client);
  return client.right;
}

int CVireldanView::ClientHeight() const {
  RECT client = {};
  ::GetClientRect(Handle(), &client);
  return client.bottom;
}

// The grid is recomputed from the current size and item count. While the scroll box is being
// dragged, firstVisible is left unclamped so the track position stands.
void CVireldanView::MeasureClient() {
  grid_ = MeasureGrid(layout_, ClientWidth(), ClientHeight(), ::GetSystemMetrics(SM_CXVSCROLL), items_.GetCount());
  if (!scroll_.tracking) scroll_.firstVisible = ClampFirstVisible(scroll_.firstVisible, grid_, items_.GetCount());
}

// The FALSE means no erase is requested; OnPaint repaints the whole buffer in any case.
void CVireldanView::Redraw() { ::InvalidateRect(Handle(), nullptr, FALSE); }

void CVireldanView::OnPaint() {
  PaintDC paint(Handle());
  // A paint that starts while another is drawing does nothing.
  if (painting_ || !memDC_ || !backBitmap_) return;
  // Guards against re-entry: a paint that starts while another is drawing returns without drawing.
  painting_ = true;
  const HDC screen = paint.get();
  HPALETTE oldScreenPalette = nullptr, oldBufferPalette = nullptr;
  // The same palette is realised in both the screen and the buffer, so colours drawn into the
  // buffer keep their match when blitted.
  if (Cimage::S_use_palette && Cimage::S_hpal) {
    oldScreenPalette = ::SelectPalette(screen, Cimage::S_hpal, FALSE);
    oldBufferPalette = ::SelectPalette(memDC_, Cimage::S_hpal, FALSE);
    ::RealizePalette(screen);
    ::RealizePalette(memDC_);
  }
  const int width = ClientWidth();
  RECT buffer = {0, 0, width, bufferHeight_};
  ::FillRect(memDC_, &buffer, ::GetSysColorBrush(COLOR_WINDOW));
  OnDraw(memDC_);
  // Copies from scroll_.pixelOffset down in the buffer, so rows drawn into the extra height show
  // while the box is dragged. The width stops short of the scroll bar when it is shown.
  const int shownWidth = width - (grid_.scrollBarShown ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
  ::BitBlt(screen, 0, 0, shownWidth, ClientHeight(), memDC_, 0, scroll_.pixelOffset, SRCCOPY);
  if (oldScreenPalette) ::SelectPalette(screen, oldScreenPalette, FALSE);
  if (oldBufferPalette) ::SelectPalette(memDC_, oldBufferPalette, FALSE);
  painting_ = false;
}

void CVireldanView::OnVScroll(int code) {
  ScrollAction action;
  switch (code) {
    case SB_LINEUP: action = ScrollAction::kLineUp; break;
    case SB_LINEDOWN: action = ScrollAction::kLineDown; break;
    case SB_PAGEUP: action = ScrollAction::kPageUp; break;
    case SB_PAGEDOWN: action = ScrollAction::kPageDown; break;
    case SB_THUMBPOSITION: action = ScrollAction::kThumbPosition; break;
    case SB_THUMBTRACK: action = ScrollAction::kThumbTrack; break;
    case SB_TOP: action = ScrollAction::kTop; break;
    case SB_BOTTOM: action = ScrollAction::kBottom; break;
    // Any other code, such as SB_ENDSCROLL, becomes kEnd.
    default: action = ScrollAction::kEnd; break;
  }
  // The scroll bar's own 32-bit track position, not the 16 bits of the message.
  SCROLLINFO info = {sizeof info, SIF_TRACKPOS};
  ::GetScrollInfo(scrollBar_, SB_CTL, &info);
  // Under a pointer that stays put the thumbnails move: its tip would name another file.
  HideHover();
  MeasureClient();
  ApplyScroll(scroll_, action, info.nTrackPos, grid_, layout_, items_.GetCount());
  UpdateScrollAndStatus();
  Redraw();
}

void CVireldanView::OnMouseWheel(int delta) {
  // A delta of 240 gives 2 lines up. A fine-wheel delta such as 60 divides to 0 but still counts
  // as one line, and -60 gives one line down.
  const int notches = delta / WHEEL_DELTA != 0 ? delta / WHEEL_DELTA : (delta < 0 ? -1 : 1);
  for (int step = 0; step < (notches < 0 ? -notches : notches); ++step) OnVScroll(notches < 0 ? SB_LINEDOWN : SB_LINEUP);
}

void CVireldanView::OnTimer(UINT_PTR id) {
  if (id == kRepaintTimer) {
    ::KillTimer(Handle(), kRepaintTimer);
    repaintPending_ = false;
    Redraw();
  } else if (id == kChangeTimer) {
    PollFolderChanges();
  } else if (id == kHoverTimer) {
    OnHoverTimer();
  }
}

// Positions are 1-based. Position 0, or one past the item count, gives null.
CThumbItem* CVireldanView::ItemAt(int position) {
  int at = 1;
  for (CThumbItem* item = items_.GetFirst(); item; item = items_.GetNext(), ++at)
    if (at == position) return item;
  return nullptr;
}

int CVireldanView::PositionOf(const CThumbItem* item) {
  int at = 1;
  for (const CThumbItem* walk = items_.GetFirst(); walk; walk = items_.GetNext(), ++at)
    if (walk == item) return at;
  // 0 means the item is not in the list, matching the 1-based positions of ItemAt.
  return 0;
}

CThumbItem* CVireldanView::HitTest(int x, int y, bool anywhere) {
  MeasureClient();
  // HitPosition asks this callback for each cell's shape. A thumbnail that failed to load counts
  // as none, so no thumbnail size is given for it.
  const int position = HitPosition(x, y, anywhere, scroll_.firstVisible, items_.GetCount(), grid_, layout_, [&](int at) {
    const CThumbItem* item = ItemAt(at);
    HitShape shape;
    shape.selected = item && item->selected;
    shape.hasThumbnail = item && item->thumbnail && !item->thumbnail->m_loadError;
    if (shape.hasThumbnail) {
      shape.thumbWidth = item->thumbnail->m_width;
      shape.thumbHeight = item->thumbnail->m_height;
    }
    return shape;
  });
  // A position of 0 means no cell was hit.
  return position ? ItemAt(position) : nullptr;
}

LRESULT CVireldanView::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // The base class handles the message first, and only then does OnSize relayout and rebuild
      // the buffer.
      View::WndProc(message, wParam, lParam);
      OnSize();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      // Nothing is erased, because OnPaint covers the client from the back buffer; skipping the
      // erase avoids a flash of background.
      return 1;
    case WM_VSCROLL:
      // Only scroll messages from this view's own scroll bar control are acted on.
      if (reinterpret_cast<HWND>(lParam) == scrollBar_) OnVScroll(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      // The break also passes the wheel message on to the base class, as do the key, char,
      // capture-change, focus and destroy cases.
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_RBUTTONDOWN:
      OnRButtonDown(wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(UINT(wParam));
      break;
    case WM_CHAR:
      OnChar(UINT(wParam));
      break;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_FILE_CHANGED:
      OnFileChanged(reinterpret_cast<const char*>(wParam));
      return 0;
    case WM_SELECT_ADJACENT:
      OnSelectAdjacent(wParam == 1, lParam != 0);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: a drag in progress ends where it is, changing nothing.
      if (dragging_ && reinterpret_cast<HWND>(lParam) != Handle()) {
        dragging_ = false;
        dragOffset_ = POINT{};
        Redraw();
      }
      break;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus(reinterpret_cast<HWND>(wParam));
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    case WM_DESTROY:
      // The tip and both timers set in this file end before the window is gone, so no timer
      // message arrives for a destroyed view.
      CancelTip();
      ::KillTimer(Handle(), kRepaintTimer);
      ::KillTimer(Handle(), kChangeTimer);
      break;
    default:
      break;
  }
  return View::WndProc(message, wParam, lParam);
}

bool CVireldanView::OnCommand(UINT id) { return RunCommand(this, kCommands, id); }

bool CVireldanView::OnUpdateCommand(CommandState& state) { return UpdateCommand(this, kCommands, state); }

// ID_OPEN_SELECTED_ONE_TO_ONE passes 1 to QueueForOpen, and ID_OPEN_SELECTED passes 0.
void CVireldanView::OnOpenSelected(UINT id) { QueueForOpen(id == ID_OPEN_SELECTED_ONE_TO_ONE ? 1 : 0); }

void CVireldanView::OnUpdateOpenSelected(CommandState& state) { state.enabled = items_.CountSelected() > 0; }

void CVireldanView::OnThumbnailSizeStep(UINT id) {
  // The size is written to the shared settings, then ApplyThumbnailSize puts it into effect for
  // this view.
  int& size = g_settings.thumbnails.thumbnailSize;
  size = id == ID_BIGGER_THUMBNAILS ? LargerThumbnailSize(size) : SmallerThumbnailSize(size);
  ApplyThumbnailSize();
}

void CVireldanView::OnSubfolderContents(UINT) { ShowSubfolderContents(); }

void CVireldanView::OnUpdateSubfolderContents(CommandState& state) {
  // Enabled while a folder is shown, or while a search remembers the folder it started from.
  state.enabled = !folder_.empty() || !folderBeforeSearch_.empty();
}
