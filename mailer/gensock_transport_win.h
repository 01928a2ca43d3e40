/*
 * Declares GensockTransport, the SmtpTransport over one gensock connection, with the per-wait
 * time-out it applies on each Connect; its destructor closes any link still open.
 */
#pragma once
// The SMTP dialogue's transport over the socket layer.
#include "gensock_win.h"
#include "smtp_session.h"

class GensockTransport : public SmtpTransport {
 public:
  explicit GensockTransport(int timeoutSeconds = 30) : timeoutSeconds_(timeoutSeconds) {}
  ~GensockTransport() override { Close(); }
  int Connect(const std::string& host, const std::string& service) override;
  int LocalHostName(std::string& name) override;
  int Send(const char* data, size_t size) override;
  int SendBuffered(const char* data, size_t size) override;
  int Flush() override;
  int ReadByte(char& c) override;
  int WaitForData(int milliseconds) override;
  int Close() override;

 private:
  // Null while nothing is open; the gensock functions answer kErrNotASocket for it.
  connection* link_ = nullptr;
  int timeoutSeconds_;
};
