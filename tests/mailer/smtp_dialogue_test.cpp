// The SMTP dialogue against a scripted server: every byte the client writes, and the replies
// cut into the pieces a network may deliver.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "smtp_session.h"
#include "smtp_wire.h"
#include "socket_errors.h"

namespace {
// A fake SmtpTransport that records every byte and connect the client makes and hands out the
// scripted reply bytes one at a time; the public fields are hooks and counters the tests set or
// read.
class ScriptedServer : public SmtpTransport {
 public:
  explicit ScriptedServer(std::string replies, int connectResult = 0)
      : replies_(std::move(replies)), connectResult_(connectResult) {}
  int Connect(const std::string& host, const std::string& service) override {
    connects.push_back(host + ":" + service);
    // kErrService stands for a failed service-name lookup, so only the numeric service "25" then
    // connects; any other configured result is returned for every service. For example, "mail" is
    // tried as "mail:smtp" and then as "mail:25".
    return connectResult_ == kErrService && service == "25" ? 0 : connectResult_;
  }
  int LocalHostName(std::string& name) override {
    // The name given here is why every dialogue opens with "HELO client".
    name = "client";
    return hostNameResult;
  }
  int Send(const char* data, size_t size) override {
    written.append(data, size);
    // A dropAfter of 0 never drops. Otherwise the bytes are still recorded, and every Send that
    // leaves more than dropAfter bytes written fails with kErrDropped.
    return dropAfter && written.size() > dropAfter ? kErrDropped : 0;
  }
  int SendBuffered(const char* data, size_t size) override {
    // Only buffered writes are measured, so largestPiece bounds the message pieces and not the
    // command lines.
    largestPiece = std::max(largestPiece, size);
    return Send(data, size);
  }
  int Flush() override {
    // Lets a test act at the moment the client flushes, such as pressing Stop as the end marker
    // goes.
    if (whileFlushing) whileFlushing();
    return 0;
  }
  int ReadByte(char& c) override {
    // Running out of scripted bytes reads as a dropped connection, so a script that stops early
    // acts like a server that closes.
    if (next_ >= replies_.size()) return kErrDropped;
    c = replies_[next_++];
    return 0;
  }
  // Called while the client waits for the answer to its message; silent: no further answer comes.
  int WaitForData(int) override {
    if (whileWaiting) whileWaiting();
    // When silent is false, a wait reports data even after the script ends, and the next ReadByte
    // then reports the drop.
    return silent && next_ >= replies_.size() ? kErrWaitABit : 0;
  }
  int Close() override {
    ++closes;
    return 0;
  }
  bool silent = false;
  std::function<void()> whileFlushing, whileWaiting;
  std::vector<std::string> connects;
  std::string written;
  size_t dropAfter = 0;
  int hostNameResult = 0;
  size_t largestPiece = 0;
  int closes = 0;

 private:
  std::string replies_;
  size_t next_ = 0;
  int connectResult_;
};

// Records what the client reports. Once a percent at or above stopAt arrives, it asks for a stop
// and keeps asking; -1 never stops.
class Recorder : public SendReporter {
 public:
  void Status(const std::string& text) override { statuses.push_back(text); }
  void Progress(int percent) override {
    progress.push_back(percent);
    if (stopAt >= 0 && percent >= stopAt) stop = true;
  }
  bool StopRequested() const override { return stop; }
  std::vector<std::string> statuses;
  std::vector<int> progress;
  int stopAt = -1;
  bool stop = false;
};

// One reply for each step, in order: the greeting, HELO, MAIL, a RCPT for each of the two
// recipients in kTwo, DATA, the end of the message, and QUIT.
const char kGoodReplies[] = "220 hi\r\n250 hello\r\n250 ok\r\n250 ok\r\n250 ok\r\n354 go\r\n250 queued\r\n221 bye\r\n";
const std::vector<std::string> kTwo{"ann@example.com", "bob@example.com"};
}  // namespace

