#pragma once
// A window that takes no input for the scope: the main window while a long operation runs on
// its thread and shows its own questions.
#include <windows.h>

class DisabledWindow {
 public:
  explicit DisabledWindow(HWND window);
  ~DisabledWindow();
  DisabledWindow(const DisabledWindow&) = delete;
  DisabledWindow& operator=(const DisabledWindow&) = delete;

 private:
  HWND window_;
  bool inFront_;
};
