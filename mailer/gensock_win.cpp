/*
 * Provides one non-blocking TCP connection over Winsock. gensock_connect allocates a connection,
 * starts Winsock when no other connection is open, resolves and connects, then switches the socket
 * to non-blocking. Reads take bytes from a 512-byte in buffer that GetBuffer refills after Wait.
 * Writes go through PutData, which waits for the socket to be writable before each piece, either
 * directly or from the out buffer that gensock_put_buffered fills and gensock_flush empties.
 * gensock_close drops the connection from the shared list and stops Winsock when it was the last
 * one.
 */
#include "gensock_win.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "socket_errors.h"

namespace {
// Size of both buffers: recv reads at most this many bytes, and the out buffer is sent whole when
// it reaches this count.
constexpr size_t kBufferSize = 512;
// Largest piece one send call is offered; 3000 bytes go as 1024, 1024 and 952, or in more pieces
// when send takes fewer.
constexpr int kLargestSend = 1024;

// Winsock runs while any connection of the process is open; the list is shared by the sending
// threads of all message windows.
std::mutex g_listLock;
// Each connection from its listing in gensock_connect until gensock_close frees it; an empty list
// means Winsock is not started.
std::vector<connection*> g_open;

// snprintf cuts longer text to the 200-byte buffer; the box has no owner window.
void ShowSocketError(const char* format, int code) {
  char text[200];
  std::snprintf(text, sizeof text, format, code);
  ::MessageBoxA(nullptr, text, "Socket library Error", MB_OK | MB_ICONERROR);
}

// Asks for Winsock 1.1; any startup failure not listed here becomes kErrInitializing.
int StartWinsock() {
  WSADATA data;
  switch (::WSAStartup(MAKEWORD(1, 1), &data)) {
    case 0: return 0;
    case WSAEINVAL: return kErrWinsockVersion;
    case WSAVERNOTSUPPORTED: return kErrVersionNotSupported;
    case WSASYSNOTREADY: return kErrNetworkNotReady;
    default: return kErrInitializing;
  }
}

// Gives the port in network byte order: an all-digit service is a number, so "25" gives htons(25),
// while anything else, the empty string too, is looked up as a TCP service name.
int ResolveService(const char* service, unsigned short& port) {
  bool digits = *service != '\0';
  for (const char* c = service; *c; ++c) digits = digits && *c >= '0' && *c <= '9';
  if (digits) {
    const long number = std::strtol(service, nullptr, 10);
    // strtol clamps an overflowing digit string to LONG_MAX, so it fails here like 0 or 70000.
    if (number <= 0 || number > 65535) return kErrService;
    port = ::htons(static_cast<unsigned short>(number));
    return 0;
  }
  const servent* entry = ::getservbyname(service, "tcp");
  if (entry) {
    port = entry->s_port;
    return 0;
  }
  return ServiceLookupError(::WSAGetLastError());
}

int ResolveHost(const char* host, in_addr& address) {
  // A dotted address is used as it stands; only text inet_addr rejects is resolved as a name, and
  // the broadcast address, which also parses to INADDR_NONE, goes that way too.
  address.s_addr = ::inet_addr(host);
  if (address.s_addr != INADDR_NONE) return 0;
  const hostent* entry = ::gethostbyname(host);
  if (!entry || !entry->h_addr_list[0]) return kErrHostName;
  // The first address the lookup lists is the one connected to.
  std::memcpy(&address, entry->h_addr_list[0], sizeof address);
  return 0;
}

// Lets gensock_close refuse pointers not in the list, such as one already closed; the lock is
// released before the caller goes on.
bool Listed(connection* link) {
  std::lock_guard<std::mutex> lock(g_listLock);
  for (connection* open : g_open)
    if (open == link) return true;
  return false;
}
}  // namespace

// One connection: the socket, the unread bytes of the last recv in inBuffer from inIndex up to
// inCount, and outCount bytes waiting in outBuffer.
struct connection {
  SOCKET socket = INVALID_SOCKET;
  char inBuffer[kBufferSize];
  char outBuffer[kBufferSize];
  int inIndex = 0;
  int inCount = 0;
  size_t outCount = 0;
  // Bounds each read or write wait; gensock_set_timeout replaces it.
  timeval timeout{30, 0};