TEST(SmtpReplies, SplitAndMultiLine) {
  const struct {
    std::string bytes;
    int code;
  } cases[] = {
      {"250 ok\r\n", 250},
      {"250-first\r\n250-second\r\n250 last\r\n", 250},
      {"354\n", 354},
      {"garbage\r\n", -1},
      {"250-" + std::string(10000, 'x') + "\r\n250 end\r\n", 250},
  };
  for (const auto& c : cases) {
    SmtpReplyReader reader;
    size_t used = 0;
    while (used < c.bytes.size() && !reader.Feed(c.bytes[used])) ++used;
    // A reply must complete only on its last byte: a "250-" line does not end it, and a bare LF
    // ends a line just as CRLF does.
    EXPECT_EQ(used, c.bytes.size() - 1) << c.bytes.substr(0, 20);
    EXPECT_EQ(reader.Code(), c.code);
    // The reply text stays within 4096 bytes even when it is fed a 10000-byte line.
    EXPECT_LE(reader.Text().size(), 4096u);
  }
}

TEST(DotStuffing, WireBytes) {
  const struct {
    std::string message, wire;
  } cases[] = {
      {"H: x\r\n\r\n.start\r\nmid.dot\r\n..two\r\n", "H: x\r\n\r\n..start\r\nmid.dot\r\n...two\r\n.\r\n"},
      {"H: x\r\r\nY: z\r\n\r\nno final line end", "H: xY: z\r\n\r\nno final line end\r\n.\r\n"},
      {"H: x\r\n\r\na\r\r\nb", "H: x\r\n\r\na\r\nb\r\n.\r\n"},
  };
  for (const auto& c : cases) {
    DotStuffer stuffer(c.message);
    std::string wire;
    // Stuff is fed slices of at most 3 bytes and returns where to go on. A line start that falls
    // on a slice boundary must still be stuffed, as "..two" becoming "...two" shows.
    for (size_t at = 0; at < c.message.size();) at = stuffer.Stuff(at, std::min(at + 3, c.message.size()), wire);
    // If the message does not end with a line end, a CRLF comes before the ".\r\n" of the end
    // marker.
    EXPECT_EQ(wire + stuffer.EndMarker(), c.wire);
  }
}

TEST(SmtpDialogue, WholeDialogue) {
  ScriptedServer server(kGoodReplies);
  Recorder reporter;
  std::string error;
  // A "host:service" address is split for Connect.
  EXPECT_EQ(DeliverMessage(server, reporter, error, "mail.example.com:2525", "me@example.com", kTwo, "H: x\r\n\r\nbody\n"),
            0);
  EXPECT_EQ(server.connects, std::vector<std::string>{"mail.example.com:2525"});
  // The body already ends with a bare LF, so no CRLF is added before the final dot.
  EXPECT_EQ(server.written,
            "HELO client\r\nMAIL From:<me@example.com>\r\nRCPT To: <ann@example.com>\r\n"
            "RCPT To: <bob@example.com>\r\nDATA\r\nH: x\r\n\r\nbody\n.\r\nQUIT\r\n");
  EXPECT_EQ(error, "");
  EXPECT_EQ(server.closes, 1);
  EXPECT_EQ(reporter.statuses.front(), "Connecting to: mail.example.com:2525");
}

TEST(SmtpDialogue, ServiceFallsBackToPort25) {
  ScriptedServer server(kGoodReplies, kErrService);
  Recorder reporter;
  std::string error;
  EXPECT_EQ(DeliverMessage(server, reporter, error, "mail", "me@x", kTwo, "m\r\n"), 0);
  // A host without a service is tried as "smtp" first and, after kErrService, as "25".
  EXPECT_EQ(server.connects, (std::vector<std::string>{"mail:smtp", "mail:25"}));
}

TEST(SmtpDialogue, UnreadableHostNameFailsTheConnection) {
  ScriptedServer server(kGoodReplies);
  // Any nonzero result from LocalHostName fails the connection.
  server.hostNameResult = 11004 - 5000;
  Recorder reporter;
  std::string error;
  EXPECT_EQ(DeliverMessage(server, reporter, error, "h", "me@x", kTwo, "m\r\n", {1, 0}), 1);
  EXPECT_EQ(error, "Unable to connect to SMTP server");
  // Even a dialogue that fails before HELO sends QUIT and closes once.
  EXPECT_EQ(server.written, "QUIT\r\n");
  EXPECT_EQ(server.closes, 1);
}

TEST(SmtpDialogue, ServiceLookupErrors) {
  const struct {
    int winsock, error;
  } cases[] = {{11003, kErrService}, {11004, kErrService}, {11001, 6001}, {11002, 6002}, {10093, 5093}};
  // 11003 and 11004 both map to kErrService; the other codes lose 5000, so 11001 becomes 6001 and
  // 10093 becomes 5093.
  for (const auto& c : cases) EXPECT_EQ(ServiceLookupError(c.winsock), c.error) << c.winsock;
}

