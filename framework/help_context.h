#pragma once
// Help contexts, the numbers through which WinHelp opens a topic: a command's is 0x10000 + its
// number (FrameWindow::CommandHelpContext), a dialog's or a page's 0x20000 + its template's, a
// frame's 0x20000 + its menu's. A window carries its context (SetWindowContextHelpId), and the
// controls inside it and the windows it owns answer F1 with it unless they carry one of their own.
#include <windows.h>

constexpr DWORD ResourceHelpContext(int resourceId) { return 0x20000 + DWORD(resourceId); }

// The context of the window, else of the first window it lies in or is owned by that has one;
// 0 when none has.
DWORD HelpContextOf(HWND window);
