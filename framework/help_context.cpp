/*
 * Finds a window's help context by climbing to the parent of a child window, else to the owner of
 * any other window.
 */
#include "help_context.h"

DWORD HelpContextOf(HWND window) {
  while (window) {
    if (const DWORD context = ::GetWindowContextHelpId(window)) return context;
    window = (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) ? ::GetParent(window) : ::GetWindow(window, GW_OWNER);
  }
  return 0;
}
