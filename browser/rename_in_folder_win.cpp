/*
 * Moves folder+from to folder+to with MoveFileA, which fails rather than replace an existing file.
 * An over-long target is refused first.
 */
#include "rename_in_folder.h"

#include <windows.h>

bool RenameInFolder(const std::string& folder, const std::string& from, const std::string& to) {
  const std::string target = folder + to;
  if (target.size() >= MAX_PATH) {
    ::SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  return ::MoveFileA((folder + from).c_str(), target.c_str()) != FALSE;
}
