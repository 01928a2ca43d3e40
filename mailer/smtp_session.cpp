/*
 * Runs one SMTP dialogue over an SmtpTransport and reports progress through a SendReporter. Open
 * connects and steps through the greeting, HELO, MAIL From, each RCPT To and DATA, checking Stop
 * between steps; SendMessage streams the dot-stuffed message in small buffered pieces, then waits
 * in short steps for the final reply. Failures write the caller's error text, and Fail first tries
 * a QUIT; Disconnect closes the transport once. DeliverMessage repeats whole sessions up to the
 * configured number of tries and stops retrying on Stop or once delivery may already have
 * happened.
 */
#include "smtp_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "smtp_wire.h"
#include "socket_errors.h"

// Set by Stopped, and by DeliverMessage when a stop, not a possible delivery, ended the tries.
const char kStoppedText[] = "Message transmission stopped by user...";
// Used when the whole message went but the final reply timed out or could not be read.
const char kDeliveryUnknownText[] =
    "The server received the whole message but did not answer whether it accepted it, so it may have been "
    "delivered.\nPlease check with a recipient before sending it again.";
// Used when Stop came while waiting for the reply to the whole message.
const char kStoppedAfterWholeMessageText[] =
    "Stopped after the server had received the whole message, so it may still deliver it.\nPlease check with a "
    "recipient before sending it again.";

namespace {
// How often a long wait looks whether the user pressed Stop.
constexpr int kStopCheckMs = 100;

// The message goes in pieces no larger than the socket layer's buffer, so that Stop takes effect
// within one of them.
constexpr size_t kTransmitPiece = 512;

// Where the piece from offset ends: at most kTransmitPiece on, and where the whole percentage
// of size next changes, so that the progress shows every percent.
size_t PieceEnd(size_t offset, size_t size) {
  // With size 1000 and offset 0: percent 0, nextPercent (1000 + 99) / 100 = 10, so the piece ends
  // at 10; with size 100000 it ends at 512. nextPercent is always above offset, so every piece
  // moves on.
  const unsigned long long percent = static_cast<unsigned long long>(offset) * 100 / size;
  const size_t nextPercent = static_cast<size_t>(((percent + 1) * size + 99) / 100);
  return std::min({size, offset + kTransmitPiece, nextPercent});
}
}  // namespace

// errorText is the caller's string; each failure writes its text there.
SmtpSession::SmtpSession(SmtpTransport& transport, SendReporter& reporter, std::string& errorText)
    : transport_(transport), reporter_(reporter), errorText_(errorText) {}

// Each session, and so each try of DeliverMessage, closes its transport when it ends.
SmtpSession::~SmtpSession() { Disconnect(); }

void SmtpSession::PrintError(int code, const char* function) {
  std::printf("%s\n", SocketErrorLine(code, function).c_str());
  std::fflush(stdout);
}

int SmtpSession::Connect(const std::string& server, std::string& hostName) {
  std::string host, port;
  SplitServer(server, host, port);
  // With no port the "smtp" service name is tried first.
  int result = transport_.Connect(host, port.empty() ? "smtp" : port);
  // Only a service name that can't be resolved falls back to port 25; any other failure is final.
  if (result == kErrService && port.empty()) result = transport_.Connect(host, "25");
  if (result != 0) {
    PrintError(result, "gensock_connect");
    return -1;
  }
  // Set before the host-name lookup, so a failed lookup still leaves the link for Fail's QUIT and
  // for Disconnect.
  connected_ = true;
  const int nameResult = transport_.LocalHostName(hostName);
  if (nameResult != 0) {
    PrintError(nameResult, "gensock_gethostname");
    return -1;
  }
  return 0;
}

// Reads one byte at a time, each waiting up to the transport's time-out, until the reader reports
// a whole reply; any read error gives -1, which matches no expected code.
int SmtpSession::GetReply() {
  SmtpReplyReader reader;
  for (;;) {
    char c;
    const int result = transport_.ReadByte(c);
    if (result != 0) {
      PrintError(result, "gensock_getchar");
      return -1;
    }
    if (reader.Feed(c)) return reader.Code();
  }
}

// Returns the transport's own result; the failure text is optional, and Quit passes none.
int SmtpSession::Send(const std::string& text, const char* failure) {
  const int result = transport_.Send(text.data(), text.size());
  if (result != 0) {
    PrintError(result, "gensock_put_data");
    if (failure) Fail(failure);
  }
  return result;
}

