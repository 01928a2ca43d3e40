#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "file_system.h"
#include "filetime.h"
#include "folder_entries.h"
#include "writer_identity.h"

namespace platform {
namespace {

#if defined(_WIN32)
constexpr char kSeparators[] = "/\\:";  // a drive letter's colon ends a folder part too
#else
constexpr char kSeparators[] = "/";
#endif

// The folder part of a path, with its separator ("" for a bare name).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of(kSeparators);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

constexpr char kTemporaryPrefix[] = "~vl";
constexpr char kTemporaryExtension[] = ".tmp";
constexpr size_t kPrefixSize = sizeof kTemporaryPrefix - 1, kExtensionSize = sizeof kTemporaryExtension - 1;
// The writer's system tag and process id, then a number of its own: "~vl" + 8 + 8 + 4 digits.
constexpr size_t kWriterDigits = 20;
// Earlier versions named no writer: "~vl" and 8 digits.
constexpr size_t kAnonymousDigits = 8;

// A temporary left untouched for this long is no write still under way, whoever made it.
constexpr uint64_t kDeadAfterTicks = 24ull * 60 * 60 * kFileTimeTicksPerSecond;

struct TemporaryWriter {
  bool named = false;  // the name tells its writer
  uint32_t system = 0;
  uint32_t process = 0;
};

uint32_t HexNumber(const std::string& digits) { return uint32_t(std::strtoul(digits.c_str(), nullptr, 16)); }

// "~vl", lower-case hexadecimal digits (of a writer, or of an earlier version), ".tmp": the names
// TemporaryNameBeside makes and made.
bool IsTemporaryName(const std::string& name, TemporaryWriter* writer) {
  const size_t digits = name.size() - kPrefixSize - kExtensionSize;
  if (name.size() < kPrefixSize + kExtensionSize || (digits != kWriterDigits && digits != kAnonymousDigits) ||
      name.compare(0, kPrefixSize, kTemporaryPrefix) != 0 ||
      name.compare(kPrefixSize + digits, kExtensionSize, kTemporaryExtension) != 0)
    return false;
  for (size_t i = kPrefixSize; i < kPrefixSize + digits; ++i)
    if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f'))) return false;
  writer->named = digits == kWriterDigits;
  if (writer->named) {
    writer->system = HexNumber(name.substr(kPrefixSize, 8));
    writer->process = HexNumber(name.substr(kPrefixSize + 8, 8));
  }
  return true;
}

uint64_t NowTicks() {
  const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
  return uint64_t(kSecondsFrom1601To1970 + std::chrono::duration_cast<std::chrono::seconds>(since1970).count()) *
         kFileTimeTicksPerSecond;
}

// Surely what a write cut short left: its writer ran on this system and has ended; or, where
// that cannot be told (another system's writer over the network, an earlier version's name),
// nobody has made or written it for a day. A copy keeps its source's write time, so its creation
// time counts too. Any other writer may still be about to rename its file into place.
bool IsDeadLeftover(const TemporaryWriter& writer, const FileStamp& stamp) {
  if (writer.named && writer.system == ThisSystemTag())
    return writer.process != ThisProcessId() && !ProcessIsRunning(writer.process);
  const uint64_t touched = stamp.creation > stamp.lastWrite ? stamp.creation : stamp.lastWrite, now = NowTicks();
  return touched < now && now - touched > kDeadAfterTicks;
}

}  // namespace

std::string FileNameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

std::string TemporaryNameBeside(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const std::string folder = FolderOf(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[40];
    std::snprintf(name, sizeof name, "%s%08x%08x%04x%s", kTemporaryPrefix, unsigned(ThisSystemTag()),
                  unsigned(ThisProcessId()), counter++ & 0xffffu, kTemporaryExtension);
    const std::string candidate = folder + name;
    if (candidate.size() >= kMaxPath) return std::string();
    if (!FileExists(candidate)) return candidate;
  }
  return std::string();
}

void RemoveTemporariesBeside(const std::string& path) {
  const std::string folder = FolderOf(path);
  std::vector<std::string> leftovers;
  ListFolder(folder.empty() ? std::string(".") : folder, [&](const FolderEntry& entry) {
    TemporaryWriter writer;
    if (!entry.stamp.directory && !entry.isLink && IsTemporaryName(entry.name, &writer) &&
        IsDeadLeftover(writer, entry.stamp))
      leftovers.push_back(folder + entry.name);
    return true;
  });
  for (const std::string& leftover : leftovers) RemoveFileUnlessInUse(leftover);
}

}  // namespace platform
