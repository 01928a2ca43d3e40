#pragma once
// Context help as Shift+F1 and the toolbar's "?" start it: the pointer becomes the question mark
// and the next click names what the user wants help on, a window or a button, or a command chosen
// from the menu bar meanwhile. Escape, a right-click, a click outside the program, another program
// coming in front or the pointer being taken away end the mode with nothing chosen.
#include <windows.h>

#include <functional>

// What the system posts for F1 as it takes the key from the queue; DefWindowProc turns it into
// WM_HELP.
constexpr UINT kKeyF1Message = 0x004D;

struct ContextHelpChoice {
  UINT command = 0;       // a button's or a menu item's command, or 0 for the window
  HWND window = nullptr;  // the window clicked (none for a menu item)
  POINT screen = {};      // where
};

// Runs the mode over the frame until the user chooses (true) or cancels (false). commandAt tells
// the command of the button at a screen point of a window, 0 where there is none.
bool RunContextHelpMode(HWND frame, const std::function<UINT(HWND window, POINT screen)>& commandAt,
                        ContextHelpChoice& choice);
