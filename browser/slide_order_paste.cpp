/*
 * Supports pasting within a slide-order folder: it checks that the paths lie in the folder, marks
 * the held items, then renumbers slidePos.
 */
#include "slide_order_paste.h"

#include <algorithm>

#include "ascii_text.h"

bool AllInFolder(const std::vector<std::string>& paths, const std::string& folder) {
  const std::string wanted = platform::AsciiUpper(folder);
  return !paths.empty() && std::all_of(paths.begin(), paths.end(), [&](const std::string& path) {
    // Compares the path up to and including its last backslash. A path with no backslash gives
    // npos+1, which is 0, so its folder is empty.
    return platform::AsciiUpper(path.substr(0, path.find_last_of('\\') + 1)) == wanted;
  });
}

void MarkHeld(CThumbList& items, const std::vector<std::string>& paths) {
  std::vector<std::string> held;
  for (const std::string& path : paths) held.push_back(platform::AsciiUpper(path));
  // Sorted so that binary_search can find each item's upper-cased path.
  std::sort(held.begin(), held.end());
  for (CThumbItem* item = items.GetFirst(); item; item = items.GetNext())
    item->marked = std::binary_search(held.begin(), held.end(), platform::AsciiUpper(item->folder + item->name));
}

void PlaceMarkedBefore(CThumbList& items, const CThumbItem* target) {
  // The three passes share one counter. For the list A B T C with B marked and T as target: A=0,
  // B=1, T=2, C=3. With a null target, the third pass numbers nothing and the marked items come
  // last.
  uint32_t position = 0;
  bool reached = false;
  for (CThumbItem* item = items.GetFirst(); item; item = items.GetNext()) {
    if (item == target) reached = true;
    if (!reached && !item->marked) item->slidePos = position++;
  }
  for (CThumbItem* item = items.GetFirst(); item; item = items.GetNext())
    if (item->marked) item->slidePos = position++;
  reached = false;
  for (CThumbItem* item = items.GetFirst(); item; item = items.GetNext()) {
    if (item == target) reached = true;
    if (reached && !item->marked) item->slidePos = position++;
  }
}
