// The screen-capture hot key: the foreground window (or the whole desktop) saved as a picture
// under "Capture" path, prefix and a running index.
#include <cstdio>

#include "Cimage.h"
#include "app.h"
#include "app_settings.h"
#include "file_system.h"
#include "image_window_entry_points.h"
#include "main_frame.h"

namespace {

const char* CaptureExtension(int format) {
  switch (format) {
    case 1: return "bmp";
    case 2: return "tif";
    case 3: return "png";
    case 4: return "gif";
    default: return "jpg";
  }
}

}  // namespace

// The capture folder is made when missing, as no one else makes it (the default one included).
// The index counts only files written, so the numbers stay without gaps, and a capture that could
// not be written says why.
void CMainFrame::CaptureScreen() {
  auto& capture = g_settings.capture;
  HWND window = capture.window ? ::GetDesktopWindow() : ::GetForegroundWindow();
  if (!window) return;
  const auto tell = [this](const std::string& text) {
    ::MessageBoxA(Handle(), text.c_str(), MessageCaption(), MB_OK | MB_ICONEXCLAMATION);
  };
  std::string failure;
  if (!platform::CreateDirectoryChain(capture.path, &failure)) return tell(failure);
  RECT area = {};
  ::GetWindowRect(window, &area);
  HDC dc = ::GetWindowDC(window);
  Cimage picture;
  picture.FromDC(dc, area.right - area.left, area.bottom - area.top);
  ::ReleaseDC(window, dc);
  char name[MAX_PATH];
  std::snprintf(name, sizeof name, "%s%i.%s", capture.prefix.c_str(), capture.index, CaptureExtension(capture.format));
  const std::string path = capture.path + "\\" + name;
  picture.SaveImage(path.c_str());
  if (picture.m_saveError) return tell("Error writing image " + path);
  if (capture.sound) ::MessageBeep(MB_ICONINFORMATION);
  if (capture.display) OpenImageWindow(capture.path + "\\", name, 2, true);
  ++capture.index;
}
