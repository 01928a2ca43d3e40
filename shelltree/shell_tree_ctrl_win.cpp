// The shell folder tree: creation, records, lazy filling and sorting, and its messages.
#include "shell_tree_ctrl.h"

#include <optional>

#include "shell_path_rules.h"
#include "shell_tree_messages.h"
#include "wait_cursor.h"

CShellTreeCtrl::~CShellTreeCtrl() {
  // Destroyed here, while this object can still free the records of its items.
  Destroy();
}

// Only stored here; Create reads both sets when it makes the window, so they must be set before
// Create to have any effect on it.
void CShellTreeCtrl::SetStyleBits(DWORD add, DWORD remove) {
  addStyle_ = add;
  removeStyle_ = remove;
}

// Read when the root is first listed, where they build the screen-saver item; they must be set
// before the root is expanded for the first time.
void CShellTreeCtrl::SetScreenSaverPaths(const std::string& folder, const std::string& program) {
  screenSaverFolder_ = folder;
  screenSaverProgram_ = program;
}

// Returns false without touching the image list or inserting anything when the control cannot be
// made; otherwise the tree always starts with its root filled.
bool CShellTreeCtrl::Create(DWORD style, const RECT& area, HWND parent, UINT id) {
  // The removed bits are masked out last, so they win over everything added: with removeStyle_ =
  // TVS_HASLINES the tree gets buttons but no lines, even though TVS_HASLINES is forced in first.
  style = (style | TVS_HASBUTTONS | TVS_HASLINES | addStyle_) & ~removeStyle_;
  if (!CreateControl(WC_TREEVIEWA, 0, style, area, parent, id)) return false;
  InitialFill();
  return true;
}

