// Sends through the mailer's own socket layer to the servers that smtp_check.py runs; that
// script then checks what arrived. Here: what the sending side reports.
#include <gtest/gtest.h>

#include <thread>

#include "compose_and_send_win.h"
#include "mail_test_env_win.h"

namespace {
// Records every status text in order and turns progress into a stop request once percent reaches
// stopAt; with stopAt at -1 the send is never stopped. Example: with stopAt 30, Progress(29)
// changes nothing, Progress(30) sets stop, and StopRequested stays true from then on because
// nothing clears it.
class Recorder : public SendReporter {
 public:
  void Status(const std::string& text) override { statuses.push_back(text); }
  void Progress(int percent) override {
    if (stopAt >= 0 && percent >= stopAt) stop = true;
  }
  bool StopRequested() const override { return stop; }
  std::vector<std::string> statuses;
  int stopAt = -1;
  bool stop = false;
};

// Fills in the server, the sender (replyTo) and one recipient, the fields the checks before
// connecting look at; each test then overwrites only what it varies.
MessageWindowState Message(const std::string& server, const std::string& subject) {
  MessageWindowState state;
  state.settings.smtpHost = server;
  state.settings.replyTo = "me@example.com";
  state.to = "Ann <ann@example.com>";
  state.subject = subject;
  state.body = "text";
  return state;
}

const SendOptions kOnce{5, {1, 0}};
}  // namespace

TEST(SmtpSend, PicturesAndEdgeCasesArriveWhole) {
  // The subject carries bytes above 0x7F; the literal is split before "e" so that the letter is
  // not read as part of the hex escape.
  MessageWindowState state = Message(LocalServer("POSTLARK_SMTP"), "Gr\xFC\xDF" "e");
  state.cc = "bob@example.com";
  // A line beginning with a dot, a line of 100 characters and a last line with no line end are
  // edge cases that smtp_check.py checks on arrival.
  state.body = "a=b\r\n.dot line\r\n" + std::string(100, 'x') + "\r\nno final line end";
  // The list mixes ordinary files, a wildcard pattern and a file that does not exist; the send
  // must still return 0 and report the missing file only as a status.
  for (const char* name :
       {"holiday.png", "three.bin", "fiftyfour.bin", "dots.txt", "Gr\xFC\xDF" "e 1.bin", "pictures\\*.jpg", "missing.jpg"})
    state.AddAttachment(TestFilePath(name));
  Recorder reporter;
  EXPECT_EQ(ComposeAndSend(state, reporter), 0) << state.errorText;
  EXPECT_NE(std::find(reporter.statuses.begin(), reporter.statuses.end(), "File not found: " + TestFilePath("missing.jpg")),
            reporter.statuses.end());
}

TEST(SmtpSend, ReducedPictureGoesAsJpeg) {
  MessageWindowState state = Message(LocalServer("POSTLARK_SMTP"), "Reduced");
  // Reduction is on at 160 by 120; three.bin goes along with the picture, so the message mixes a
  // reduced picture and another file.
  state.settings.doResize = 1;
  state.settings.resizeWidth = 160;
  state.settings.resizeHeight = 120;
  state.AddAttachment(TestFilePath("holiday.png"));
  state.AddAttachment(TestFilePath("three.bin"));
  Recorder reporter;
  EXPECT_EQ(ComposeAndSend(state, reporter), 0) << state.errorText;
}

TEST(SmtpSend, HostileHeadersStayHeaders) {
  // The subject and the To field both embed CR LF and a Bcc line, and the subject runs past 300
  // characters; the send succeeds, and smtp_check.py checks that no extra header arrived.
  MessageWindowState state =
      Message(LocalServer("POSTLARK_SMTP"), "Injected\r\nBcc: eve@example.com\r\nX-Evil: 1 ?= " + std::string(300, 'y'));
  state.to = "Ann\r\nBcc: eve@example.com <ann@example.com>";
  Recorder reporter;
  EXPECT_EQ(ComposeAndSend(state, reporter), 0) << state.errorText;
}

TEST(SmtpSend, StopMidSendDeliversNothing) {
  MessageWindowState state = Message(LocalServer("POSTLARK_SMTP"), "Stopped send");
  state.AddAttachment(TestFilePath("large.bin"));
  Recorder reporter;
  // Stops at 30 percent of large.bin; the return value is not checked, only the error text.
  reporter.stopAt = 30;
  ComposeAndSend(state, reporter);
  EXPECT_EQ(state.errorText, "Message transmission stopped by user...");
}

TEST(SmtpSend, SlowServerWithRepliesByteByByte) {
  MessageWindowState state = Message(LocalServer("POSTLARK_SLOW"), "Slow server");
  state.AddAttachment(TestFilePath("fiftyfour.bin"));
  Recorder reporter;
  EXPECT_EQ(ComposeAndSend(state, reporter, kOnce), 0) << state.errorText;
}

