#pragma once
// Windows' help viewer as a test sees it: its window found by the topic it shows.
#include <windows.h>

#include <string>

// The program's help file, beside the test program.
std::string ProgramHelpFile();

struct HelpWindow {
  HWND frame = nullptr;
  std::string caption;
  std::string topic;  // the text of its topic pane
};

// The help window once its topic pane begins with the heading, or what was last seen of it.
HelpWindow WaitForTopic(const std::string& heading);

// Tells the viewer to quit and waits until its window has gone; false when it stayed.
bool QuitViewer(HWND owner, const HelpWindow& help);