// Sends QUIT and reads its reply only when connected; a failed QUIT is ignored. Returns -1 in
// every case, so steps can return Fail(...).
int SmtpSession::Fail(const std::string& text) {
  errorText_ = text;
  if (connected_ && transport_.Send("QUIT\r\n", 6) == 0) GetReply();
  return -1;
}

int SmtpSession::Open(const std::string& server, const std::string& sender,
                      const std::vector<std::string>& recipients) {
  // Stops between steps return -1 with no text; DeliverMessage then sets kStoppedText.
  if (reporter_.StopRequested()) return -1;
  reporter_.Status("Connecting to: " + server);
  std::string hostName;
  if (Connect(server, hostName) != 0) return Fail("Unable to connect to SMTP server");
  if (reporter_.StopRequested()) return -1;
  // A read error (-1) fails here just like any reply other than 220.
  if (GetReply() != 220) return Fail("SMTP server reports 220 error");

  if (reporter_.StopRequested()) return -1;
  const std::string helo = "HELO " + hostName + "\r\n";
  reporter_.Status(helo);
  if (Send(helo, "SMTP server refuses HELO: message") != 0) return -1;
  if (GetReply() != 250) return Fail("SMTP server error");

  if (reporter_.StopRequested()) return -1;
  const std::string from = "MAIL From:<" + sender + ">\r\n";
  reporter_.Status(from);
  if (Send(from, "SMTP server refuses MAIL From: message") != 0) return -1;
  if (GetReply() != 250)
    return Fail("The mail server doesn't like the sender name,\nhave you set your mail address correctly?");

  for (const std::string& recipient : recipients) {
    if (reporter_.StopRequested()) return -1;
    const std::string rcpt = "RCPT To: <" + recipient + ">\r\n";
    reporter_.Status(rcpt);
    // A failed send is only told here; the reply decides.
    if (const int result = transport_.Send(rcpt.data(), rcpt.size())) {
      // A dropped link gets its own line; the GetReply below then fails and ends the session.
      if (result == kErrDropped) {
        std::printf("SMTP server has closed the connection\n");
        std::fflush(stdout);
      } else {
        PrintError(result, "gensock_put_data");
      }
    }
    if (GetReply() != 250)
      return Fail("The mail server doesn't like the name " + recipient + ".\nHave you set the 'To: ' field correctly?");
  }

  if (reporter_.StopRequested()) return -1;
  reporter_.Status("DATA\r\n");
  if (Send("DATA\r\n", "Mail server error sending DATA: header") != 0) return -1;
  if (GetReply() != 354) return Fail("Mail server error accepting DATA: header");
  return 0;
}

// Piece offsets and percentages count bytes of the unstuffed message; each piece goes through
// SendBuffered, and Flush sends what is left.
int SmtpSession::Transmit(const std::string& message, bool& whole) {
  // whole turns true only when every piece, the end marker and the flush went without error and no
  // stop came between.
  whole = false;
  reporter_.Status("Transmitting message and attachments...");
  DotStuffer stuffer(message);
  std::string piece;
  int shown = -1;
  for (size_t offset = 0; offset < message.size();) {
    // A stop returns 0 with whole still false, which SendMessage takes as stopped.
    if (reporter_.StopRequested()) return 0;
    const int percent = static_cast<int>(static_cast<unsigned long long>(offset) * 100 / message.size());
    // Progress is posted only when the whole percentage changes.
    if (percent != shown) reporter_.Progress(shown = percent);
    piece.clear();
    offset = stuffer.Stuff(offset, PieceEnd(offset, message.size()), piece);
    const int result = transport_.SendBuffered(piece.data(), piece.size());
    if (result != 0) return result;
  }
  // A stop after the last piece leaves the end marker unsent, so the server has not got the
  // message.
  if (reporter_.StopRequested()) return 0;
  const std::string marker = stuffer.EndMarker();
  if (const int result = transport_.SendBuffered(marker.data(), marker.size())) return result;
  const int result = transport_.Flush();
  whole = result == 0;
  return result;
}

int SmtpSession::Stopped() {
  errorText_ = kStoppedText;
  Disconnect();
  return -1;
}

// deliveryUnknown_ makes DeliverMessage stop retrying, since the message may already be delivered.
int SmtpSession::Unanswered(const char* text) {
  deliveryUnknown_ = true;
  errorText_ = text;
  Disconnect();
  return -1;
}