// The slow server answers the end of the message seconds after the client has handed all of it
// to its socket, later than any other wait may last here: the message goes once and is sent
// (smtp_check.py counts the copies that arrived).
TEST(SmtpSend, LateAnswerToTheWholeMessageIsWaitedFor) {
  MessageWindowState state = Message(LocalServer("POSTLARK_SLOW"), "Late answer");
  state.AddAttachment(TestFilePath("hundred.bin"));
  Recorder reporter;
  // A time-out of 1 second for every other wait, but 60 seconds for the answer to the whole
  // message, as the comment in FailuresAreReported describes for the third inner value.
  EXPECT_EQ(ComposeAndSend(state, reporter, {1, {3, 0, 60}}), 0) << state.errorText;
}

TEST(SmtpSend, FailuresAreReported) {
  const struct {
    const char* port;
    int timeoutSeconds;
    int result;
    const char* error;
  } cases[] = {
      {"POSTLARK_DROP", 5, 4016, "Message not accepted by server"},
      {"POSTLARK_SILENT", 1, 1, kDeliveryUnknownText},
      {"POSTLARK_EARLY", 5, 1, "SMTP server reports 220 error"},
      {"POSTLARK_REFUSED", 5, 1, "Unable to connect to SMTP server"},
  };
  // Each case gets a fresh state and reporter, so no status or error carries over from the case
  // before.
  for (const auto& c : cases) {
    MessageWindowState state = Message(LocalServer(c.port), "Dropped");
    state.AddAttachment(TestFilePath("large.bin"));
    Recorder reporter;
    // Every wait, that for the answer to the whole message too, as long as the time-out.
    EXPECT_EQ(ComposeAndSend(state, reporter, {c.timeoutSeconds, {1, 0, c.timeoutSeconds}}), c.result) << c.port;
    EXPECT_EQ(state.errorText, c.error) << c.port;
  }
}

TEST(SmtpSend, CheckedBeforeConnecting) {
  const struct {
    std::string server, sender, to, attachment;
    int result;
    std::string error;
  } cases[] = {
      {"", "me@example.com", "ann@example.com", "", 12, "Set the SMTP server's address and the user name in Settings"},
      {"127.0.0.1", "", "ann@example.com", "", 12, "Set the SMTP server's address and the user name in Settings"},
      {"127.0.0.1", "me@example.com", " , ", "", 101, "No Recipients!"},
  };
  // All of these fail before any connection: an empty host or sender gives 12, and a To of only a
  // comma and spaces gives 101.
  for (const auto& c : cases) {
    MessageWindowState state = Message(c.server, "never sent");
    state.settings.replyTo = c.sender;
    state.to = c.to;
    if (!c.attachment.empty()) state.attachments.push_back(c.attachment);
    Recorder reporter;
    EXPECT_EQ(ComposeAndSend(state, reporter), c.result) << c.to;
    EXPECT_EQ(state.errorText, c.error);
  }
}

TEST(SmtpSend, UnreadableAttachmentStopsTheSend) {
  const std::string path = TestFilePath("three.bin");
  // Share mode 0 opens the file exclusively, so the mailer's own read of it fails while this
  // handle is open.
  HANDLE locked = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  MessageWindowState state = Message(LocalServer("POSTLARK_SMTP"), "never sent");
  state.AddAttachment(path);
  Recorder reporter;
  // The error text names the path and ends with a line feed; the handle is closed only after the
  // checks.
  EXPECT_EQ(ComposeAndSend(state, reporter), 3);
  EXPECT_EQ(state.errorText, "error reading " + path + ", aborting\n");
  ::CloseHandle(locked);
}

TEST(SmtpSend, TwoSendsAtOnce) {
  MessageWindowState first = Message(LocalServer("POSTLARK_SMTP"), "Parallel 1");
  MessageWindowState second = Message(LocalServer("POSTLARK_SLOW"), "Parallel 2");
  first.AddAttachment(TestFilePath("large.bin"));
  // Both results start at -1, so a thread that never stored its result fails the checks below.
  int results[2] = {-1, -1};
  // Each thread has its own state and reporter; the two sends share only the mailer's code, with
  // one going to the slow server while large.bin goes to the other.
  std::thread a([&] {
    Recorder reporter;
    results[0] = ComposeAndSend(first, reporter);
  });
  std::thread b([&] {
    Recorder reporter;
    results[1] = ComposeAndSend(second, reporter);
  });
  a.join();
  b.join();
  EXPECT_EQ(results[0], 0) << first.errorText;
  EXPECT_EQ(results[1], 0) << second.errorText;
}
