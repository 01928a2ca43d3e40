// The thumbnail view's file commands on the selection: its context menu, deleting to the Recycle
// Bin, renaming one by one or by a pattern, and the program's own file clipboard (Copy, Cut,
// Paste). The keyword index follows each file only once the file system says it has really gone:
// a cancelled or failed operation keeps every key.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app.h"
#include "app_settings.h"
#include "auto_rename_dlg.h"
#include "command_ids.h"
#include "disabled_window.h"
#include "path_list.h"
#include "progress_window.h"
#include "rename_failure_box.h"
#include "rename_file_dlg.h"
#include "rename_in_folder.h"
#include "rename_multiple_dlg.h"
#include "rename_pattern.h"
#include "resource.h"
#include "slide_order_paste.h"
#include "thumb_loader.h"
#include "unexpected_failure.h"
#include "vireldan_view.h"

namespace {

constexpr int kViewContextMenu = 0;  // "jpgview", first in the context menus
// The shell shows its own progress from this many files on.
constexpr size_t kMostFilesWithoutProgress = 10;
constexpr int kMostFilesWithoutRenameProgress = 50;

bool FileExists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool Ask(HWND owner, const std::string& text) {
  return ::MessageBoxA(owner, text.c_str(), MessageCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void Tell(HWND owner, const std::string& text) {
  ::MessageBoxA(owner, text.c_str(), MessageCaption(), MB_OK | MB_ICONEXCLAMATION);
}

// The first confirmation the "Confirmations" settings ask for; true to go on.
bool ConfirmDelete(HWND owner, CThumbList& items) {
  const int64_t selectedKB = items.GetSelectedKB();
  const int count = items.CountSelected();
  const CThumbItem* first = items.GetFirstSelected();
  const std::string name = first ? first->name : "";
  const auto& confirm = g_settings.confirmations;
  if (selectedKB >= int64_t(confirm.allsize) * 1000) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "There are currently %i kilobytes selected\nAre you sure you want to delete it all?\n",
                  int(selectedKB));
    return Ask(owner, text);
  }
  if (count > 1 && confirm.multi)
    return Ask(owner, "There are currently " + std::to_string(count) +
                          " files selected.\nAre you sure you want to delete them all?");
  if (count == 1 && confirm.single) return Ask(owner, "Are you sure you want to delete\n" + name);
  return true;
}

}  // namespace

void CVireldanView::ShowContextMenu(POINT clientPoint) {
  const HMENU menus = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_CONTEXT_MENUS));
  if (!menus) return;
  POINT screen = clientPoint;
  ::ClientToScreen(Handle(), &screen);
  FillSendToMenu(::GetSubMenu(menus, kViewContextMenu));
  ::TrackPopupMenu(::GetSubMenu(menus, kViewContextMenu), TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                   ::GetAncestor(Handle(), GA_ROOT), nullptr);
  ::DestroyMenu(menus);
}

CVireldanView::FileCommandScope::FileCommandScope(CVireldanView& view) : view_(view) { view_.BeginFileCommand(); }

CVireldanView::FileCommandScope::~FileCommandScope() { view_.EndFileCommand(); }

void CVireldanView::BeginFileCommand() {
  if (fileCommandDepth_++ == 0 && loader_) loader_->SetSuspended(true);
  WaitForLoaderIdle();
  CancelTip();
  lastHovered_ = nullptr;
}

void CVireldanView::EndFileCommand() {
  if (--fileCommandDepth_ > 0) return;
  std::vector<std::function<void()>> waiting;
  waiting.swap(deferredListing_);
  try {
    if (loader_) loader_->SetSuspended(false);
    for (const auto& listingChange : waiting) listingChange();
    LoadNextThumbnail();
    Redraw();
  } catch (...) {
    // The items are let go all the same; what could not be shown is told, and F8 lists again.
    ReportUnexpectedFailure(std::current_exception());
  }
}

bool CVireldanView::DeferWhileFileCommand(std::function<void()> listingChange) {
  if (!fileCommandDepth_) return false;
  deferredListing_.push_back(std::move(listingChange));
  return true;
}

std::vector<CThumbItem*> CVireldanView::SelectedItems() {
  std::vector<CThumbItem*> selected;
  for (CThumbItem* item = items_.GetFirstSelected(); item; item = items_.GetNextSelected()) selected.push_back(item);
  return selected;
}

