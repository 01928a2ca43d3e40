// Vireldan.exe with several of Postlark's message windows open: each window's keys (Tab, Escape)
// work whichever was opened last, keys taken by a menu are the menu's alone (only the Send button
// sends), and the program's exit and the end of the Windows session ask each window as its own
// close does, stop a send that is running, stop unasked at a window with a box of its own up,
// and end cleanly.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "command_ids.h"
#include "mail_test_env_win.h"
#include "postlark_resource.h"
#include "running_program.h"
#include "ui_driver.h"

namespace {

constexpr char kCloseQuestion[] = "Are you sure you want to close this message window?";

struct Search {
  DWORD process;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectMessageWindow(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  char caption[100] = {};
  ::GetWindowTextA(window, caption, sizeof caption);
  if (process == search.process && ::IsWindowVisible(window) && std::string(caption).rfind("Email message", 0) == 0)
    search.found.push_back(window);
  return TRUE;
}

std::vector<HWND> MessageWindows(const RunningProgram& program) {
  Search search{0, {}};
  ::GetWindowThreadProcessId(program.Frame(), &search.process);
  ::EnumWindows(CollectMessageWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// File > E-mail with nothing selected: the new message window, null when none came.
HWND OpenMessageWindow(const RunningProgram& program) {
  const std::vector<HWND> before = MessageWindows(program);
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_EMAIL, 0);
  HWND opened = nullptr;
  WaitFor(
      [&] {
        for (HWND window : MessageWindows(program))
          if (std::find(before.begin(), before.end(), window) == before.end()) opened = window;
        return opened != nullptr;
      },
      20000);
  return opened;
}

// The control holds the keyboard focus (a combo box through its edit field).
bool HasFocus(HWND control) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(control, nullptr), &info)) return false;
  return info.hwndFocus && (info.hwndFocus == control || ::IsChild(control, info.hwndFocus));
}

// The program's thread is in a menu's loop (menu bar, pop-up or system menu), how many pop-up
// menus it shows, and where the last one found starts.
struct MenuState {
  bool active;
  int shown;
  LONG left;
  bool operator!=(const MenuState& other) const { return active != other.active || shown != other.shown; }
};

BOOL CALLBACK CountShownMenu(HWND window, LPARAM context) {
  char name[16] = {};
  RECT rect;
  if (::GetClassNameA(window, name, sizeof name) && std::string(name) == "#32768" && ::IsWindowVisible(window) &&
      ::GetWindowRect(window, &rect)) {
    ++reinterpret_cast<MenuState*>(context)->shown;
    reinterpret_cast<MenuState*>(context)->left = rect.left;
  }
  return TRUE;
}

MenuState MenuStateOf(HWND window) {
  const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  MenuState state{::GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMENUMODE), 0, 0};
  ::EnumThreadWindows(thread, CountShownMenu, reinterpret_cast<LPARAM>(&state));
  return state;
}

void ExpectMenu(HWND window, bool shown) {
  EXPECT_TRUE(WaitFor([&] { return shown ? MenuStateOf(window).shown > 0 : !MenuStateOf(window).active; }, 5000))
      << (shown ? "no menu shows" : "the menu stayed");
}

// The "Close message?" question, when it is up, answered No: its text.
std::string QuestionUp(const RunningProgram& program) {
  return program.WaitForDialog("Close message?", 0) ? program.AnswerDialog("Close message?", IDNO, 5000) : "";
}

// Escape once per menu level still open; what each asked instead is added.
void LeaveMenus(const RunningProgram& program, HWND window, std::string& asked) {
  for (int level = 0; level < 4 && MenuStateOf(window).active; ++level) {
    const MenuState before = MenuStateOf(window);
    TypeKey(VK_ESCAPE);
    WaitFor([&] { return MenuStateOf(window) != before || program.WaitForDialog("Close message?", 0); }, 5000);
    asked += QuestionUp(program);
  }
}

bool InFront(HWND window) {
  ::SetForegroundWindow(window);
  return WaitFor([&] { return ::GetForegroundWindow() == window; });
}

// A click of the pointer's left (or right) button in the middle of the window, or at a point.
void ClickAt(POINT screen, bool right = false) {
  ASSERT_TRUE(MoveMouseTo(screen));
  (right ? PressRightButton : PressLeftButton)(true);
  (right ? PressRightButton : PressLeftButton)(false);
}
void ClickOn(HWND window, bool right = false) {
  RECT rect;
  ::GetWindowRect(window, &rect);
  ClickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, right);
}

