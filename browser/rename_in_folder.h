#pragma once
// Renaming a file within its folder, as the thumbnail view's Rename and Auto Rename do.
#include <string>

// Gives the folder's file another name there, never over another file; false with the system's
// error when it cannot. A name that would make the path longer than a Windows path
// (ERROR_FILENAME_EXCED_RANGE) is refused before anything moves: some file systems would take it,
// and the program could then reach the file no more.
bool RenameInFolder(const std::string& folder, const std::string& from, const std::string& to);
