#include <windows.h>

#include <string>

#include "writer_identity.h"

namespace platform {

// The installation's machine id, which every Windows (and every Wine prefix, whose processes
// cannot see each other's) has of its own; the computer name where it cannot be read.
std::string SystemIdentityText() {
  HKEY key = nullptr;
  char text[128] = {};
  DWORD size = sizeof text - 1;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Cryptography", 0, KEY_READ | KEY_WOW64_64KEY,
                      &key) == ERROR_SUCCESS) {
    const bool read = ::RegQueryValueExA(key, "MachineGuid", nullptr, nullptr, reinterpret_cast<BYTE*>(text),
                                         &size) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    if (read && text[0]) return text;
  }
  size = sizeof text;
  return ::GetComputerNameA(text, &size) ? std::string(text, size) : std::string();
}

uint32_t ThisProcessId() { return ::GetCurrentProcessId(); }

bool ProcessIsRunning(uint32_t id) {
  const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, id);
  if (!process) return ::GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
  // A process that ended lives on as long as someone holds it; it is signalled then.
  const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  ::CloseHandle(process);
  return running;
}

}  // namespace platform
