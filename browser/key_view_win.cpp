// The Key view's window: the tree and its pictures, the keys made, renamed, deleted and expanded,
// and the mouse and keyboard.
#include "key_view.h"

#include <windowsx.h>

#include <vector>

#include "app.h"
#include "app_settings.h"
#include "command_ids.h"
#include "drag_threshold.h"
#include "key_index.h"
#include "key_view_host.h"
#include "key_view_support.h"
#include "resource.h"
#include "wait_cursor.h"

namespace {

// The tree control's child id inside the view.
constexpr UINT kTreeId = 256;
// Sent to the view itself: edit the label of the item (lParam) again.
constexpr UINT WM_RESTART_LABEL_EDIT = WM_APP + 21;
// The Key view's pop-up in the context menus.
constexpr int kKeyContextMenu = 4;

// GetKeyState is negative while the key is down, as of the message being handled.
bool KeyHeld(int key) { return ::GetKeyState(key) < 0; }

// Trims spaces and tabs at both ends.
std::string Trimmed(const std::string& text) {
  // "  ab \t" gives "ab"; a name of only blanks gives an empty string, which OnEndLabelEdit
  // refuses.
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// The tree control.

HTREEITEM CKeyTreeCtrl::ItemOnPoint(POINT point) const {
  TVHITTESTINFO hit = {};
  hit.pt = point;
  ::SendMessageA(Handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  // Only TVHT_ONITEM hits count. The indent, the button or the space right of a label give null.
  return (hit.flags & TVHT_ONITEM) ? hit.hItem : nullptr;
}

void CKeyTreeCtrl::SetItemImage(HTREEITEM item, int image) {
  TVITEMA change = {};
  change.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  change.hItem = item;
  // The same picture is used when the item is selected, so selecting an item does not change its
  // icon.
  change.iImage = change.iSelectedImage = image;
  ::SendMessageA(Handle(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
}

int CKeyTreeCtrl::GetItemImage(HTREEITEM item) const {
  TVITEMA query = {};
  query.mask = TVIF_HANDLE | TVIF_IMAGE;
  query.hItem = item;
  // Gives -1 when the tree cannot answer for the item.
  return ::SendMessageA(Handle(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query)) ? query.iImage : -1;
}

void CKeyTreeCtrl::SortChildren(HTREEITEM parent) {
  ::SendMessageA(Handle(), TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(parent));
}

void CKeyTreeCtrl::SetStyle(DWORD add, DWORD remove) {
  // Bits in remove are cleared first, then bits in add are set, so a bit in both ends up set.
  const LONG_PTR style = ::GetWindowLongPtrA(Handle(), GWL_STYLE);
  ::SetWindowLongPtrA(Handle(), GWL_STYLE, (style & ~LONG_PTR(remove)) | LONG_PTR(add));
}

LRESULT CKeyTreeCtrl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The view sees every message first; when it consumes one, the tree's own handling never runs
  // and 0 is returned.
  if (input_.OnTreeInput(message, wParam, lParam)) return 0;
  return TreeControl::WndProc(message, wParam, lParam);
}

// The view.

CKeyView::CKeyView(CKeyIndex& index, KeyViewHost& host)
    : index_(index), host_(host), tree_(*this), dropTarget_(*this) {}

CKeyView::~CKeyView() {
  // Drop registration is revoked before the tree goes; the image list is destroyed only if it was
  // made.
  dropTarget_.Revoke();
  if (images_) ImageList_Destroy(images_);
}

bool CKeyView::Create(HWND parent, UINT id) {
  // The order matters: the view window, then the tree filling its client area, then SetControl and
  // drop registration on the tree, and only then OnInitialUpdate, which needs the tree.
  if (!Window::Create(0, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    return false;
  RECT area = {};
  ::GetClientRect(Handle(), &area);
  if (!tree_.CreateControl(WC_TREEVIEWA, 0,
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                               TVS_SHOWSELALWAYS,
                           area, Handle(), kTreeId))
    return false;
  SetControl(tree_.Handle());
  dropTarget_.Register(tree_.Handle());
  OnInitialUpdate();
  return true;
}

void CKeyView::OnInitialUpdate() {
  // 16x16 masked images. They are added below in the order of ItemImage (kPlainKey, kKeyedKey,
  // kParentOfKeyed, kFolder), which the code uses as image indices.
  images_ = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR24, 4, 0);
  ImageList_SetBkColor(images_, ::GetSysColor(COLOR_WINDOW));
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  for (int bitmapId : {IDB_KEY_PLAIN, IDB_KEY_KEYED, IDB_KEY_PARENT, IDB_KEY_FOLDER}) {
    // ImageList_AddMasked copies the bitmap with white as its transparent colour, so the loaded
    // bitmap is deleted at once.
    HBITMAP bitmap = ::LoadBitmapA(instance, MAKEINTRESOURCEA(bitmapId));
    ImageList_AddMasked(images_, bitmap, RGB(255, 255, 255));
    ::DeleteObject(bitmap);
  }
  tree_.SetImageList(images_, TVSIL_NORMAL);
  // The root starts without text; RefreshTree sets it to the current folder.
  root_ = InsertRootItem("");
  RefreshTree();
  tree_.Expand(root_, TVE_EXPAND);
  tree_.SortChildren(root_);
}

HTREEITEM CKeyView::InsertRootItem(const std::string& text) {
  TVINSERTSTRUCTA insert = {};
  insert.hParent = TVI_ROOT;
  insert.hInsertAfter = TVI_FIRST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<char*>(text.c_str());
  // The folder item alone shows the folder picture.
  insert.item.iImage = insert.item.iSelectedImage = kFolder;
  return tree_.InsertItem(insert);
}

int CKeyView::Message(const std::string& text, UINT flags) const {
  return ::MessageBoxA(MainWindow(), text.c_str(), MessageCaption(), flags);
}

// The index's side of the tree.

KeyTreeDisplay::Item CKeyView::InsertKeyItem(Item parent, const std::string& name) {
  TVINSERTSTRUCTA insert = {};
  insert.hParent = static_cast<HTREEITEM>(parent);
  // New items go first and are put in place by the sort that follows.
  insert.hInsertAfter = TVI_FIRST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<char*>(name.c_str());
  insert.item.iImage = insert.item.iSelectedImage = kPlainKey;
  return tree_.InsertItem(insert);
}

void CKeyView::SortChildren(Item parent) { tree_.SortChildren(static_cast<HTREEITEM>(parent)); }

void CKeyView::SetItemText(Item item, const std::string& text) {
  tree_.SetItemText(static_cast<HTREEITEM>(item), text);
}

void CKeyView::Expand(Item item) { tree_.Expand(static_cast<HTREEITEM>(item), TVE_EXPAND); }

// FillTree adds the index's keys through this view's KeyTreeDisplay methods. The root's label is
// then set to the current folder, its children sorted, and the tree repainted at once.
void CKeyView::RefreshTree() {
  index_.FillTree(*this);
  tree_.SetItemText(root_, CurrentFolder());
  tree_.SortChildren(root_);
  ::InvalidateRect(tree_.Handle(), nullptr, TRUE);
  ::UpdateWindow(tree_.Handle());
}

// Making, renaming, deleting and expanding keys.

void CKeyView::StartNewKey(HTREEITEM parent) {
  // Label editing is on only while a name is being edited; OnEndLabelEdit turns it off again after
  // an accepted name.
  tree_.SetStyle(TVS_EDITLABELS, 0);
  // newKey_ tells OnEndLabelEdit to rename in the index only, not in the folders.
  newKey_ = true;
  // The index inserts the item through InsertKeyItem; if no item comes back, nothing is edited.
  const HTREEITEM item = static_cast<HTREEITEM>(index_.NewKey(*this, parent));
  if (!item) return;
  // The root is already expanded, so only a key parent needs opening to show the new item.
  if (parent != root_) tree_.Expand(parent, TVE_EXPAND);
  tree_.SelectItem(item);
  StartLabelEdit(item);
}

// A new key goes under the selected key, or under the folder item when no key is selected.
void CKeyView::OnNewKey(UINT) { StartNewKey(selectedKey_ ? selectedKey_ : root_); }

void CKeyView::OnNewRootKey(UINT) { StartNewKey(root_); }

void CKeyView::OnRename(UINT) {
  if (!selectedKey_) return;
  newKey_ = false;
  tree_.SetStyle(TVS_EDITLABELS, 0);
  StartLabelEdit(selectedKey_);
}

void CKeyView::StartLabelEdit(HTREEITEM item) {
  ::SetFocus(tree_.Handle());
  tree_.EditLabel(item);
}

void CKeyView::OnEndLabelEdit(HTREEITEM item, const std::string& typed) {
  std::string name = Trimmed(typed);
  // The index keeps 31 characters; siblings are compared by what it keeps.
  if (name.size() > CKeyNode::kNameSize - 1) name.resize(CKeyNode::kNameSize - 1);
  // The text is set before sorting so the item is sorted by its new name.
  tree_.SetItemText(item, name);
  const HTREEITEM parent = tree_.GetParentItem(item);
  tree_.SortChildren(parent);
  std::string refusal;
  // A name that is empty or that holds the key path separator is refused.
  if (name.empty() || name.find(kKeyPathSeparator) != std::string::npos) refusal = kBadKeyNameMessage;
  // Siblings are compared by exact text, and the check stops at the first refusal.
  for (HTREEITEM other = tree_.GetChildItem(parent); other && refusal.empty(); other = tree_.GetNextSiblingItem(other))
    if (other != item && tree_.GetItemText(other) == name) refusal = kDuplicateKeyNameMessage;
  // On refusal, editing stays on. The edit is restarted by a posted message, so it begins only
  // after this notification has returned.
  if (!refusal.empty()) {
    host_.SetStatusText(refusal);
    ::MessageBeep(MB_ICONEXCLAMATION);
    ::PostMessageA(Handle(), WM_RESTART_LABEL_EDIT, 0, reinterpret_cast<LPARAM>(item));
    return;
  }
  // A new key only takes its name in the index; an existing key is renamed in the indexes below
  // the current directory.
  if (newKey_) {
    index_.RenameKey(*this, item, name);
  } else {
    WaitCursor wait;
    KeyWalkEscape escape;
    index_.RenameKeyInFolders(CurrentDirectory(), item, name, escape);
  }
  RefreshTree();
  tree_.SetStyle(0, TVS_EDITLABELS);
}

bool CKeyView::ConfirmDeleteKey(HTREEITEM item) {
  // With the confirmation turned off in the settings, keys are deleted without asking.
  if (!g_settings.confirmations.keydel) return true;
  // The key path is the user's text: it goes into the question as it is, never as a format.
  const std::string question = std::string(kDeleteKeyQuestion) + index_.GetKeyPath(item);
  return Message(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CKeyView::OnDeleteKey(UINT) {
  const HTREEITEM item = selectedKey_;
  if (!item || !ConfirmDeleteKey(item)) return;
  {
    WaitCursor wait;
    KeyWalkEscape escape;
    // The key is removed below the current folder and the folder is saved before the tree item
    // goes.
    index_.DeleteKey(item, CurrentFolder(), escape);
    index_.SaveFolder();
  }
  tree_.DeleteItem(item);
}

// Deleting TVI_ROOT removes every item, the folder item included, so a new folder item is made and
// the index emptied.
void CKeyView::OnClearKeys(UINT) {
  ::SendMessageA(tree_.Handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  selectedKey_ = nullptr;
  root_ = InsertRootItem(CurrentFolder());
  index_.Clear();
}

void CKeyView::ExpandKeys(UINT) {
  if (!selectedKey_) return;
  // Depth first without recursion: every item below the selected key.
  std::vector<HTREEITEM> pending = {selectedKey_};
  while (!pending.empty()) {
    const HTREEITEM item = pending.back();
    pending.pop_back();
    tree_.Expand(item, TVE_EXPAND);
    for (HTREEITEM child = tree_.GetChildItem(item); child; child = tree_.GetNextSiblingItem(child))
      pending.push_back(child);
  }
}

// Marks of the hover tip.

void CKeyView::MarkFileKeys(const std::string& file) {
  SetAllItemsImage();
  // ShowFileKeys is given this view, so it marks the file's keys through the view's KeyTreeDisplay
  // methods, on a tree first made all plain.
  index_.ShowFileKeys(*this, file);
}

void CKeyView::SetAllItemsImage() {
  // Walks every item below the folder item; null siblings and children are pushed and skipped when
  // popped. The folder item keeps its picture.
  std::vector<HTREEITEM> pending = {tree_.GetChildItem(root_)};
  while (!pending.empty()) {
    const HTREEITEM item = pending.back();
    pending.pop_back();
    if (!item) continue;
    tree_.SetItemImage(item, kPlainKey);
    pending.push_back(tree_.GetNextSiblingItem(item));
    pending.push_back(tree_.GetChildItem(item));
  }
}

void CKeyView::MarkKeyPath(Item key) {
  const HTREEITEM item = static_cast<HTREEITEM>(key);
  if (!item) return;
  tree_.SetItemImage(item, kKeyedKey);
  // Ancestors up to the folder item become "parent of keyed" only if they are plain, so an
  // ancestor that is itself keyed stays keyed.
  for (HTREEITEM above = tree_.GetParentItem(item); above && above != root_; above = tree_.GetParentItem(above))
    if (tree_.GetItemImage(above) == kPlainKey) tree_.SetItemImage(above, kParentOfKeyed);
}

// Mouse and keyboard.

bool CKeyView::OnTreeInput(UINT message, WPARAM wParam, LPARAM lParam) {
  // The point is read from lParam and means something only for mouse messages.
  const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDBLCLK: {
      bool consumed = false;
      OnDoubleClick(point, consumed);
      return consumed;
    }
    case WM_LBUTTONDOWN: {
      const HTREEITEM item = tree_.ItemOnPoint(point);
      // Alt-click keys the selected thumbnails and Ctrl-click unkeys them; the folder item is
      // ignored. The click still goes on to the tree, so the item is also selected.
      if (item && item != root_) {
        if (KeyHeld(VK_MENU))
          host_.SetKeyOnSelected(item, true);
        else if (wParam & MK_CONTROL)
          host_.SetKeyOnSelected(item, false);
      }
      return false;
    }
    // The right click is consumed, so the tree's own right-click handling is skipped; the menu
    // appears at the screen point.
    case WM_RBUTTONDOWN: {
      POINT screen = point;
      ::ClientToScreen(tree_.Handle(), &screen);
      ShowContextMenu(screen);
      return true;
    }
    case WM_KEYDOWN:
      // Enter searches for the selected key; Ctrl+Enter adds the hits to the view. The key still
      // goes on to the tree.
      if (wParam == VK_RETURN) KeyHeld(VK_CONTROL) ? OnSearchOrKey() : OnSearchKey();
      return false;
    default:
      return false;
  }
}

void CKeyView::OnDoubleClick(POINT point, bool& consumed) {
  TVHITTESTINFO hit = {};
  hit.pt = point;
  ::SendMessageA(tree_.Handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  // Any hit on the folder item's row, not only on its label or icon, shows the current folder with
  // a trailing backslash.
  if (hit.hItem == root_ && root_) {
    host_.SetStatusText(CurrentFolder() + "\\");
    host_.ShowFolder(CurrentFolder() + "\\");
    consumed = true;
  } else if (hit.hItem && (hit.flags & TVHT_ONITEM)) {
    tree_.SelectItem(hit.hItem);
    ::GetAsyncKeyState(VK_CONTROL) < 0 ? OnSearchOrKey() : OnSearchKey();
    consumed = true;
  }
}

void CKeyView::ShowContextMenu(POINT screenPoint) {
  // The context menus are loaded for each click and destroyed after. Commands go to the main
  // window, the menu's owner.
  HMENU menus = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_CONTEXT_MENUS));
  if (!menus) return;
  ::TrackPopupMenu(::GetSubMenu(menus, kKeyContextMenu), TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0,
                   MainWindow(), nullptr);
  ::DestroyMenu(menus);
}

// Notifications and messages.

bool CKeyView::OnControlNotify(NMHDR* header, LRESULT& result) {
  result = 0;
  switch (header->code) {
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: {
      const HTREEITEM item = reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.hItem;
      // Selecting the folder item leaves no selected key.
      selectedKey_ = item == root_ ? nullptr : item;
      return true;
    }
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW:
      return true;  // always allowed
    case TVN_BEGINLABELEDITA:
    case TVN_BEGINLABELEDITW:
      // Begin and End are paired on labelEdit_; an End it does not accept is ignored.
      labelEdit_.Begin(header);
      return true;
    case TVN_ENDLABELEDITA:
    case TVN_ENDLABELEDITW: {
      TreeLabelEdit::Ended ended;
      if (!labelEdit_.End(header, ended)) return true;
      if (!ended.cancelled) {
        OnEndLabelEdit(ended.item, ended.text);
        return true;
      }
      // A refused name may still be shown: the key keeps the name it has.
      if (const CKeyNode* node = index_.MasterNodeOf(ended.item)) tree_.SetItemText(ended.item, node->name);
      // The siblings are sorted again because the restored name may sort elsewhere.
      tree_.SortChildren(tree_.GetParentItem(ended.item));
      return true;
    }
    // Clicks are reported as handled with result 0.
    case NM_CLICK:
      return true;
    default:
      return false;
  }
}

void CKeyView::OnTimer(UINT_PTR id) {
  switch (id) {
    case kSearchLockTimer:
      // The lock lasts one tick: the timer is killed as soon as it fires.
      searchLock_ = false;
      ::KillTimer(Handle(), id);
      break;
    case kScrollTimer:
      // Each tick scrolls one line while a scroll flag is set; the timer stops itself once neither
      // is set.
      if (scrollUp_ || scrollDown_) {
        const int position = ::GetScrollPos(tree_.Handle(), SB_VERT);
        ::PostMessageA(tree_.Handle(), WM_VSCROLL, MAKEWPARAM(scrollUp_ ? SB_LINEUP : SB_LINEDOWN, position), 0);
      } else {
        ::KillTimer(Handle(), id);
      }
      break;
    case kHoverTimer: {
      ::KillTimer(Handle(), id);
      POINT cursor = {};
      ::GetCursorPos(&cursor);
      ::ScreenToClient(tree_.Handle(), &cursor);
      // The hover timer is one-shot. An item expands only if the cursor is still within the drag
      // threshold of hoverPoint_ and key expansion is enabled in the preferences.
      if (WithinDragThreshold(cursor, hoverPoint_) && g_settings.preferences.expandkeys)
        if (const HTREEITEM item = tree_.ItemOnPoint(cursor)) tree_.Expand(item, TVE_EXPAND);
      break;
    }
    default:
      break;
  }
}

LRESULT CKeyView::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_RESTART_LABEL_EDIT:
      StartLabelEdit(reinterpret_cast<HTREEITEM>(lParam));
      return 0;
    case WM_SYSCOLORCHANGE:
      // The key icons are drawn on the window colour they were given.
      ImageList_SetBkColor(images_, ::GetSysColor(COLOR_WINDOW));
      break;
    default:
      break;
  }
  // Every message, handled above or not, also reaches ControlPane.
  return ControlPane::WndProc(message, wParam, lParam);
}

// Commands.

const CommandEntry<CKeyView> CKeyView::kCommands[] = {
    {ID_KEY_NEW, ID_KEY_NEW, &CKeyView::OnNewKey, nullptr},
    {ID_KEY_NEW_ROOT, ID_KEY_NEW_ROOT, &CKeyView::OnNewRootKey, nullptr},
    {ID_KEY_RENAME, ID_KEY_RENAME, &CKeyView::OnRename, &CKeyView::OnUpdateNeedsKey},
    {ID_RENAME_F2, ID_RENAME_F2, &CKeyView::OnRename, &CKeyView::OnUpdateNeedsKey},
    {ID_KEY_DELETE, ID_KEY_DELETE, &CKeyView::OnDeleteKey, &CKeyView::OnUpdateNeedsKey},
    {ID_KEY_CLEAR, ID_KEY_CLEAR, &CKeyView::OnClearKeys, nullptr},
    {ID_KEY_SCAN, ID_KEY_SCAN, &CKeyView::OnScanIndexes, nullptr},
    {ID_KEY_COMPILE, ID_KEY_COMPILE, &CKeyView::OnCompileIndexes, nullptr},
    {ID_KEY_SEARCH, ID_KEY_SEARCH, &CKeyView::OnSearchKey, &CKeyView::OnUpdateNeedsKey},
    {ID_KEY_OR, ID_KEY_OR, &CKeyView::OnSearchOrKey, &CKeyView::OnUpdateNeedsKey},
    {ID_KEY_EXPAND, ID_KEY_EXPAND, &CKeyView::ExpandKeys, &CKeyView::OnUpdateNeedsKey},
    {ID_KEY_EXPORT, ID_KEY_EXPORT, &CKeyView::OnExportKeys, &CKeyView::OnUpdateNeedsItem},
};

bool CKeyView::Handles(UINT id) { return FindCommand(kCommands, id) != nullptr; }

// RunCommand finds the id in kCommands and calls its handler.
bool CKeyView::OnCommand(UINT id) { return RunCommand(this, kCommands, id); }

bool CKeyView::OnUpdateCommand(CommandState& state) { return UpdateCommand(this, kCommands, state); }

// Commands that need a key are enabled only while a key, not the folder item, is selected.
void CKeyView::OnUpdateNeedsKey(CommandState& state) { state.enabled = selectedKey_ != nullptr; }

// Export needs only a selected item, so it is enabled on the folder item as well.
void CKeyView::OnUpdateNeedsItem(CommandState& state) { state.enabled = tree_.GetSelectedItem() != nullptr; }
