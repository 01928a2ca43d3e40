#pragma once
// Who writes a temporary file: the system it runs on and its process. A temporary whose writer is
// known to have ended is surely what a crash left; one whose writer may still run is no one
// else's to remove. Win32 in the product, POSIX stand-ins in the native tree.
#include <cstdint>

namespace platform {

// A tag of this system installation (on Win32 its machine id, else its computer name; the POSIX
// stand-in takes /etc/machine-id, else the host name); never 0, since 0 marks "not known".
uint32_t ThisSystemTag();

uint32_t ThisProcessId();

// Whether a process of that id runs on this system now. True when that cannot be found out, so
// that a doubt never counts a writer as ended.
bool ProcessIsRunning(uint32_t id);

}  // namespace platform
