#pragma once
// The program's help: the help file beside the program, opened by WinHelp at the topic a command
// or a window asks for.
#include <windows.h>

// Help contexts of the Help menu's topics.
constexpr DWORD kUsingHelpContext = 98342;
constexpr DWORD kWarrantyContext = 98450;
// The topics of the program's windows that are neither dialogs nor frames (theirs are their
// resources' contexts, ResourceHelpContext).
constexpr DWORD kFolderTreeContext = 0x22001;
constexpr DWORD kThumbnailViewContext = 0x22002;
constexpr DWORD kKeyViewContext = 0x22003;
constexpr DWORD kImageWindowContext = 0x22004;
constexpr DWORD kSlideShowContext = 0x22005;
constexpr DWORD kFullScreenContext = 0x22006;

// Opens the help file at a topic (HELP_CONTEXT), at its contents (HELP_FINDER) or its index
// (HELP_INDEX), in front of the owner; HELP_QUIT closes it.
void ShowHelp(HWND owner, UINT command, DWORD data);
// Help for the window asked in: the help context it or a window it lies in (or is owned by) has,
// the contents otherwise.
void ShowContextHelp(HWND asked);
