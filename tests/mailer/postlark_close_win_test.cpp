// Postlark's message window as the host's exit closes it: WM_CLOSE asks at once, as the close
// box does, so the host sees on return whether the window stayed; and a window that goes with
// its owner stops its send and lets its thread end before it is gone.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mail_test_env_win.h"
#include "postlark_resource.h"
#include "ui_driver.h"

namespace {
using Initialize = int (*)();
using NewEmailMessage = HWND (*)(HWND, const char*);

std::vector<DWORD> ThreadsOfThisProcess() {
  std::vector<DWORD> threads;
  const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return threads;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == ::GetCurrentProcessId()) threads.push_back(entry.th32ThreadID);
  ::CloseHandle(snapshot);
  return threads;
}

// Runs the window's messages, as the host's loop would, until its status line shows the text.
bool RunUntilStatus(HWND window, const std::string& text, DWORD milliseconds) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    char shown[200] = {};
    ::GetDlgItemTextA(window, IDC_STATUS, shown, sizeof shown);
    if (shown == text) return true;
    if (::GetTickCount() - start > milliseconds) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
  }
}

class PostlarkClose : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreMailSettings();
    HMODULE dll = ::LoadLibraryA("postlark.dll");
    ASSERT_TRUE(dll);
    initialize_ = reinterpret_cast<Initialize>(reinterpret_cast<void*>(::GetProcAddress(dll, "Postlark_Initialize")));
    newMessage_ = reinterpret_cast<NewEmailMessage>(reinterpret_cast<void*>(::GetProcAddress(dll, "Postlark_NewEmailMessage")));
    ASSERT_TRUE(initialize_ && newMessage_);
    EXPECT_EQ(initialize_(), 0);
  }
  void TearDown() override { StoreMailSettings(); }
  Initialize initialize_ = nullptr;
  NewEmailMessage newMessage_ = nullptr;
};
}  // namespace

TEST_F(PostlarkClose, CloseAsksBeforeItReturns) {
  HWND window = newMessage_(nullptr, nullptr);
  ASSERT_TRUE(window);
  for (int answer : {IDNO, IDYES}) {
    std::string question;
    {
      UiDriver user([&] { question = AnswerMessageBox(answer, "Close message?"); });
      ::SendMessageA(window, WM_CLOSE, 0, 0);
      EXPECT_EQ(::IsWindow(window) != FALSE, answer == IDNO);
    }
    EXPECT_EQ(question, "Are you sure you want to close this message window?");
  }
}

// The owner goes while the send waits for a server that never answers the end of the data: by
// the time the owner is gone, no thread of the send runs.
TEST_F(PostlarkClose, AWindowGoingWithItsOwnerStopsItsSend) {
  StoreMailValue("SMTP_host", REG_SZ, LocalServer("POSTLARK_SILENT"));
  EXPECT_EQ(initialize_(), 0);
  HWND owner = ::CreateWindowExA(0, "STATIC", "Owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(owner);
  HWND window = newMessage_(owner, nullptr);
  ASSERT_TRUE(window);
  ::SetDlgItemTextA(window, IDC_TO, "ann@example.com");
  ::SetDlgItemTextA(window, IDC_SUBJECT, "Ended with its owner");
  const std::vector<DWORD> before = ThreadsOfThisProcess();
  ::SendMessageA(window, WM_COMMAND, IDC_SEND, 0);
  std::vector<HANDLE> started;
  for (DWORD id : ThreadsOfThisProcess())
    if (std::find(before.begin(), before.end(), id) == before.end())
      if (HANDLE thread = ::OpenThread(SYNCHRONIZE, FALSE, id)) started.push_back(thread);
  ASSERT_FALSE(started.empty()) << "the send runs on a thread of its own";

  EXPECT_TRUE(RunUntilStatus(window, "Waiting for the server to accept the message...", 30000));
  ::DestroyWindow(owner);
  EXPECT_FALSE(::IsWindow(window));
  for (HANDLE thread : started) {
    EXPECT_EQ(::WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "a thread of the send still runs";
    ::CloseHandle(thread);
  }
}
