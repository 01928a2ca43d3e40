/*
 * Makes large allocations fail for a test by rewriting the import slots of the test program and of
 * the libraries in its folder. The constructor lists those modules and walks each one's import
 * table for the functions named in kStands. For each match it keeps the slot's old value, both as
 * the call to forward to and as the value to restore, and points the slot at a Refusing function.
 * Each Refusing function fails any request of at least g_smallestRefused bytes the way the real
 * function reports running out, and passes every smaller request on. The destructor writes every
 * recorded slot back and lifts the limit.
 */
#include "scarce_memory_win.h"

#define PSAPI_VERSION 2  // the module list from kernel32, with no psapi.dll
#include <windows.h>
#include <psapi.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Requests of this many bytes or more are refused. It is SIZE_MAX while no object lives, so
// nothing below SIZE_MAX is refused then.
size_t g_smallestRefused = SIZE_MAX;

bool Refused(size_t size) { return size >= g_smallestRefused; }

// The functions stood in for, each found in a module's import table by its name.
enum Allocator { kMalloc, kCalloc, kRealloc, kGlobalAlloc, kLocalAlloc, kHeapAlloc, kVirtualAlloc, kAllocators };
// Indexed by Allocator, this holds the function each slot pointed at before it was rewritten; the
// Refusing function calls it for sizes below the limit.
void* g_original[kAllocators];

template <class Function>
Function Original(Allocator which) {
  return reinterpret_cast<Function>(g_original[which]);
}

void* __cdecl RefusingMalloc(size_t size) {
  // errno is set the way the C library sets it for a failed allocation.
  if (Refused(size)) return errno = ENOMEM, nullptr;
  return Original<void*(__cdecl*)(size_t)>(kMalloc)(size);
}

void* __cdecl RefusingCalloc(size_t count, size_t size) {
  // A count times size that would not fit in size_t is refused without multiplying: count 4 and
  // size SIZE_MAX / 2 fails the test size > SIZE_MAX / 4. A zero count is always passed on.
  if (count && (size > SIZE_MAX / count || Refused(count * size))) return errno = ENOMEM, nullptr;
  return Original<void*(__cdecl*)(size_t, size_t)>(kCalloc)(count, size);
}

void* __cdecl RefusingRealloc(void* block, size_t size) {
  // A refused realloc never reaches the original, so the block passed in stays as it was.
  if (Refused(size)) return errno = ENOMEM, nullptr;
  return Original<void*(__cdecl*)(void*, size_t)>(kRealloc)(block, size);
}

HGLOBAL WINAPI RefusingGlobalAlloc(UINT flags, SIZE_T size) {
  // The system functions report the failure through the thread's last error rather than errno.
  if (Refused(size)) return ::SetLastError(ERROR_NOT_ENOUGH_MEMORY), nullptr;
  return Original<HGLOBAL(WINAPI*)(UINT, SIZE_T)>(kGlobalAlloc)(flags, size);
}

HLOCAL WINAPI RefusingLocalAlloc(UINT flags, SIZE_T size) {
  if (Refused(size)) return ::SetLastError(ERROR_NOT_ENOUGH_MEMORY), nullptr;
  return Original<HLOCAL(WINAPI*)(UINT, SIZE_T)>(kLocalAlloc)(flags, size);
}

LPVOID WINAPI RefusingHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size) {
  if (Refused(size)) return ::SetLastError(ERROR_NOT_ENOUGH_MEMORY), nullptr;
  return Original<LPVOID(WINAPI*)(HANDLE, DWORD, SIZE_T)>(kHeapAlloc)(heap, flags, size);
}

LPVOID WINAPI RefusingVirtualAlloc(LPVOID address, SIZE_T size, DWORD type, DWORD protect) {
  if (Refused(size)) return ::SetLastError(ERROR_NOT_ENOUGH_MEMORY), nullptr;
  return Original<LPVOID(WINAPI*)(LPVOID, SIZE_T, DWORD, DWORD)>(kVirtualAlloc)(address, size, type, protect);
}

