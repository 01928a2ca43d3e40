/*
 * Lists the folder's image files, applies its slide order with unnamed pictures placed after that
 * order, then sorts by slide order, or by name when the folder has no slide order.
 */
#include "saver_playlist.h"

#include "image_listing.h"
#include "slide_order_file.h"

std::vector<std::string> SaverPlaylist(const std::string& folder) {
  CThumbList items;
  int nextId = 1;
  AppendFolderFiles(items, folder, ListingOptions(), nextId, SystemShortcutResolver());
  const bool ordered = ReadSlideOrder(folder, items, UnnamedItems::kAfterTheOrder);
  items.Sort(ordered ? kSortBySlideOrder : kSortByName, false, false);
  std::vector<std::string> paths;
  for (CThumbItem* item = items.GetFirst(); item; item = items.GetNext()) paths.push_back(folder + item->name);
  return paths;
}
