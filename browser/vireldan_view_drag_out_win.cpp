// Dragging the selection out of the thumbnail view, to another program or to the folder tree: the
// selected files travel as a CF_HDROP drop, and the drop target decides what happens to them.
// While the drag runs, the folder is not watched and the loader decodes nothing, so that neither
// holds a file the target may want to move.
#include <vector>

#include "drop_files_block.h"
#include "drop_files_source.h"
#include "panes.h"
#include "vireldan_view.h"

std::vector<std::string> CVireldanView::PathsOf(const std::vector<CThumbItem*>& items) {
  std::vector<std::string> paths;
  for (const CThumbItem* item : items) paths.push_back(item->folder + item->name);
  return paths;
}

std::vector<std::string> CVireldanView::GetSelectedPaths() { return PathsOf(SelectedItems()); }

void CVireldanView::DragSelectionOut() {
  hideSelected_ = true;
  Redraw();
  // The drag's own message loop may not paint before the pointer reaches its target.
  ::UpdateWindow(Handle());
  StartDragDrop();
  anchor_ = nullptr;
  hideSelected_ = false;
  Redraw();
}

// The drag's message loop runs while the items are held: a change of listing waits for its end.
void CVireldanView::StartDragDrop() {
  const FileCommandScope command(*this);
  const std::vector<CThumbItem*> chosen = SelectedItems();
  const std::vector<std::string> paths = PathsOf(chosen);
  if (paths.empty()) return;
  CloseChangeNotification();
  SetFolderTreeDraggedFiles(paths);
  DragDropFiles(DropFilesBlock(paths), DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  SetFolderTreeDraggedFiles({});
  // Whatever the target answered: a shell folder on the same volume moves the files itself and
  // answers "no move", and the folder was not watched meanwhile. What counts is which files have
  // really gone; a target that said "moved" but left a file in place does not hide it.
  std::vector<CThumbItem*> gone;
  for (size_t at = 0; at < chosen.size(); ++at)
    if (::GetFileAttributesA(paths[at].c_str()) == INVALID_FILE_ATTRIBUTES) gone.push_back(chosen[at]);
  if (!gone.empty()) {
    NoteCacheChange(int(gone.size()));
    if (plainFolder_) {
      Refresh(true, true);
    } else {
      // Search results and folder-tree listings are not listed again: the items of the files
      // that have gone leave them.
      for (CThumbItem* item : gone) RemoveItem(item);
    }
    UpdateScrollAndStatus();
  }
  if (plainFolder_ && !folder_.empty()) OpenChangeNotification(folder_);
}
