// File creation, folders, file stamps and deny-write holds on Win32.
#include <windows.h>

#include "file_system.h"
#include "filetime.h"

namespace platform {

// A share mode of 0 with CREATE_NEW fails on an existing name instead of opening or truncating
// that file.
bool CreateNewFile(const std::string& path) {
  const HANDLE file =
      ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file != INVALID_HANDLE_VALUE && ::CloseHandle(file) != 0;
}

bool MakeFolder(const std::string& path) { return ::CreateDirectoryA(path.c_str(), nullptr) != 0; }

std::vector<std::string> SubfolderNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  // The pattern lists every entry in the folder, including "." and "..", which are filtered below.
  const HANDLE search = ::FindFirstFileA((folder + "\\*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
               link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (folder && !link && name != "." && name != "..") names.push_back(name);
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return names;
}

FileLookup LookUpFileStamp(const std::string& path, FileStamp* stamp) {
  // Without this check, FindFirstFileA would treat the path as a pattern and stamp whichever file
  // matched first.
  if (path.find_first_of("*?") != std::string::npos) return FileLookup::kMissing;
  WIN32_FIND_DATAA found;
  const HANDLE search = ::FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // Only the codes that mean the name is absent or unusable give kMissing; access denied or an
    // unreachable share falls to kUnknown.
    switch (::GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_NO_MORE_FILES:
      case ERROR_INVALID_NAME:
        return FileLookup::kMissing;
      default:
        return FileLookup::kUnknown;
    }
  }
  ::FindClose(search);
  // The size is joined from two 32-bit halves: a high part of 1 and a low part of 0 give
  // 4294967296 bytes.
  stamp->size = uint64_t(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
  stamp->creation = FileTimeTicks(found.ftCreationTime);
  stamp->lastWrite = FileTimeTicks(found.ftLastWriteTime);
  stamp->directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  stamp->hidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
  return FileLookup::kFound;
}

DenyWriteHold::Result DenyWriteHold::Take(const std::string& path) {
  Release();
  // Sharing only reading makes any later open for writing or deleting fail while the hold lasts;
  // it also fails here when someone else already has the file open for writing.
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // Sharing and lock violations mean that another opener is in the way; any other error, such as
    // access denied, gives kFailed.
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? Result::kInUse : Result::kFailed;
  }
  // A HANDLE from a successful open is never INVALID_HANDLE_VALUE, so kNone (-1) stays the mark of
  // no hold.
  handle_ = reinterpret_cast<intptr_t>(file);
  return Result::kHeld;
}

void DenyWriteHold::Release() {
  // Resetting to kNone lets a second Release, or the destructor after it, close nothing twice.
  if (handle_ != kNone) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

}  // namespace platform
