// Allocates memory without end, as a runaway test would, for the test of the test command's
// memory bound. Started with no argument it starts a second copy of itself to do the allocating,
// the way a test starts the real program, and waits for it.
#include <windows.h>

#include <cstring>
#include <string>

int main(int argc, char**) {
  if (argc < 2) {
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = std::string("\"") + self + "\" allocate";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      return 2;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    return 0;
  }
  const SIZE_T block = SIZE_T{16} << 20;
  for (;;) {
    if (void* memory = ::VirtualAlloc(nullptr, block, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
      std::memset(memory, 1, block);
    else
      ::Sleep(10);  // the 32-bit address space is full: still running, for the bound to stop
  }
}