TEST(SmtpDialogue, RecipientSendDroppedIsTold) {
  ScriptedServer server("220 hi\r\n250 hello\r\n250 ok\r\n");
  // The drop comes on the first RCPT, the first write past HELO and MAIL.
  server.dropAfter = std::string("HELO client\r\nMAIL From:<me@x>\r\n").size();
  Recorder reporter;
  std::string error;
  testing::internal::CaptureStdout();
  DeliverMessage(server, reporter, error, "h", "me@x", kTwo, "m\r\n", {1, 0});
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed.substr(0, printed.find('\n') + 1), "SMTP server has closed the connection\n");
  // The error names the recipient whose RCPT could not be sent.
  EXPECT_EQ(error, "The mail server doesn't like the name ann@example.com.\nHave you set the 'To: ' field correctly?");
}

// A message under 64 KiB shows every percent, and goes in pieces no larger than the socket
// layer's buffer; Stop ends it within one piece.
TEST(SmtpDialogue, ProgressAndStopEveryPiece) {
  const std::string message = "H: x\r\n\r\n" + std::string(20000, 'a') + "\r\n";
  // The bytes written before the message. Subtracting them leaves what the DATA phase sent.
  const size_t dialogue = std::string("HELO client\r\nMAIL From:<me@x>\r\nRCPT To: <ann@example.com>\r\n"
                                      "RCPT To: <bob@example.com>\r\nDATA\r\n").size();
  const struct {
    int stopAt;
    size_t largestWritten;
  } cases[] = {{-1, message.size()}, {40, message.size() * 40 / 100 + 512}, {3, message.size() * 3 / 100 + 512}};
  for (const auto& c : cases) {
    ScriptedServer server(kGoodReplies);
    Recorder reporter;
    reporter.stopAt = c.stopAt;
    std::string error;
    DeliverMessage(server, reporter, error, "h", "me@x", kTwo, message);
    std::vector<int> expected;
    // Without a stop every percent from 0 to 99 is reported; with a stop, 0 up to stopAt and
    // nothing after.
    for (int percent = 0; percent <= (c.stopAt < 0 ? 99 : c.stopAt); ++percent) expected.push_back(percent);
    EXPECT_EQ(reporter.progress, expected) << c.stopAt;
    EXPECT_LE(server.largestPiece, 512u);
    const size_t sent = server.written.size() - dialogue;
    // Only an unstopped send is given room for ".\r\n" (3 bytes) and "QUIT\r\n" (6 bytes).
    EXPECT_LE(sent, c.largestWritten + (c.stopAt < 0 ? 3 + 6 : 0)) << c.stopAt;  // end marker and QUIT
  }
}

TEST(SmtpDialogue, Refusals) {
  // Passed to every case below. Each case's script ends where that step fails, and the error names
  // the step.
  const DeliveryOptions once{1, 0};
  const struct {
    std::string replies, error;
    int result;
  } cases[] = {
      {"554 go away\r\n221 bye\r\n", "SMTP server reports 220 error", 1},
      {"220 hi\r\n500 what\r\n221 bye\r\n", "SMTP server error", 1},
      {"220 hi\r\n250 hello\r\n553 no\r\n221 bye\r\n",
       "The mail server doesn't like the sender name,\nhave you set your mail address correctly?", 1},
      {"220 hi\r\n250 hello\r\n250 ok\r\n250 ok\r\n550 unknown\r\n221 bye\r\n",
       "The mail server doesn't like the name bob@example.com.\nHave you set the 'To: ' field correctly?", 1},
      {"220 hi\r\n250 hello\r\n250 ok\r\n250 ok\r\n250 ok\r\n451 later\r\n221 bye\r\n",
       "Mail server error accepting DATA: header", 1},
      {"220 hi\r\n250 hello\r\n250 ok\r\n250 ok\r\n250 ok\r\n354 go\r\n554 rejected\r\n221 bye\r\n",
       "Message not accepted by server", 1},
      {"220 hi\r\n", "SMTP server error", 1},
  };
  for (const auto& c : cases) {
    ScriptedServer server(c.replies);
    Recorder reporter;
    std::string error;
    EXPECT_EQ(DeliverMessage(server, reporter, error, "h", "me@x", kTwo, "m\r\n", once), c.result) << c.replies;
    EXPECT_EQ(error, c.error) << c.replies;
    // Every refusal, including a script cut off after the greeting, closes the connection exactly
    // once.
    EXPECT_EQ(server.closes, 1);
  }
}