  int Connect(const char* host, const char* service);
  int GetBuffer(bool poll);
  int PutData(const char* data, size_t length);
  // Waits until the socket can be read (write false) or written; 0, or kErrWaitABit after the
  // time-out (at once when polling).
  int Wait(bool write, bool poll) { return Wait(write, poll ? timeval{0, 0} : timeout); }
  int Wait(bool write, timeval wait);
};

int connection::Connect(const char* host, const char* service) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  if (int error = ResolveService(service, address.sin_port)) return error;
  if (int error = ResolveHost(host, address.sin_addr)) return error;
  // From here on socket holds the handle, so gensock_close, called on any later failure, closes
  // it.
  socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket == INVALID_SOCKET) return kErrCreateSocket;
  // Close at once, without lingering over unsent bytes: a stopped send leaves nothing behind.
  const BOOL noLinger = FALSE;
  ::setsockopt(socket, SOL_SOCKET, SO_DONTLINGER, reinterpret_cast<const char*>(&noLinger), sizeof noLinger);
  // The socket is still blocking here, so connect returns once the connection is made or refused;
  // a would-block result is taken as success.
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == SOCKET_ERROR) {
    const int error = ::WSAGetLastError();
    if (error == WSAECONNREFUSED) return kErrRefused;
    if (error != WSAEWOULDBLOCK) {
      ShowSocketError("unexpected error %d from winsock", error);
      return kErrConnect;
    }
  }
  // After this recv and send return would-block instead of waiting, and Wait's select bounds every
  // wait.
  u_long nonBlocking = 1;
  ::ioctlsocket(socket, FIONBIO, &nonBlocking);
  return 0;
}

int connection::Wait(bool write, timeval wait) {
  // A zero timeval is polling; a time-out (ready 0) and a select error both give kErrWaitABit, and
  // the error box is skipped only for WSAEINPROGRESS while polling.
  const bool poll = wait.tv_sec == 0 && wait.tv_usec == 0;
  fd_set set;
  FD_ZERO(&set);
  FD_SET(socket, &set);
  const int ready = ::select(0, write ? nullptr : &set, write ? &set : nullptr, nullptr, &wait);
  if (ready == SOCKET_ERROR) {
    const int error = ::WSAGetLastError();
    if (!(poll && error == WSAEINPROGRESS))
      ShowSocketError(write ? "connection::put_data() unexpected error from select: %d"
                            : "connection::get_buffer() unexpected error from select: %d",
                      error);
    return kErrWaitABit;
  }
  return ready == 0 ? kErrWaitABit : 0;
}

int connection::GetBuffer(bool poll) {
  if (int error = Wait(false, poll)) return error;
  // Reads at most kBufferSize bytes; a return of 0 means the peer closed.
  const int received = ::recv(socket, inBuffer, kBufferSize, 0);
  if (received == 0) return kErrDropped;
  if (received == SOCKET_ERROR) {
    const int error = ::WSAGetLastError();
    if (error == WSAEWOULDBLOCK) return kErrWaitABit;
    // Network-down through connection-reset and not-connected errors mean the link is gone.
    if ((error >= WSAENETDOWN && error <= WSAECONNRESET) || error == WSAENOTCONN) return kErrDropped;
    ShowSocketError("connection::get_buffer() unexpected error: %d", error);
    return kErrReading;
  }
  // Only a successful read resets the indexes, so after a failure the buffer still counts as empty
  // and the next getchar reads again.
  inCount = received;
  inIndex = 0;
  return 0;
}

// Each wait for the socket to take more bytes is bounded by the time-out, so a server that
// stops reading ends the send with an error instead of holding the thread for ever.
int connection::PutData(const char* data, size_t length) {
  while (length > 0) {
    if (int error = Wait(true, false)) return error;
    const int piece = static_cast<int>(std::min<size_t>(length, kLargestSend));
    const int sent = ::send(socket, data, piece, 0);
    if (sent == SOCKET_ERROR) {
      const int error = ::WSAGetLastError();
      // A would-block after select reported writable goes back to Wait, so it too is bounded by
      // the time-out.
      if (error == WSAEWOULDBLOCK || error == WSAEINPROGRESS) continue;
      if (error == WSAENOTCONN || (error >= WSAENETDOWN && error <= WSAECONNRESET)) return kErrDropped;
      ShowSocketError("connection::put_data() unexpected error from send(): %d", error);
      return kErrSending;
    }
    // send may take fewer bytes than offered; only those taken are skipped.
    data += sent;
    length -= static_cast<size_t>(sent);
  }
  return 0;
}