// A command of the menu bar picked with Down and Enter in its pop-up, opened by the pointer: a
// click on File, then along the bar until the menu's pop-up shows in the place of the one before.
void PickWithPointer(HWND window, int menu, int item) {
  POINT at = {12, -::GetSystemMetrics(SM_CYMENU) / 2};
  ::ClientToScreen(window, &at);
  ClickAt(at);
  ASSERT_TRUE(WaitFor([&] { return MenuStateOf(window).shown == 1; })) << "File's menu did not open";
  for (int opened = 0; opened < menu; at.x += 8) {
    const LONG left = MenuStateOf(window).left;
    ASSERT_TRUE(at.x < left + 300 && MoveMouseTo(at)) << "no menu " << menu;
    if (WaitFor([&] { return MenuStateOf(window).left > left; }, 500)) ++opened;
  }
  for (int down = 0; down <= item; ++down) TypeKey(VK_DOWN);
  TypeKey(VK_RETURN);
}

void AltThen(HWND window, WORD key) {
  TypeKey(VK_MENU);
  EXPECT_TRUE(WaitFor([&] { return MenuStateOf(window).active; }, 5000)) << "no menu bar";
  TypeKey(key);
}

void TextMenuThen(HWND window, WORD key) {
  ClickOn(::GetDlgItem(window, IDC_TEXT), true);
  ExpectMenu(window, true);
  TypeKey(key);
  ExpectMenu(window, false);
}

// Tab from To to the control, then Enter.
void EnterAt(HWND window, int tabs, int id) {
  for (int tab = 0; tab < tabs; ++tab) TypeKey(VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return HasFocus(::GetDlgItem(window, id)); }, 5000)) << "control " << id << " not reached";
  TypeKey(VK_RETURN);
}

// What the user does in a message window in front, with the focus in To, and the dialog that
// the menu command run opens (cancelled then), if any.
struct MenuKeysCase {
  const char* what;
  void (*act)(HWND window);
  const char* opens;
};

const MenuKeysCase kMenuKeysCases[] = {
    {"Alt+O", [](HWND w) { TypeKey('O', {VK_MENU}), ExpectMenu(w, true); }, nullptr},
    {"Alt+F", [](HWND w) { TypeKey('F', {VK_MENU}), ExpectMenu(w, true); }, nullptr},
    {"Alt+Space", [](HWND w) { TypeKey(VK_SPACE, {VK_MENU}), ExpectMenu(w, true); }, nullptr},
    {"Alt, Escape", [](HWND w) { AltThen(w, VK_ESCAPE), ExpectMenu(w, false); }, nullptr},
    {"Alt, Enter", [](HWND w) { AltThen(w, VK_RETURN), ExpectMenu(w, true); }, nullptr},
    {"File > Open", [](HWND w) { PickWithPointer(w, 0, 0); }, "Open"},
    {"File > Save", [](HWND w) { PickWithPointer(w, 0, 1); }, "Save As"},
    {"Options > Settings", [](HWND w) { PickWithPointer(w, 1, 0); }, "Email configuration"},
    {"Options > Contacts", [](HWND w) { PickWithPointer(w, 1, 1); }, "Edit Contacts"},
    {"Options > Attachments", [](HWND w) { PickWithPointer(w, 1, 2); }, "Attachments..."},
    {"the text's menu, Escape", [](HWND w) { TextMenuThen(w, VK_ESCAPE); }, nullptr},
    {"the text's menu, Enter", [](HWND w) { TextMenuThen(w, VK_RETURN); }, nullptr},
    {"Enter in To", [](HWND w) { EnterAt(w, 0, IDC_TO); }, nullptr},
    {"Enter in Cc", [](HWND w) { EnterAt(w, 1, IDC_CC); }, nullptr},
    {"Enter in Subject, reached past Send", [](HWND w) { EnterAt(w, 3, IDC_SUBJECT); }, nullptr},
};

