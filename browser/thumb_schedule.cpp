/*
 * Picks the thumbnails to request next and examines the files of items that still lack their size.
 * A ScheduleCursor carried between calls marks the first item without a thumbnail. Each call first
 * moves the cursor past the thumbnails that have arrived. It then walks the visible positions and,
 * with preload, the rest, calling stat and forget on items whose file is gone.
 */
#include "thumb_schedule.h"

#include <cstdint>

#include "file_system.h"
#include "image_listing.h"

platform::FileLookup StatThumbItem(CThumbItem& item, bool showHidden) {
  platform::FileStamp stamp;
  const platform::FileLookup found = platform::LookUpFileStamp(item.folder + item.name, &stamp);
  if (found != platform::FileLookup::kFound) return found;
  // A folder, or a hidden file that is not shown, reports kMissing, so the scheduler drops it as
  // it would a file that is gone.
  if (stamp.directory || (stamp.hidden && !showHidden)) return platform::FileLookup::kMissing;
  item.sizeKB = SizeInKB(stamp.size);
  // Splits the 64-bit times into the low and high halves of a FILETIME.
  item.lastWrite.dwLowDateTime = uint32_t(stamp.lastWrite);
  item.lastWrite.dwHighDateTime = uint32_t(stamp.lastWrite >> 32);
  item.creation.dwLowDateTime = uint32_t(stamp.creation);
  item.creation.dwHighDateTime = uint32_t(stamp.creation >> 32);
  // Cleared only here, on success: an item whose lookup failed keeps needsStat and is examined
  // again on a later call.
  item.needsStat = 0;
  return found;
}

std::vector<CThumbItem*> NextThumbnailsToLoad(CThumbList& items, const ScheduleWindow& window, ScheduleCursor& cursor,
                                              size_t count,
                                              const std::function<platform::FileLookup(CThumbItem&)>& stat,
                                              const std::function<void(CThumbItem*)>& forget) {
  // Restarts from the head when the cursor was reset or the list changed since the last call.
  if (!cursor.known_ || cursor.listChanges_ != items.Changes()) {
    cursor.item_ = items.GetFirst();
    cursor.position_ = 1;
  }
  // The thumbnails that arrived since the last call move the cursor on.
  while (cursor.item_ && cursor.item_->thumbnail) {
    cursor.item_ = cursor.item_->next;
    ++cursor.position_;
  }
  cursor.known_ = true;

  std::vector<CThumbItem*> chosen;
  const int64_t firstVisible = window.firstVisible;
  // For example, firstVisible 5 and pageCount 12 give the visible positions 5 to 16.
  const int64_t lastVisible = firstVisible + window.pageCount - 1;
  // Chooses from the positions first to last, passing over the visible ones when skipVisible (the
  // first walk took every one of them it could).
  const auto walk = [&](int64_t first, int64_t last, bool skipVisible) {
    int64_t position = cursor.position_;
    for (CThumbItem* item = cursor.item_; item && position <= last && chosen.size() < count;) {
      CThumbItem* const following = item->next;
      const bool inWindow = position >= firstVisible && position <= lastVisible;
      // Positions before first are walked but not chosen. The walk never starts before the cursor,
      // since no earlier item lacks a thumbnail.
      if (position >= first && !item->thumbnail && !(skipVisible && inWindow)) {
        if (item->needsStat && stat && stat(*item) == platform::FileLookup::kMissing) {
          if (!forget) {
            item = following;
            ++position;
            continue;
          }
          // The successor now stands at this position.
          if (item == cursor.item_) cursor.item_ = following;
          forget(item);
          items.Remove(item);
          item = following;
          // The position is not advanced, because the successor now holds it.
          continue;
        }
        chosen.push_back(item);
      }
      item = following;
      ++position;
    }
  };
  walk(firstVisible, lastVisible, false);
  // The second walk starts at the cursor and skips the visible items, which the first walk has
  // already handled.
  if (window.preload) walk(1, INT64_MAX, true);
  // Read after any removals made here, so that the next call compares against the list as this
  // call left it.
  cursor.listChanges_ = items.Changes();
  return chosen;
}
