/*
 * Reads this system's identity text and probes whether a process still runs, using POSIX calls.
 */
#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>

#include "writer_identity.h"

namespace platform {

std::string SystemIdentityText() {
  std::string id;
  std::ifstream("/etc/machine-id") >> id;
  if (!id.empty()) return id;
  char host[256] = {};
  return ::gethostname(host, sizeof host - 1) == 0 ? host : "";
}

uint32_t ThisProcessId() { return uint32_t(::getpid()); }

bool ProcessIsRunning(uint32_t id) {
  if (id == 0 || id > uint32_t(INT32_MAX)) return false;
  // Signal 0 only probes; any error but ESRCH, EPERM among them, leaves the process counted as
  // running.
  return ::kill(pid_t(id), 0) == 0 || errno != ESRCH;
}

}  // namespace platform