int gensock_connect(const char* host, const char* service, connection** out) {
  *out = nullptr;
  connection* link = new (std::nothrow) connection;
  if (!link) return kErrInitializing;
  {
    // Starting Winsock and listing happen under one lock, so two threads can't both find the list
    // empty; listing before connecting lets gensock_close, used on failure, find the connection
    // and stop Winsock when it was the only one.
    std::lock_guard<std::mutex> lock(g_listLock);
    if (g_open.empty()) {
      if (int error = StartWinsock()) {
        // Not yet listed, and Winsock did not start, so the connection is simply deleted.
        delete link;
        return error;
      }
    }
    g_open.push_back(link);
  }
  if (int error = link->Connect(host, service)) {
    gensock_close(link);
    return error;
  }
  *out = link;
  return 0;
}

int gensock_getchar(connection* link, int poll, char* out) {
  if (!link) return kErrNotASocket;
  // Buffered bytes go first; only an empty in buffer reaches the socket.
  if (link->inIndex >= link->inCount) {
    if (int error = link->GetBuffer(poll != 0)) return error;
  }
  *out = link->inBuffer[link->inIndex++];
  return 0;
}

int gensock_wait_for_data(connection* link, int milliseconds) {
  if (!link) return kErrNotASocket;
  // select sees only what the socket still holds, so bytes already buffered count as ready; 1500
  // ms becomes {1, 500000}.
  if (link->inIndex < link->inCount) return 0;
  return link->Wait(false, timeval{milliseconds / 1000, (milliseconds % 1000) * 1000});
}

int gensock_put_data(connection* link, const char* data, size_t length) {
  if (!link) return kErrNotASocket;
  return link->PutData(data, length);
}

int gensock_put_buffered(connection* link, const char* data, size_t length) {
  if (!link) return kErrNotASocket;
  // When the pending bytes would reach kBufferSize, the buffer is topped up to exactly that and
  // sent whole; with outCount 500 and 20 new bytes, 12 fill it, 512 go, and 8 start the next
  // buffer, so outCount stays below kBufferSize between calls.
  while (link->outCount + length >= kBufferSize) {
    const size_t fill = kBufferSize - link->outCount;
    std::memcpy(link->outBuffer + link->outCount, data, fill);
    // Cleared before the send, so a failed send drops these bytes instead of sending them again
    // later.
    link->outCount = 0;
    if (int error = link->PutData(link->outBuffer, kBufferSize)) return error;
    data += fill;
    length -= fill;
  }
  std::memcpy(link->outBuffer + link->outCount, data, length);
  link->outCount += length;
  return 0;
}

int gensock_flush(connection* link) {
  if (!link) return kErrNotASocket;
  const size_t waiting = link->outCount;
  // Cleared first as well; an empty buffer makes PutData return 0 without waiting.
  link->outCount = 0;
  return link->PutData(link->outBuffer, waiting);
}

int gensock_close(connection* link) {
  if (!link || !Listed(link)) return kErrNotASocket;
  // A failed closesocket returns before the erase, so the connection stays listed and allocated.
  if (link->socket != INVALID_SOCKET && ::closesocket(link->socket) == SOCKET_ERROR) return kErrClosing;
  std::lock_guard<std::mutex> lock(g_listLock);
  for (auto it = g_open.begin(); it != g_open.end(); ++it)
    if (*it == link) {
      g_open.erase(it);
      break;
    }
  delete link;
  // The last connection to go stops Winsock.
  if (g_open.empty()) ::WSACleanup();
  return 0;
}

int gensock_gethostname(char* name, int size) {
  // A failure gives the Winsock error less 5000.
  if (::gethostname(name, size) == SOCKET_ERROR) return ::WSAGetLastError() - 5000;
  return 0;
}

void gensock_set_timeout(connection* link, int seconds) {
  // Applies from the next read or write wait; gensock_wait_for_data takes its own time.
  if (link) link->timeout = timeval{seconds, 0};
}