TEST(SmtpDialogue, DroppedDuringDataGivesTheSocketError) {
  ScriptedServer server("220 hi\r\n250 hello\r\n250 ok\r\n250 ok\r\n250 ok\r\n354 go\r\n");
  // The 300008-byte message passes this limit early in DATA. The call returns the transport's
  // kErrDropped instead of 1.
  server.dropAfter = 200;
  Recorder reporter;
  std::string error;
  const std::string message = "H: x\r\n\r\n" + std::string(300000, 'a');
  EXPECT_EQ(DeliverMessage(server, reporter, error, "h", "me@x", kTwo, message, {1, 0}), kErrDropped);
  EXPECT_EQ(error, "Message not accepted by server");
}

TEST(SmtpDialogue, StopMidMessageSendsNoEndMarker) {
  ScriptedServer server(kGoodReplies);
  Recorder reporter;
  reporter.stopAt = 40;
  std::string error;
  // A million bytes, so the stop at 40 percent lands well inside the message.
  const std::string message = "H: x\r\n\r\n" + std::string(1000000, 'a') + "\r\n";
  DeliverMessage(server, reporter, error, "h", "me@x", kTwo, message);
  EXPECT_EQ(error, "Message transmission stopped by user...");
  // The message itself holds no "\r\n.\r\n", so finding none proves that no end marker was
  // written.
  EXPECT_EQ(server.written.find("\r\n.\r\n"), std::string::npos);
  EXPECT_LT(server.written.size(), message.size());
  EXPECT_EQ(server.closes, 1);
  EXPECT_EQ(server.connects.size(), 1u);  // no further try after a stop
}

// Once the server has the whole message it is never sent again: without an answer the user is
// told that its delivery is not known, a Stop as the end marker goes or while the answer is
// awaited says that the server may still deliver it, and an answer that comes as Stop is pressed
// still counts.
TEST(SmtpDialogue, TheWholeMessageGoesOnceWhateverTheAnswer) {
  // The script ends after the 354 reply, so any answer to the message itself must be added per
  // case.
  const std::string upToData = "220 hi\r\n250 hello\r\n250 ok\r\n250 ok\r\n250 ok\r\n354 go\r\n";
  enum class Stop { kNever, kAsTheEndMarkerGoes, kWhileWaiting };
  const struct {
    const char* what;
    std::string replies;
    bool silent;
    Stop stop;
    int replySeconds, result;
    std::string error;
  } cases[] = {
      {"no answer in time", upToData, true, Stop::kNever, 0, 1, kDeliveryUnknownText},
      {"closed without an answer", upToData, false, Stop::kNever, 60, 1, kDeliveryUnknownText},
      {"stopped as the end marker goes", upToData, true, Stop::kAsTheEndMarkerGoes, 60, 1,
       kStoppedAfterWholeMessageText},
      {"stopped while waiting", upToData, true, Stop::kWhileWaiting, 60, 1, kStoppedAfterWholeMessageText},
      {"answered as Stop is pressed", upToData + "250 queued\r\n", true, Stop::kWhileWaiting, 60, 0, ""},
  };
  for (const auto& c : cases) {
    ScriptedServer server(c.replies);
    server.silent = c.silent;
    Recorder reporter;
    // Sets stop directly, bypassing stopAt, so the stop lands at the chosen hook.
    const auto pressStop = [&] { reporter.stop = true; };
    if (c.stop == Stop::kAsTheEndMarkerGoes) server.whileFlushing = pressStop;
    if (c.stop == Stop::kWhileWaiting) server.whileWaiting = pressStop;
    std::string error;
    EXPECT_EQ(DeliverMessage(server, reporter, error, "h", "me@x", kTwo, "m\r\n", {3, 0, c.replySeconds}), c.result)
        << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(server.connects.size(), 1u) << c.what;
    // The written bytes end with the message's last line and the end marker: neither QUIT nor a
    // second copy follows.
    EXPECT_EQ(server.written.substr(server.written.size() - 8), "\r\nm\r\n.\r\n") << c.what << ": nothing after the message";
    EXPECT_EQ(server.closes, 1) << c.what;
  }
}
