// POSIX stand-ins for file creation, folders, file stamps and deny-write holds.
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_system.h"
#include "filetime.h"

namespace platform {
namespace {

// Seconds since 1970 are shifted to the 1601 epoch and scaled to 100-nanosecond ticks, and the
// nanoseconds are divided by 100 with truncation, so a tv_nsec of 250 adds 2 ticks.
uint64_t Filetime(const timespec& t) {
  return uint64_t(kSecondsFrom1601To1970 + t.tv_sec) * kFileTimeTicksPerSecond + uint64_t(t.tv_nsec) / 100u;
}

}  // namespace

bool CreateNewFile(const std::string& path) {
  // O_EXCL makes the open fail when any file of that name exists, so an existing file is never
  // truncated.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  // A failed close also gives false, although the file was then made.
  return fd >= 0 && ::close(fd) == 0;
}

bool MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

std::vector<std::string> SubfolderNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status = {};  // of the entry itself: a link to a folder is no folder here
    if (::lstat((folder + kPathSeparator + name).c_str(), &status) == 0 && S_ISDIR(status.st_mode))
      names.push_back(name);
  }
  ::closedir(listing);
  return names;
}

FileLookup LookUpFileStamp(const std::string& path, FileStamp* stamp) {
  struct stat info;
  // Wildcards are refused before stat, matching the Win32 version, where FindFirstFileA would take
  // them as a pattern.
  if (path.find_first_of("*?") != std::string::npos) return FileLookup::kMissing;
  if (::stat(path.c_str(), &info) != 0)
    return errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? FileLookup::kMissing : FileLookup::kUnknown;
  stamp->size = uint64_t(info.st_size);
  // With creation at 0, the larger of creation and lastWrite is always lastWrite.
  stamp->creation = 0;
  stamp->lastWrite = Filetime(info.st_mtim);
  stamp->directory = S_ISDIR(info.st_mode);
  const size_t slash = path.find_last_of(kPathSeparator);
  // The character after the last separator decides; after a trailing separator there is none, so
  // the compare fails and the path is not hidden.
  stamp->hidden = path.compare(slash == std::string::npos ? 0 : slash + 1, 1, ".") == 0;
  return FileLookup::kFound;
}

DenyWriteHold::Result DenyWriteHold::Take(const std::string& path) {
  // An earlier hold is closed first, so taking twice does not leave its descriptor open.
  Release();
  const int fd = ::open(path.c_str(), O_RDWR);
  if (fd < 0) return Result::kFailed;
  handle_ = fd;
  return Result::kHeld;
}

void DenyWriteHold::Release() {
  if (handle_ != kNone) ::close(int(handle_));
  handle_ = kNone;
}

}  // namespace platform
