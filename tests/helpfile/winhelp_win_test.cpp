// The built "Vireldan.hlp" opened as the program opens it: WinHelp starts Windows' help viewer,
// which shows the topic of the context number (Using Help, Warranty, an e-mail window's topic) or
// the first topic for Help Topics and the index, in a window titled with the file's title.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "help_viewer_win.h"

namespace {

// The viewer outlives its caller unless told to quit, and would hold the test's output open.
struct ViewerQuit {
  HWND owner;
  std::string file;
  ~ViewerQuit() { ::WinHelpA(owner, file.c_str(), HELP_QUIT, 0); }
};

TEST(WinHelpViewer, OpensTheProgramsTopics) {
  const HWND owner = ::CreateWindowA("STATIC", "help owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  const std::string file = ProgramHelpFile();
  const ViewerQuit quit{owner, file};
  ASSERT_NE(::GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES) << file;
  const struct { UINT command; DWORD data; const char* heading; const char* text; } cases[] = {
      {HELP_CONTEXT, 98342, "Using Help", "Help Topics on the Help menu lists the topics of this help."},
      {HELP_CONTEXT, 98450, "Warranty", "Vireldan is provided \"as is\", without warranty of any kind."},
      {HELP_CONTEXT, 0x21003, "The address book", "New adds an entry"},
      {HELP_CONTEXT, 0x200AC, "When a file is already there", "Skip leaves both files as they are"},
      {HELP_FINDER, 0, "What Vireldan is", "Vireldan is an image browser"},
      {HELP_INDEX, 0, "What Vireldan is", "Help Topics"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    ASSERT_TRUE(::WinHelpA(owner, file.c_str(), c.command, c.data));
    const HelpWindow help = WaitForTopic(c.heading);
    ASSERT_NE(help.frame, nullptr) << "no help window";
    EXPECT_NE(help.caption.find("Help"), std::string::npos) << help.caption;
    EXPECT_EQ(help.topic.rfind(c.heading, 0), 0u) << help.topic;
    EXPECT_NE(help.topic.find(c.text), std::string::npos) << help.topic;
    EXPECT_TRUE(QuitViewer(owner, help));
  }
}

}  // namespace