void CVireldanView::SaveKeyIndex() {
  const bool saved = g_keyIndex.SaveSecondFolder() & g_keyIndex.SaveFolder();
  if (!saved) Tell(::GetAncestor(Handle(), GA_ROOT), kKeyIndexWriteErrorMessage);
}

void CVireldanView::OnFileCommand(UINT id) {
  switch (id) {
    case ID_DELETE_KEY:
      if (g_settings.mainOptions.delkey) DeleteSelected();
      break;
    case ID_DELETE_FILES: DeleteSelected(); break;
    case ID_RENAME_SELECTED:
    case ID_RENAME_F2: RenameSelected(); break;
    case ID_EDIT_COPY:
    case ID_FILE_COPY: CopyFiles(); break;
    case ID_EDIT_CUT:
    case ID_FILE_CUT: CutFiles(); break;
    case ID_EDIT_PASTE:
    case ID_FILE_PASTE: PasteFiles(); break;
    default: break;
  }
}

// Pasting goes into the shown folder, so a search or subfolder listing has nowhere to put files.
void CVireldanView::OnUpdatePaste(CommandState& state) { state.enabled = HasFileClipboard() && plainFolder_; }

void CVireldanView::DeleteSelected() {
  const HWND mainWindow = ::GetAncestor(Handle(), GA_ROOT);
  const FileCommandScope command(*this);
  // The files chosen now are the ones deleted and accounted for, whatever an image window selects
  // while the question or the shell's progress is up.
  const std::vector<CThumbItem*> chosen = SelectedItems();
  if (chosen.empty()) {
    Tell(mainWindow, kNothingSelected);
    return;
  }
  if (!ConfirmDelete(mainWindow, items_)) return;
  const DisabledWindow disabled(mainWindow);
  anchor_ = nullptr;
  const std::vector<std::string> paths = PathsOf(chosen);
  const std::string list = DoubleNulList(paths);
  SHFILEOPSTRUCTA operation = {};
  operation.hwnd = mainWindow;
  operation.wFunc = FO_DELETE;
  operation.pFrom = list.c_str();
  operation.fFlags = FOF_NOCONFIRMATION | FOF_ALLOWUNDO;
  if (paths.size() <= kMostFilesWithoutProgress) operation.fFlags |= FOF_SILENT;
  ::SHFileOperationA(&operation);
  // Whatever the shell answered, only the files that are no longer there lose their keys and
  // their items.
  std::unordered_set<const CThumbItem*> gone;
  for (size_t at = 0; at < chosen.size(); ++at) {
    if (FileExists(paths[at])) continue;
    g_keyIndex.RemoveFile(paths[at]);
    gone.insert(chosen[at]);
  }
  if (gone.empty()) return;
  SaveKeyIndex();
  NoteCacheChange(int(gone.size()));
  if (plainFolder_) {
    UpdateScrollAndStatus();
    Refresh(true, true);
    return;
  }
  int goneBeforeFirstVisible = 0, position = 1;
  for (const CThumbItem* item = items_.GetFirst(); item; item = items_.GetNext(), ++position)
    if (position < scroll_.firstVisible && gone.count(item)) ++goneBeforeFirstVisible;
  scroll_.firstVisible = std::max(1, scroll_.firstVisible - goneBeforeFirstVisible);
  for (CThumbItem* item : chosen)
    if (gone.count(item)) RemoveItem(item);
  UpdateScrollAndStatus();
}

bool CVireldanView::RenameItem(CThumbItem* item, const std::string& newName) {
  const std::string finalName = WithOldExtension(newName, item->name);
  if (finalName == item->name) return true;
  // A plain rename never replaces a file: a name taken makes it fail, and the user is asked.
  if (!RenameInFolder(item->folder, item->name, finalName)) return false;
  g_keyIndex.RenameFile(item->folder, item->name, finalName);
  item->name = finalName;
  return true;
}

void CVireldanView::RenameSelected() {
  const HWND mainWindow = ::GetAncestor(Handle(), GA_ROOT);
  const FileCommandScope command(*this);
  // The files chosen now are the ones renamed, whatever an image window selects while the
  // dialogs ask how.
  std::vector<CThumbItem*> chosen;
  for (CThumbItem* item = items_.LinkAux(); item; item = item->aux)
    if (item->selected) chosen.push_back(item);
  if (chosen.empty()) {
    Tell(mainWindow, kNothingSelected);
    return;
  }
  anchor_ = nullptr;
  const int renamed = RenameChosenAsking(mainWindow, chosen);
  // Also with none renamed: a file left under a temporary name has its keys there.
  SaveKeyIndex();
  // The cache knows the renamed files by their old names only.
  if (renamed) NoteCacheChange(renamed);
}