struct Stand {
  const char* name;
  void* replacement;
};
// This is read by the same index as g_original, so the entries must stay in the order of the
// Allocator enum.
const Stand kStands[kAllocators] = {
    {"malloc", reinterpret_cast<void*>(&RefusingMalloc)},
    {"calloc", reinterpret_cast<void*>(&RefusingCalloc)},
    {"realloc", reinterpret_cast<void*>(&RefusingRealloc)},
    {"GlobalAlloc", reinterpret_cast<void*>(&RefusingGlobalAlloc)},
    {"LocalAlloc", reinterpret_cast<void*>(&RefusingLocalAlloc)},
    {"HeapAlloc", reinterpret_cast<void*>(&RefusingHeapAlloc)},
    {"VirtualAlloc", reinterpret_cast<void*>(&RefusingVirtualAlloc)},
};

// Import slots changed, with what each held, to be put back.
struct Patched {
  void** slot;
  void* held;
};
std::vector<Patched> g_patched;

void Write(void** slot, void* value) {
  DWORD protection = 0;
  // The slot's page is made writable only for the write and then given back its old protection.
  // When the protection can't be changed, the slot is left as it is.
  if (!::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return;
  *slot = value;
  ::VirtualProtect(slot, sizeof *slot, protection, &protection);
}

// Calls found(name, slot) for every function the module imports by name.
template <class Found>
void ForEachImport(HMODULE module, Found found) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress) return;
  // The descriptor list ends at an entry whose Name is zero. names (the name table) and slots (the
  // table the loader filled) advance together, so the nth name belongs to the nth slot.
  for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name; ++dll) {
    // Without a name table there are no names to read, so that library's imports are passed over.
    if (!dll->OriginalFirstThunk) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      found(reinterpret_cast<const char*>(byName->Name), reinterpret_cast<void**>(&slots->u1.Function));
    }
  }
}

std::string FolderOf(HMODULE module) {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(module, path, MAX_PATH);
  std::string folder(path, length);
  // The result keeps the path up to and including its last separator: "C:\tests\viewer.exe" gives
  // "C:\tests\". With no separator, npos plus one is zero and the result is empty. A null module
  // gives the program's own file.
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// The test program and the libraries that lie beside it: ours, not the system's.
std::vector<HMODULE> OwnModules() {
  HMODULE modules[512];
  DWORD bytes = 0;
  if (!::EnumProcessModules(::GetCurrentProcess(), modules, sizeof modules, &bytes)) return {};
  const std::string ours = FolderOf(nullptr);
  std::vector<HMODULE> own;
  // bytes is the size the whole list needs, which can be more than the array holds; the bound of
  // 512 keeps the loop inside it.
  for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i)
    if (::lstrcmpiA(FolderOf(modules[i]).c_str(), ours.c_str()) == 0) own.push_back(modules[i]);
  return own;
}

}  // namespace

ScarceMemory::ScarceMemory(size_t smallestRefused) {
  for (HMODULE module : OwnModules()) {
    ForEachImport(module, [](const char* name, void** slot) {
      for (int which = 0; which < kAllocators; ++which) {
        // A slot that already holds the replacement is skipped, so an original is never
        // overwritten by the replacement itself.
        if (std::strcmp(name, kStands[which].name) != 0 || *slot == kStands[which].replacement) continue;
        // The original is stored before the slot is rewritten, so a call that arrives through the
        // new slot always has a function to forward to.
        g_original[which] = *slot;
        g_patched.push_back({slot, *slot});
        Write(slot, kStands[which].replacement);
      }
    });
  }
  // The limit is set only after patching. The vector's own growth during patching may already go
  // through a rewritten slot, and it must not be refused.
  g_smallestRefused = smallestRefused;
}

ScarceMemory::~ScarceMemory() {
  for (const Patched& patched : g_patched) Write(patched.slot, patched.held);
  g_patched.clear();
  g_smallestRefused = SIZE_MAX;
}
