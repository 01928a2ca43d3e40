#pragma once
// Putting a picture on the clipboard, as its one format: a device-independent bitmap.
#include <windows.h>

#include "Cimage.h"

// True when the clipboard holds the picture; false when it could not be opened or the memory not
// had (the clipboard then as it was) or it refused the bitmap (the clipboard then emptied).
bool CopyPictureToClipboard(HWND owner, const Cimage& picture);