int CVireldanView::RenameChosenAsking(HWND mainWindow, const std::vector<CThumbItem*>& chosen) {
  bool patterned = false;
  CAutoRenameDlg pattern;
  if (chosen.size() > 1) {
    CRenameMultipleDlg choice;
    const INT_PTR answer = choice.DoModal(mainWindow);
    if (answer == CRenameMultipleDlg::kAutoRename) patterned = pattern.DoModal(mainWindow) == IDOK;
    if (answer == CRenameMultipleDlg::kCancelled || (answer == CRenameMultipleDlg::kAutoRename && !patterned))
      return 0;
  }
  if (!patterned) return RenameOneByOne(mainWindow, chosen);
  std::unique_ptr<DisabledWindow> disabled;
  std::unique_ptr<CProgressWnd> progress;
  if (chosen.size() > kMostFilesWithoutRenameProgress) {
    // The progress window serves the main window's messages: no command there may start meanwhile.
    disabled = std::make_unique<DisabledWindow>(mainWindow);
    progress = std::make_unique<CProgressWnd>(mainWindow, false);
    progress->SetTitle("Renaming...");
    progress->Show(true);
  }
  const int renamed = RenameByPattern(mainWindow, chosen, pattern, progress.get());
  if (progress) progress->Close();
  return renamed;
}

int CVireldanView::RenameOneByOne(HWND mainWindow, const std::vector<CThumbItem*>& chosen) {
  int renamed = 0;
  for (CThumbItem* item : chosen) {
    CRenameFileDlg dialog;
    dialog.newName = item->name;
    if (dialog.DoModal(mainWindow) != IDOK) break;
    const std::string oldName = item->name;
    if (RenameItem(item, dialog.newName)) {
      if (item->name != oldName) ++renamed;
      continue;
    }
    const std::string reason = RenameFailureReason(WithOldExtension(dialog.newName, oldName), ::GetLastError());
    if (!AskToGoOnRenaming(mainWindow, nullptr, oldName, reason)) break;
  }
  return renamed;
}

// With nothing selected (an accelerator reaches here even while the menu item is greyed) the
// files held from before stay held.
void CVireldanView::CopyFiles() {
  const std::vector<std::string> paths = GetSelectedPaths();
  if (paths.empty()) return;
  items_.MarkSelected(false);
  fileClipboard_ = DoubleNulList(paths);
  fileClipboardMove_ = false;
  Redraw();
}

void CVireldanView::CutFiles() {
  if (::GetKeyState(VK_MENU) < 0) {
    fileClipboard_.clear();
    items_.MarkSelected(false);
    Redraw();
    return;
  }
  const std::vector<std::string> paths = GetSelectedPaths();
  if (paths.empty()) return;
  items_.MarkSelected(true);
  fileClipboard_ = DoubleNulList(paths);
  fileClipboardMove_ = true;
  Redraw();
}

// The sort is the program's, not the folder's: files cut in another folder are moved here as by
// any Paste, and only this folder's own are placed in its slide order.
void CVireldanView::PasteFiles() {
  if (fileClipboard_.empty() || !plainFolder_) return;
  const bool ownCut = fileClipboardMove_ && AllInFolder(PathsOfDoubleNulList(fileClipboard_), folder_);
  if (ownCut && sortType_ == kSortBySlideOrder)
    PasteInSlideOrder();
  else
    TransferClipboardHere(fileClipboardMove_);
}

// Within the folder a cut and paste only changes where the cut thumbnails are shown. The held
// paths say which they are, as the marks went if the folder was listed anew since the Cut.
void CVireldanView::PasteInSlideOrder() {
  MarkHeld(items_, PathsOfDoubleNulList(fileClipboard_));
  const CThumbItem* target = items_.GetFirstSelected();
  if (!target) target = ItemAt(scroll_.firstVisible);
  PlaceMarkedBefore(items_, target);
  SortItems();
  SlideOrderChanged();
  fileClipboard_.clear();
  items_.MarkSelected(false);
  Redraw();
}