// A message ready to go but for its text, in front with the focus in To.
void FillDraft(HWND window, const std::string& subject) {
  ::SendMessageA(::GetDlgItem(window, IDC_TO), WM_SETTEXT, 0, LPARAM("ann@example.com"));
  ::SendMessageA(::GetDlgItem(window, IDC_SUBJECT), WM_SETTEXT, 0, LPARAM(subject.c_str()));
  ::SendMessageA(::GetDlgItem(window, IDC_TEXT), WM_SETTEXT, 0, LPARAM("Draft"));
  ASSERT_TRUE(InFront(window));
  ClickOn(::FindWindowExA(::GetDlgItem(window, IDC_TO), nullptr, "Edit", nullptr));
  ASSERT_TRUE(WaitFor([&] { return HasFocus(::GetDlgItem(window, IDC_TO)); })) << "To took no focus";
}

// The frame's answer to WM_QUERYENDSESSION while the user answers the window's question (waited
// for as long as given).
LRESULT QueryEndSession(const RunningProgram& program, int answer, std::string& question, DWORD wait = 20000) {
  UiDriver user([&] { question = program.AnswerDialog("Close message?", answer, wait); });
  DWORD_PTR result = 0;
  if (!::SendMessageTimeoutA(program.Frame(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 60000, &result))
    return -1;
  return LRESULT(result);
}

class MessageWindowsProgram : public ::testing::Test {
 protected:
  void SetUp() override { StoreMailSettings(); }
  bool Start(RunningProgram& program) {
    if (!program.Frame() || !program.WaitForFolderShown(TestFilePath("pictures/"))) return false;
    program.Settle();
    return true;
  }
  // Started, with two message windows opened one after the other.
  bool StartWithTwoWindows(RunningProgram& program, HWND& older, HWND& newer) {
    if (!Start(program)) return false;
    older = OpenMessageWindow(program);
    newer = OpenMessageWindow(program);
    return older && newer;
  }
  static SettingsValues Settings() { return FolderInSmallThumbnails(TestFilePath("pictures/")); }
};

// A message window's controls in their tab order (Stop shows only while a message is sent).
const int kTabOrder[] = {IDC_TO, IDC_CC, IDC_SEND, IDC_SUBJECT, IDC_TEXT};

// Once round the window's controls from To with Tab (or Shift+Tab), pressing Escape at each: the
// window asks whether to close, and No leaves the focus where it was.
void TabRound(const RunningProgram& program, HWND window, bool backwards, const std::string& which) {
  const size_t count = std::size(kTabOrder);
  for (size_t step = 0; step <= count; ++step) {
    const int id = kTabOrder[backwards ? (count - step % count) % count : step % count];
    const HWND control = ::GetDlgItem(window, id);
    const std::string where = which + (backwards ? ", backwards" : ", forwards") + ", control " + std::to_string(id);
    ASSERT_TRUE(WaitFor([&] { return HasFocus(control); }, 5000)) << where << ": not reached";
    if (step == count) return;
    TypeKey(VK_ESCAPE);
    EXPECT_EQ(program.AnswerDialog("Close message?", IDNO, 5000), kCloseQuestion) << where << ": Escape";
    ASSERT_TRUE(WaitFor([&] { return HasFocus(control); }, 5000)) << where << ": the focus came not back";
    TypeKey(VK_TAB, backwards ? std::initializer_list<WORD>{VK_SHIFT} : std::initializer_list<WORD>{});
  }
}

}  // namespace

// Every control of every message window, buttons included, takes its keys through the window's
// dialog manager, whichever window was opened last, and still after the other window has closed.
TEST_F(MessageWindowsProgram, TabAndEscapeWorkInEveryMessageWindow) {
  RunningProgram program(Settings(), "");
  HWND older = nullptr, newer = nullptr;
  ASSERT_TRUE(StartWithTwoWindows(program, older, newer));

  for (HWND window : {older, newer}) {
    const std::string which = window == older ? "the older window" : "the newer window";
    ::SetForegroundWindow(window);
    ASSERT_TRUE(WaitFor([&] { return HasFocus(::GetDlgItem(window, IDC_TO)); })) << which;
    TabRound(program, window, false, which);
    TabRound(program, window, true, which);
  }

  ::PostMessageA(newer, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(program.AnswerDialog("Close message?", IDYES), kCloseQuestion);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(newer); }));
  ::SetForegroundWindow(older);
  ASSERT_TRUE(WaitFor([&] { return HasFocus(::GetDlgItem(older, IDC_TO)); }));
  TypeKey(VK_TAB);
  EXPECT_TRUE(WaitFor([&] { return HasFocus(::GetDlgItem(older, IDC_CC)); }, 5000)) << "the window left";

  UiDriver user([&] { program.AnswerDialog("Close message?", IDYES); });
  EXPECT_TRUE(program.Close());
}