// Looks in 100 ms slices so Stop is seen quickly; any result other than kErrWaitABit counts as
// arrived, a closed peer or an error too, and GetReply then gives -1. The deadline is checked
// after each slice, so even 0 seconds waits once.
SmtpSession::ReplyWait SmtpSession::AwaitEndOfDataReply(int replySeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(replySeconds);
  for (;;) {
    if (reporter_.StopRequested()) return ReplyWait::kStopped;
    if (transport_.WaitForData(kStopCheckMs) != kErrWaitABit) return ReplyWait::kArrived;
    if (std::chrono::steady_clock::now() >= end) return ReplyWait::kTimedOut;
  }
}

int SmtpSession::SendMessage(const std::string& message, int replySeconds) {
  bool whole = false;
  const int result = Transmit(message, whole);
  if (result != 0) {
    PrintError(result, "gensock_put_data");
    // The transport's error number goes back to DeliverMessage, while Fail sets the text.
    Fail("Message not accepted by server");
    return result;
  }
  // A stop during transmission means the server never got the end marker.
  if (!whole) return Stopped();
  // From here on the server holds the whole message and may deliver it whether or not its
  // answer ever arrives: a Stop no longer means that nothing was sent.
  reporter_.Status("Waiting for the server to accept the message...");
  const ReplyWait waited = AwaitEndOfDataReply(replySeconds);
  if (waited == ReplyWait::kStopped) return Unanswered(kStoppedAfterWholeMessageText);
  // A timed-out wait also gives -1, so both unanswered cases take the delivery-unknown text.
  const int reply = waited == ReplyWait::kArrived ? GetReply() : -1;
  if (reply == -1) return Unanswered(kDeliveryUnknownText);
  if (reply != 250) return Fail("Message not accepted by server");
  return 0;
}

int SmtpSession::Quit() {
  const int result = Send("QUIT\r\n", nullptr);
  if (result == 0) GetReply();
  return result;
}

void SmtpSession::Disconnect() {
  if (!connected_) return;
  // Cleared before Close, so a second call (Stopped, then the destructor) does nothing, even when
  // Close failed.
  connected_ = false;
  const int result = transport_.Close();
  if (result != 0) PrintError(result, "gensock_close");
}

namespace {
// Waits out the pause before another try, in short steps so that Stop ends it.
bool PauseUnlessStopped(const SendReporter& reporter, int milliseconds) {
  // Sleeps in 50 ms steps; false when a stop came during the pause or right at its end.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    if (reporter.StopRequested()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return !reporter.StopRequested();
}
}  // namespace

int DeliverMessage(SmtpTransport& transport, SendReporter& reporter, std::string& errorText,
                   const std::string& server, const std::string& sender,
                   const std::vector<std::string>& recipients, const std::string& message,
                   const DeliveryOptions& options) {
  // With tries 0 or less no session runs, and the -1 here returns as 1.
  int result = -1;
  bool deliveryUnknown = false;
  for (int attempt = 1; attempt <= options.tries; ++attempt) {
    if (attempt > 1) {
      std::printf("\nTry number %d of %d.\n", attempt, options.tries);
      if (!PauseUnlessStopped(reporter, options.retryWaitMs)) break;
    }
    // A fresh session for each try over the same transport; its destructor disconnects at the end
    // of the iteration.
    SmtpSession session(transport, reporter, errorText);
    result = session.Open(server, sender, recipients);
    // A stop after Open but before transmission counts as a failed try.
    if (result == 0 && reporter.StopRequested()) result = -1;
    if (result == 0) {
      reporter.Status("Begin message transmission...");
      result = session.SendMessage(message, options.endOfDataReplySeconds);
      reporter.Status("Closing connection");
      // Once the server has taken the message it is delivered, whatever the user pressed since.
      if (result == 0) {
        // A stop after acceptance only skips the QUIT; the send still counts as done.
        if (!reporter.StopRequested()) session.Quit();
        return 0;
      }
    }
    deliveryUnknown = session.DeliveryUnknown();
    // Retrying after a possible delivery could send the message twice, so that ends the tries like
    // Stop does.
    if (reporter.StopRequested() || deliveryUnknown) break;
  }
  // A stop before the server had the whole message sent nothing; one after it keeps its own text.
  if (reporter.StopRequested() && !deliveryUnknown) errorText = kStoppedText;
  // std::abs turns the session's -1 into 1, so a failure always returns nonzero and not negative.
  return std::abs(result);
}
