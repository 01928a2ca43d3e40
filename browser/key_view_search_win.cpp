// The Key view's searches below the current folder: a key's files shown in the thumbnail view
// (alone or added to what it shows), every index opened to learn its keys, summaries compiled,
// and a key's files exported as an HTML page.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <cstdio>
#include <vector>

#include "file_question.h"
#include "key_export_page.h"
#include "key_index.h"
#include "key_view.h"
#include "key_view_host.h"
#include "key_view_support.h"
#include "name_node.h"
#include "progress_window.h"
#include "wait_cursor.h"

namespace {

// After each search, further searches are refused for this long; see searchLock_ and the timer in
// OnTimer.
constexpr UINT kSearchLockMilliseconds = 1000;

// Compiling shows the folder it has reached under its first line.
class CompileProgress : public KeyWalkEscape {
 public:
  explicit CompileProgress(CProgressWnd& progress) : progress_(progress) {}
  // Only the folder is shown; the first argument is ignored.
  void CompileReached(int, const std::string& folder) override { progress_.SetLine2(folder.c_str()); }

 private:
  CProgressWnd& progress_;
};

}  // namespace

void CKeyView::OnSearchKey(UINT) { Search(false); }

void CKeyView::OnSearchOrKey(UINT) { Search(true); }

void CKeyView::Search(bool merge) {
  // A search started within the lock period is dropped.
  if (searchLock_) return;
  const HTREEITEM key = selectedKey_;
  {
    WaitCursor wait;
    {
      DisabledWindow disabled(MainWindow());
      // A plain search empties the thumbnail view first; a merging search keeps what it shows.
      if (!merge) host_.ShowKeySearchResults(nullptr, false);
      // Results are freed first so they hold only this search's hits. With no key selected,
      // nothing is searched and the results stay empty.
      index_.FreeResults();
      if (key) {
        KeyWalkEscape escape;
        index_.SearchKey(CurrentFolder(), key, escape);
      }
    }
    // The lock is set here, and the kSearchLockTimer tick in OnTimer clears it.
    searchLock_ = true;
    ::SetTimer(Handle(), kSearchLockTimer, kSearchLockMilliseconds, nullptr);
    // The hits are handed over before the results are freed at the end. The status shows the key
    // path, or for a merge appends " OR " and the path to what is there.
    host_.ShowKeySearchResults(index_.Results(), merge);
    const std::string path = index_.GetKeyPath(key);
    if (merge)
      host_.AppendStatusText(" OR " + path);
    else
      host_.SetStatusText(path);
  }
  // RefreshTree shows any keys the index learnt while searching.
  RefreshTree();
  host_.RedrawThumbnails();
  index_.FreeResults();
}

void CKeyView::OnScanIndexes(UINT) {
  {
    WaitCursor wait;
    KeyWalkEscape escape;
    // A null key searches for nothing: it only opens every index below the current directory, so
    // its keys can be shown.
    index_.SearchKey(CurrentDirectory(), nullptr, escape);
  }
  RefreshTree();
}

void CKeyView::OnCompileIndexes(UINT) {
  const std::string folder = CurrentDirectory();
  {
    DisabledWindow disabled(MainWindow());
    CProgressWnd progress(MainWindow(), true);
    // The bar runs from 0 to 100 but moves only at the start and the end. Compile reports each
    // folder it reaches through the observer.
    progress.SetPos(0, 100);
    progress.SetLine1("Compiling...");
    CompileProgress observer(progress);
    index_.Compile(folder, observer);
    progress.SetPos(100, 100);
    progress.SetLines("Updating Links...", folder.c_str());
    progress.Close();
  }
  RefreshTree();
}

// Export.

std::string CKeyView::ExportPage(const std::string& folder, const std::string& pageFolder, HTREEITEM from) {
  // Keys are taken depth first from the stack pending. Each item's children are pushed in reverse,
  // so the first child comes off next, which gives the order the tree shows.
  std::string page = KeyExportPageStart(folder);
  // Each key, then the keys below it in the order shown.
  std::vector<HTREEITEM> pending = {from};
  while (!pending.empty()) {
    const HTREEITEM item = pending.back();
    pending.pop_back();
    std::vector<HTREEITEM> children;
    for (HTREEITEM child = tree_.GetChildItem(item); child; child = tree_.GetNextSiblingItem(child))
      children.push_back(child);
    pending.insert(pending.end(), children.rbegin(), children.rend());
    // The folder item has no key of its own; only the keys below it are exported.
    if (item == root_) continue;
    index_.FreeResults();
    KeyWalkEscape escape;
    // The search runs below folder, not below the page folder; only the links use pageFolder.
    index_.SearchKey(folder, item, escape);
    std::vector<KeyExportHit> hits;
    for (const CNameNode* hit = index_.Results(); hit; hit = hit->next) {
      // Each hit's full path is its folder (secondName) and name, joined with a backslash.
      const std::string path = std::string(hit->secondName) + "\\" + hit->name;
      std::string annotation;
      index_.GetAnnotation(path, &annotation);
      hits.push_back({PathBelowFolder(folder, path), LinkFromPage(pageFolder, path), annotation});
    }
    page += KeyExportSection(index_.GetKeyPath(item), hits);
  }
  // The last search's results are freed before the page is returned.
  index_.FreeResults();
  return page + KeyExportPageEnd();
}

void CKeyView::OnExportKeys(UINT) {
  const HTREEITEM from = tree_.GetSelectedItem();
  // Any selected item will do, including the folder item, which exports every key.
  if (searchLock_ || !from) return;
  const std::string folder = CurrentDirectory();
  // The save dialog opens in the current directory with the default export file name.
  const std::string path = AskFileToSave(
      MainWindow(), {nullptr, "HTML Files (*.htm)\0*.htm\0", "htm", kExportFileName, folder}, OFN_NOREADONLYRETURN);
  if (path.empty()) return;
  // The file is opened before the page is built, so a file that cannot be written is reported
  // before the long searches. In text mode, each "\n" is written as CRLF on Windows.
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    Message(kExportOpenError, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::string page;
  {
    WaitCursor wait;
    DisabledWindow disabled(MainWindow());
    // The page folder is the saved path up to and including its last separator, or empty if it has
    // none.
    page = ExportPage(folder, path.substr(0, path.find_last_of("\\/") + 1), from);
  }
  const bool written = std::fwrite(page.data(), 1, page.size(), file) == page.size();
  // fclose runs even after a short write, so the file is closed either way.
  if (std::fclose(file) != 0 || !written) {
    Message(kExportWriteError, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The page is opened only once it has been written whole.
  OpenExportedPage(path);
}

void CKeyView::OpenExportedPage(const std::string& path) {
  ::ShellExecuteA(MainWindow(), "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
