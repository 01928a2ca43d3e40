#include "payload_extract_win.h"

#include <windows.h>
#include <zlib.h>

#include "payload_replace_win.h"
#include "setup_dialogs_win.h"
#include "setup_shell_win.h"
#include "shipped_setups.h"

namespace {

// The checked name cannot leave the folder; this states it for the path Windows will use.
bool LiesBelow(const std::string& path, const std::string& folder) {
  const std::string full = NormalisedPath(path), base = NormalisedPath(folder) + "\\";
  return full.size() > base.size() && ::CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, full.c_str(),
                                                       int(base.size()), base.c_str(), int(base.size())) == CSTR_EQUAL;
}

enum class WriteResult { kWritten, kNotCreated, kIncomplete };

WriteResult WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return WriteResult::kNotCreated;
  DWORD written = 0;
  // On the disk before it replaces anything: otherwise a crash could leave the new name with
  // none of the new bytes.
  const bool complete = ::WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                        written == bytes.size() && ::FlushFileBuffers(file);
  return ::CloseHandle(file) && complete ? WriteResult::kWritten : WriteResult::kIncomplete;
}

// Inflates the entry after making its sub-folder; false after telling why.
bool Inflate(const std::vector<uint8_t>& installer, const std::string& target, const PayloadEntry& entry,
             std::vector<uint8_t>& bytes) {
  const std::string path = JoinPath(target, entry.name);
  if (!LiesBelow(path, target)) {
    ShowInstallError("Refused to write " + path + "\nIt lies outside the installation folder.");
    return false;
  }
  const size_t slash = entry.name.find('\\');
  if (slash != std::string::npos) {
    const std::string folder = JoinPath(target, entry.name.substr(0, slash));
    if (::GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES) ::CreateDirectoryA(folder.c_str(), nullptr);
  }
  bytes.assign(entry.size, 0);
  uLongf length = entry.size;
  if (uncompress(bytes.data(), &length, installer.data() + entry.dataOffset, entry.packedSize) == Z_OK &&
      length == entry.size)
    return true;
  ShowInstallError("ERROR decompressing " + path);
  return false;
}

// Writes the bytes whole beside path; false after telling why, with nothing left behind.
bool Stage(const std::string& path, const std::vector<uint8_t>& bytes) {
  const WriteResult written = WriteWhole(StagedPath(path), bytes);
  if (written == WriteResult::kWritten) return true;
  ::DeleteFileA(StagedPath(path).c_str());
  ShowInstallError((written == WriteResult::kIncomplete ? "ERROR decompressing " : "Error creating  ") + path);
  return false;
}

void DiscardStaged(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) ::DeleteFileA(StagedPath(path).c_str());
}

}  // namespace

bool ExtractPayload(const std::vector<uint8_t>& installer, const std::string& target,
                    const std::vector<PayloadEntry>& entries) {
  const SetupChecksums installed = ReadShippedSetups(target);
  SetupChecksums placed;
  std::vector<std::string> paths;
  for (const PayloadEntry& entry : entries) {
    std::vector<uint8_t> bytes;
    if (!Inflate(installer, target, entry, bytes)) {
      DiscardStaged(paths);
      return false;
    }
    const bool setup = IsPrintSetupEntry(entry.name);
    // A setup the user saved over stays as the user left it.
    if (setup && HoldsUsersSetup(target, entry.name, installed, &bytes)) continue;
    const std::string path = JoinPath(target, entry.name);
    if (!Stage(path, bytes)) {
      DiscardStaged(paths);
      return false;
    }
    paths.push_back(path);
    if (setup) placed[entry.name] = BytesChecksum(bytes.data(), bytes.size());
  }
  // Placed with the files, so that it never tells of bytes that are not there.
  const std::string record = JoinPath(target, kShippedSetupsRecord), text = ShippedSetupsText(placed);
  if (!Stage(record, std::vector<uint8_t>(text.begin(), text.end()))) {
    DiscardStaged(paths);
    return false;
  }
  paths.push_back(record);
  return ReplaceWithStaged(paths);
}