// Keys a menu's loop takes are the menu's, and only the Send button sends: the menus, opened by
// keys or by the pointer, and their commands work, and Enter in a field does nothing. None of it
// sends the message (the server checks that none arrived) or asks whether to close it.
TEST_F(MessageWindowsProgram, KeysOfMenusAndFieldsNeitherSendNorAsk) {
  RunningProgram program(Settings(), "");
  ASSERT_TRUE(Start(program));
  HWND window = nullptr;
  for (const MenuKeysCase& test : kMenuKeysCases) {
    SCOPED_TRACE(test.what);
    if (!window) window = OpenMessageWindow(program);
    ASSERT_TRUE(window);
    FillDraft(window, std::string("Draft - not finished (") + test.what + ")");
    test.act(window);
    if (test.opens) {
      EXPECT_NE(program.AnswerDialog(test.opens, IDCANCEL), "(no dialog)") << "the command did not run";
    }
    std::string asked;
    LeaveMenus(program, window, asked);
    program.Settle();
    EXPECT_EQ(asked + QuestionUp(program), "");
    char text[20] = {};
    ::SendMessageA(::GetDlgItem(window, IDC_TEXT), WM_GETTEXT, sizeof text, LPARAM(text));
    EXPECT_EQ(std::string(text), "Draft");
    if (::IsWindow(window) && !::IsWindowVisible(::GetDlgItem(window, IDC_STOP))) continue;
    ADD_FAILURE() << "the message went";
    WaitFor([&] { return !::IsWindow(window); }, 30000);
    window = nullptr;
  }
  ASSERT_TRUE(window);
  FillDraft(window, "Sent by Enter on Send");
  EnterAt(window, 2, IDC_SEND);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(window); }, 30000)) << "Enter on Send sent nothing";
  EXPECT_TRUE(program.Close());
}

// File > Exit asks each window; No keeps that window and the program. Asked whether the session
// may end, the program asks the same way and answers FALSE while a message is kept.
TEST_F(MessageWindowsProgram, ExitAndSessionEndAskEachMessageWindow) {
  RunningProgram program(Settings(), "");
  HWND first = nullptr, second = nullptr;
  ASSERT_TRUE(StartWithTwoWindows(program, first, second));
  for (HWND window : {first, second}) ::SendMessageA(::GetDlgItem(window, IDC_TEXT), WM_SETTEXT, 0, LPARAM("Typed"));

  ::PostMessageA(program.Frame(), WM_COMMAND, ID_APP_EXIT, 0);
  EXPECT_EQ(program.AnswerDialog("Close message?", IDYES), kCloseQuestion);
  EXPECT_EQ(program.AnswerDialog("Close message?", IDNO), kCloseQuestion);
  program.Settle();
  EXPECT_TRUE(::IsWindowVisible(program.Frame())) << "a kept message stops the exit";
  ASSERT_EQ(MessageWindows(program).size(), 1u);
  const HWND kept = MessageWindows(program).front();

  std::string question;
  EXPECT_EQ(QueryEndSession(program, IDNO, question), FALSE);
  EXPECT_EQ(question, kCloseQuestion);
  EXPECT_TRUE(::IsWindowVisible(kept));
  EXPECT_EQ(QueryEndSession(program, IDYES, question), TRUE);
  EXPECT_EQ(question, kCloseQuestion);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(kept); }));

  DWORD_PTR ignored = 0;
  EXPECT_TRUE(::SendMessageTimeoutA(program.Frame(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 60000, &ignored));
  EXPECT_TRUE(program.Close());
}

