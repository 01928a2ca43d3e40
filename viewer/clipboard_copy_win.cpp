#include "clipboard_copy.h"

#include "clipboard_dib.h"
#include "global_memory.h"

namespace {

// Movable memory holding the picture's bitmap, as the clipboard takes it; null when none could
// be had.
HGLOBAL GlobalDibOf(const Cimage& picture) {
  const size_t size = PackedDibSize(picture);
  if (!size) return nullptr;
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return nullptr;
  {
    GlobalLockScope lock(memory);
    if (lock.data()) {
      WritePackedDib(picture, static_cast<uint8_t*>(lock.data()));
      return memory;
    }
  }
  ::GlobalFree(memory);
  return nullptr;
}

}  // namespace

// The bitmap is made before the clipboard is opened: what the clipboard held stays there when
// there is no memory for it.
bool CopyPictureToClipboard(HWND owner, const Cimage& picture) {
  HGLOBAL memory = GlobalDibOf(picture);
  if (!memory) return false;
  if (!::OpenClipboard(owner)) {
    ::GlobalFree(memory);
    return false;
  }
  ::EmptyClipboard();
  // The clipboard owns the memory once it has taken it.
  const bool taken = ::SetClipboardData(CF_DIB, memory) != nullptr;
  if (!taken) ::GlobalFree(memory);
  ::CloseClipboard();
  return taken;
}
