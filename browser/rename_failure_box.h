// Why a rename failed, in words the user can act on, and the boxes that tell it.
#pragma once

#include <windows.h>

#include <string>

class CProgressWnd;

// The system's text for a failed file call, without its closing full stop.
std::string SystemReason(DWORD error);

// The reason for a rename to newName that failed with error: a name already taken is named.
std::string RenameFailureReason(const std::string& newName, DWORD error);

// "Unable to rename" with the reason; true to go on with the other files.
bool AskToGoOnRenaming(HWND owner, CProgressWnd* progress, const std::string& oldName, const std::string& reason);

void TellRenameFailure(HWND owner, CProgressWnd* progress, const std::string& oldName, const std::string& reason);