// A window closed by the exit while its message goes to a server that never answers the end of
// the data: the send is stopped and the program ends with it, unasked further.
TEST_F(MessageWindowsProgram, TheExitStopsASendThatIsRunning) {
  StoreMailValue("SMTP_host", REG_SZ, LocalServer("POSTLARK_SILENT"));
  RunningProgram program(Settings(), "");
  ASSERT_TRUE(Start(program));
  const HWND window = OpenMessageWindow(program);
  ASSERT_TRUE(window);
  ::SendMessageA(::GetDlgItem(window, IDC_TO), WM_SETTEXT, 0, LPARAM("ann@example.com"));
  ::SendMessageA(::GetDlgItem(window, IDC_SUBJECT), WM_SETTEXT, 0, LPARAM("Ended by the exit"));
  ::PostMessageA(window, WM_COMMAND, IDC_SEND, 0);
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(::GetDlgItem(window, IDC_STOP)) != FALSE; }));

  ::PostMessageA(program.Frame(), WM_CLOSE, 0, 0);
  EXPECT_EQ(program.AnswerDialog("Close message?", IDYES), kCloseQuestion);
  EXPECT_TRUE(program.Close(30000)) << "the program ends, its send stopped";
}

// The error box of a failed send is the window's own: the session's end and the exit that come
// while it is up find the window still asking, bring it to the front with its box, and stop
// before asking about any window, also one in front of it with a typed message; once the box is
// answered the window is back to editing, its record intact.
TEST_F(MessageWindowsProgram, AMessageWindowsErrorBoxStopsTheExit) {
  RunningProgram program(Settings(), "");
  HWND typed = nullptr, failing = nullptr;
  ASSERT_TRUE(StartWithTwoWindows(program, typed, failing));
  ::SendMessageA(::GetDlgItem(typed, IDC_TEXT), WM_SETTEXT, 0, LPARAM("Typed"));
  ::PostMessageA(failing, WM_COMMAND, IDC_SEND, 0);  // to nobody
  const HWND box = program.WaitForWindow("Error!");
  ASSERT_TRUE(box);
  EXPECT_FALSE(::IsWindowEnabled(failing)) << "the box is owned by its window";

  for (bool sessionEnd : {true, false}) {
    SCOPED_TRACE(sessionEnd ? "the session's end" : "the exit");
    ASSERT_TRUE(InFront(typed));
    std::string question;
    if (sessionEnd) {
      EXPECT_EQ(QueryEndSession(program, IDYES, question, 3000), FALSE);
    } else {
      UiDriver user([&] { question = program.AnswerDialog("Close message?", IDYES, 3000); });
      // The close that File > Exit posts, handled by the time this returns.
      DWORD_PTR ignored = 0;
      EXPECT_TRUE(::SendMessageTimeoutA(program.Frame(), WM_CLOSE, 0, 0, SMTO_NORMAL, 60000, &ignored));
    }
    EXPECT_EQ(question, "(no dialog)");
    EXPECT_TRUE(::IsWindowVisible(typed) && ::IsWindowVisible(program.Frame())) << "the exit went on";
    EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == box; }, 5000)) << "the box is not in front";
  }
  EXPECT_EQ(program.AnswerDialog("Error!", IDOK), "No Recipients!");
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(::GetDlgItem(failing, IDC_SEND)) != FALSE; }))
      << "editing resumes after the box";

  UiDriver user([&] {
    for (int window = 0; window < 2; ++window) program.AnswerDialog("Close message?", IDYES);
  });
  EXPECT_TRUE(program.Close());
}

// Minimised, the frame hides the message windows it owns; closed then (from the taskbar, at
// log-off) it is restored and still asks about a typed message, whose No keeps both.
TEST_F(MessageWindowsProgram, AMinimisedFrameStillAsksAboutItsMessageWindows) {
  RunningProgram program(Settings(), "");
  ASSERT_TRUE(Start(program));
  const HWND window = OpenMessageWindow(program);
  ASSERT_TRUE(window);
  ::SendMessageA(::GetDlgItem(window, IDC_TEXT), WM_SETTEXT, 0, LPARAM("Typed"));
  ::PostMessageA(program.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitFor([&] { return ::IsIconic(program.Frame()) && !::IsWindowVisible(window); }));

  ::PostMessageA(program.Frame(), WM_CLOSE, 0, 0);
  EXPECT_EQ(program.AnswerDialog("Close message?", IDNO), kCloseQuestion);
  program.Settle();
  EXPECT_TRUE(::IsWindowVisible(window)) << "the message kept in sight";
  EXPECT_FALSE(::IsIconic(program.Frame()));

  UiDriver user([&] { program.AnswerDialog("Close message?", IDYES); });
  EXPECT_TRUE(program.Close());
}