// filled_ keeps a second call from inserting a second root; it stays false when the root could not
// be inserted, so a later call tries again.
void CShellTreeCtrl::InitialFill() {
  if (filled_ || !Handle()) return;
  SHFILEINFOA info = {};
  // With SHGFI_SYSICONINDEX the call returns the handle of the system's small-icon list; the path
  // only serves to obtain it, and the NormalIcon and OpenIcon indices of every record refer to
  // this list.
  systemImages_ = reinterpret_cast<HIMAGELIST>(
      ::SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  if (systemImages_) SetImageList(systemImages_, TVSIL_NORMAL);
  filled_ = InsertRoot() != nullptr;
}

// The tree has a single root, the desktop, made from its special-folder ID list with no parent
// list and no folder.
HTREEITEM CShellTreeCtrl::InsertRoot() {
  return InsertShellItem(TVI_ROOT, CShellItem::Make(IdList::OfSpecialFolder(CSIDL_DESKTOP), nullptr, nullptr, false));
}

// Each item's lParam holds the address of its CShellItem; a null item, or an item whose data was
// zeroed by ReleaseRecords, yields null.
CShellItem* CShellTreeCtrl::Record(HTREEITEM item) const {
  return item ? reinterpret_cast<CShellItem*>(GetItemData(item)) : nullptr;
}

// Takes ownership of the record: on success the item owns it through its lParam, and on any
// failure the unique pointer frees it. Items are appended with TVI_LAST; ListChildren sorts them
// afterwards.
HTREEITEM CShellTreeCtrl::InsertShellItem(HTREEITEM parent, std::unique_ptr<CShellItem> record) {
  if (!record) return nullptr;
  TVINSERTSTRUCTA insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  TVITEMA& entry = insert.item;
  entry.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
  // The control copies the text while inserting, so the pointer only has to last for the
  // InsertItem call.
  entry.pszText = const_cast<char*>(record->DisplayName());
  entry.iImage = record->NormalIcon();
  entry.iSelectedImage = record->OpenIcon();
  entry.lParam = reinterpret_cast<LPARAM>(record.get());
  // The expand button is shown for the root, for folders the shell marks as having subfolders, and
  // for every link; other items get it only if the hidden-folder probe below finds something.
  entry.cChildren = parent == TVI_ROOT || (record->Attributes() & SFGAO_HASSUBFOLDER) || record->IsLink();
  if (record->IsLink()) {
    entry.mask |= TVIF_STATE;
    entry.state = INDEXTOOVERLAYMASK(2);
    // The state mask limits the change to the overlay bits, so the item's other states keep their
    // defaults.
    entry.stateMask = TVIS_OVERLAYMASK;
  }
  const HTREEITEM item = InsertItem(insert);
  if (!item) return nullptr;  // the record goes with the unique pointer
  // Must be computed before release(): after it the unique pointer is null and *record could no
  // longer be read.
  const bool probe = !entry.cChildren && EnumeratesHidden(*record);
  record.release();  // owned by the item from here on
  // The probe runs only after insertion because HasAnySubfolder binds the folder through
  // GetItemFolder, which walks up from the item through its parents in the tree.
  if (probe && HasAnySubfolder(item)) SetHasChildrenMarker(item, true);
  return item;
}

// True only when hidden items are shown and the record has a file-system parse path; ordinary
// folders then list their hidden subfolders, and drive roots do so only on FAT volumes.
bool CShellTreeCtrl::EnumeratesHidden(const CShellItem& record) const {
  if (!showHidden_ || !IsFileSystemParsePath(record.ParsePath())) return false;
  if (!IsDriveRootPath(record.ParsePath())) return true;
  // A drive root holds the system's own hidden folders; only FAT roots show theirs.
  char fileSystem[MAX_PATH] = {};
  // If the volume cannot be queried, the root is treated as not listing hidden folders.
  return ::GetVolumeInformationA(record.ParsePath(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem,
                                 sizeof fileSystem) &&
         IsFatFileSystemName(fileSystem);
}

// Asks the shell for at most one entry, hidden ones included; any failure to bind or enumerate
// counts as no subfolder.
bool CShellTreeCtrl::HasAnySubfolder(HTREEITEM item) const {
  const ComPtr<IShellFolder> folder = GetItemFolder(item);
  ComPtr<IEnumIDList> entries;
  if (!folder || folder->EnumObjects(Handle(), SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN,
                                     reinterpret_cast<IEnumIDList**>(entries.out())) != S_OK ||
      !entries) {
    return false;
  }
  LPITEMIDLIST first = nullptr;
  ULONG fetched = 0;
  if (entries->Next(1, &first, &fetched) != S_OK || fetched != 1) return false;
  const IdList found(first);  // only its existence counts
  return true;
}

// Nothing is cached: each call binds again, one level at a time, from the nearest root or folder
// link down to the item. Folder links bind their target from the desktop, and the screen-saver
// item has no folder.
ComPtr<IShellFolder> CShellTreeCtrl::GetItemFolder(HTREEITEM item) const {
  const CShellItem* record = Record(item);
  if (!record || record->IsScreenSaver()) return ComPtr<IShellFolder>();
  if (record->IsFolderLink()) return BindFolder(DesktopFolder().get(), record->LinkTarget());
  if (record->IsRoot()) return DesktopFolder();
  const ComPtr<IShellFolder> parentFolder = GetItemFolder(GetParentItem(item));
  return BindFolder(parentFolder.get(), record->Relative());
}

// Fills an item lazily before opening it and refuses to open one that is still childless after
// filling, so no empty expansion is shown.
bool CShellTreeCtrl::Expand(HTREEITEM item, UINT code) {
  if (!item) return false;
  // TVE_TOGGLE is TVE_COLLAPSE | TVE_EXPAND, so masking keeps expand, collapse or toggle and drops
  // extra flags; a toggle opens only when the item is not expanded yet.
  const UINT action = code & (TVE_COLLAPSE | TVE_EXPAND);
  const bool opening =
      action == TVE_EXPAND || (action == TVE_TOGGLE && !GetItemState(item, TVIS_EXPANDED));
  if (opening && !ItemHasChildren(item)) {
    FillChildren(item);
    if (!ItemHasChildren(item)) return false;
  }
  return TreeControl::Expand(item, code);
}

// Does nothing for items without a record or with children already present; when listing finds
// nothing, the button marker is cleared so the item stops offering expansion.
void CShellTreeCtrl::FillChildren(HTREEITEM item) {
  if (!Record(item) || ItemHasChildren(item)) return;
  if (ListChildren(item) == 0) SetHasChildrenMarker(item, false);
}

// Serves both the first fill and later refreshes: once children exist, only entries not already in
// the tree are added. Folders are listed first, then (with showLinks_) non-folder entries; the
// result is the number of items inserted by this call.
int CShellTreeCtrl::ListChildren(HTREEITEM item) {
  const CShellItem* record = Record(item);
  if (!record) return 0;
  std::optional<WaitCursor> wait;
  if (!IsFileSystemRecord(*record)) wait.emplace();  // virtual folders can be slow to list
  const bool onlyNew = ItemHasChildren(item);
  const ComPtr<IShellFolder> folder = GetItemFolder(item);
  int count = 0;
  // The screen-saver item has no ID list, so FindChild can never match it; adding it on a refresh
  // would duplicate it each time.
  if (record->IsRoot() && !onlyNew) {
    count += InsertShellItem(item, CShellItem::MakeScreenSaver(screenSaverFolder_, screenSaverProgram_)) != nullptr;
  }
  if (folder) {
    // The same hidden flag applies to both passes so folders and links follow one rule.
    const SHCONTF hidden = EnumeratesHidden(*record) ? SHCONTF_INCLUDEHIDDEN : 0;
    count += InsertChildren(item, folder.get(), SHCONTF_FOLDERS | hidden, onlyNew);
    if (showLinks_) count += InsertChildren(item, folder.get(), SHCONTF_NONFOLDERS | hidden, onlyNew);
  }
  // Sorting only when something was added leaves the order and the marker of an unchanged item
  // alone.
  if (count > 0) {
    SetHasChildrenMarker(item, true);
    SortInShellOrder(item);
  }
  return count;
}

// Precondition: the item has a record, because it is dereferenced without a check; ListChildren
// returns before calling when it has none.
int CShellTreeCtrl::InsertChildren(HTREEITEM item, IShellFolder* folder, SHCONTF kinds, bool onlyNew) {
  const CShellItem& parent = *Record(item);
  const bool linksOnly = (kinds & SHCONTF_NONFOLDERS) != 0;
  ComPtr<IEnumIDList> entries;
  if (folder->EnumObjects(Handle(), kinds, reinterpret_cast<IEnumIDList**>(entries.out())) != S_OK || !entries) {
    return 0;
  }
  int count = 0;
  LPITEMIDLIST fetchedList = nullptr;
  ULONG fetched = 0;
  while (entries->Next(1, &fetchedList, &fetched) == S_OK && fetched == 1) {
    // Only the first element is kept, so the child's list is relative to this folder, one level
    // deep.
    IdList element = IdList::CopyFirstLevel(IdList(fetchedList).Get());
    if (!element || (onlyNew && FindChild(item, folder, element.Get()))) continue;
    if (linksOnly) {
      // Only folder shortcuts are shown among the files; the others are not worth a record.
      LPCITEMIDLIST single = element.Get();
      // On input the attributes name the bits asked for, so only SFGAO_LINK is queried.
      ULONG attributes = SFGAO_LINK;
      if (FAILED(folder->GetAttributesOf(1, &single, &attributes)) || !(attributes & SFGAO_LINK)) continue;
    }
    std::unique_ptr<CShellItem> child =
        CShellItem::Make(std::move(element), parent.ChildrenParentList(), folder, parent.IsRoot());
    if (!child) continue;
    // My Computer lists drives; its virtual folders (Control Panel, Printers) stay out.
    if (parent.IsMyComputer() && !IsFileSystemParsePath(child->ParsePath())) continue;
    // A shortcut passes the SFGAO_LINK test above but is still dropped unless it leads to a
    // folder.
    if (linksOnly && !child->IsFolderLink()) continue;
    count += InsertShellItem(item, std::move(child)) != nullptr;
  }
  return count;
}

// The comparison callback is static and receives only this object, so the folder it compares in is
// kept in sortFolder_ for the duration of the sort and cleared afterwards.
void CShellTreeCtrl::SortInShellOrder(HTREEITEM parent) {
  const ComPtr<IShellFolder> folder = GetItemFolder(parent);
  sortFolder_ = folder.get();
  SortChildrenCB(parent, CompareInShellOrder, reinterpret_cast<LPARAM>(this));
  sortFolder_ = nullptr;
}

// The LPARAMs are the items' data, that is, their records. Records without a relative ID list sort
// first: aListed 0 and bListed 1 give -1. Two such records compare equal.
int CALLBACK CShellTreeCtrl::CompareInShellOrder(LPARAM first, LPARAM second, LPARAM self) {
  const CShellItem* a = reinterpret_cast<const CShellItem*>(first);
  const CShellItem* b = reinterpret_cast<const CShellItem*>(second);
  const int aListed = a && a->Relative() ? 1 : 0;
  const int bListed = b && b->Relative() ? 1 : 0;
  // The screen-saver item has no ID list and comes first.
  if (!aListed || !bListed) return aListed - bListed;
  IShellFolder* folder = reinterpret_cast<const CShellTreeCtrl*>(self)->sortFolder_;
  if (!folder) return 0;
  // Compares by column 0 in the parent's folder, so the order follows the shell's rather than the
  // text of the labels.
  const HRESULT result = folder->CompareIDs(0, a->Relative(), b->Relative());
  if (FAILED(result)) return 0;
  // The order is in the low word of the HRESULT; casting it to short restores its sign, so a code
  // of 0xFFFF becomes -1 and puts a first.
  const short order = static_cast<short>(HRESULT_CODE(result));
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Walks the item and all of its descendants with an explicit stack, so depth does not matter. Each
// record is deleted and its data zeroed, so the TVN_DELETEITEM handler later deletes a null
// pointer instead of freeing the record a second time.
void CShellTreeCtrl::ReleaseRecords(HTREEITEM item) {
  std::vector<HTREEITEM> pending{item};
  while (!pending.empty()) {
    const HTREEITEM next = pending.back();
    pending.pop_back();
    delete Record(next);
    SetItemData(next, 0);
    for (HTREEITEM child = GetChildItem(next); child; child = GetNextSiblingItem(child)) pending.push_back(child);
  }
}

// The records are freed first, while the item handles are still valid; after DeleteItem they no
// longer are.
void CShellTreeCtrl::DeleteWithRecords(HTREEITEM item) {
  ReleaseRecords(item);
  DeleteItem(item);
}

// Always takes the first child, because deleting one moves the next into its place; the break
// stops the loop when a child cannot be deleted, which GetChildItem would otherwise return
// forever.
void CShellTreeCtrl::DeleteChildren(HTREEITEM item) {
  if (!item) return;
  while (const HTREEITEM child = GetChildItem(item)) {
    ReleaseRecords(child);
    if (!DeleteItem(child)) break;
  }
}

LRESULT CShellTreeCtrl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      // The records are freed here rather than through the parent's reflection, which may
      // already be gone.
      DeleteChildren(TVI_ROOT);
      break;
    case WM_CHAR:
      // Only Tab is intercepted and passed to the parent; every other character reaches the
      // control.
      if (wParam != VK_TAB) break;
      ::PostMessageA(::GetParent(Handle()), WM_TREE_TAB, VK_TAB, 0);
      return 0;
    case WM_RBUTTONDOWN:
      // The owner shows its context menu; the tree does not act on the right button.
      ::PostMessageA(::GetParent(Handle()), WM_RBUTTONDOWN, wParam, lParam);
      return 0;
    case WM_TREE_ADDFOLDER:
      OnAddFolder(reinterpret_cast<HTREEITEM>(wParam), reinterpret_cast<const char*>(lParam));
      return 0;
    case WM_TREE_DELETECHILD:
      OnDeleteChild(reinterpret_cast<HTREEITEM>(wParam), reinterpret_cast<HTREEITEM>(lParam));
      return 0;
    case WM_TREE_INSERTFOLDER:
      // The handle in wParam is first looked up among the current items, so a handle to an item
      // that is gone inserts nothing.
      if (ContainsItem(reinterpret_cast<HTREEITEM>(wParam))) {
        InsertFolder(reinterpret_cast<HTREEITEM>(wParam), reinterpret_cast<const char*>(lParam));
      }
      return 0;
    default:
      break;
  }
  return TreeControl::WndProc(message, wParam, lParam);
}

bool CShellTreeCtrl::OnReflectedNotify(NMHDR* header, LRESULT& result) {
  NMTREEVIEWA* change = reinterpret_cast<NMTREEVIEWA*>(header);
  switch (header->code) {
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW:
      // Expansions started by the user in the control reach this class only as this notification,
      // not through the Expand override, so lazy filling is done here as well.
      if ((change->action & TVE_EXPAND) && !ItemHasChildren(change->itemNew.hItem)) {
        FillChildren(change->itemNew.hItem);
      }
      result = 0;  // the expansion always goes on
      return true;
    case TVN_DELETEITEMA:
    case TVN_DELETEITEMW:
      // Items deleted by others; the control's own deletions have freed their records already.
      delete reinterpret_cast<CShellItem*>(change->itemOld.lParam);
      SetItemData(change->itemOld.hItem, 0);
      result = 0;
      return true;
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGINGW:
      // The handler is given the item about to be selected.
      SelChanging(change->itemNew.hItem);
      return false;  // the owner may watch the selection too; allowed unless it objects
    default:
      // Label edits among them: the control never accepts a new label itself; the owner renames
      // the folder and answers.
      return false;
  }
}
