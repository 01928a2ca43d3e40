// Why a rename failed, in words the user can act on, and the boxes that tell it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CProgressWnd;

// The system's text for a failed file call, without its closing full stop.
std::string SystemReason(DWORD error);

// The reason for a rename to newName that failed with error: a name already taken is named.
std::string RenameFailureReason(const std::string& newName, DWORD error);

// "Unable to rename" with the reason; true to go on with the other files.
bool AskToGoOnRenaming(HWND owner, CProgressWnd* progress, const std::string& oldName, const std::string& reason);

void TellRenameFailure(HWND owner, CProgressWnd* progress, const std::string& oldName, const std::string& reason);

// The files that kept their names because the names they were to take stay with files that were
// not renamed; nothing when there are none.
void TellNamesKept(HWND owner, CProgressWnd* progress, const std::vector<std::string>& names);
