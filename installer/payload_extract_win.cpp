#include "payload_extract_win.h"

#include <windows.h>
#include <zlib.h>

#include "payload_replace_win.h"
#include "setup_dialogs_win.h"
#include "setup_shell_win.h"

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

// Writes the entry whole beside its place; false after telling why, with nothing left behind.
bool StageEntry(const std::vector<uint8_t>& installer, const std::string& target, const PayloadEntry& entry) {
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
  std::vector<uint8_t> bytes(entry.size);
  uLongf length = entry.size;
  const bool inflated = uncompress(bytes.data(), &length, installer.data() + entry.dataOffset, entry.packedSize) == Z_OK &&
                        length == entry.size;
  if (!inflated) {
    ShowInstallError("ERROR decompressing " + path);
    return false;
  }
  const WriteResult written = WriteWhole(StagedPath(path), bytes);
  if (written != WriteResult::kWritten) {
    ::DeleteFileA(StagedPath(path).c_str());
    ShowInstallError((written == WriteResult::kIncomplete ? "ERROR decompressing " : "Error creating  ") + path);
    return false;
  }
  return true;
}

void DiscardStaged(const std::string& target, const std::vector<PayloadEntry>& entries) {
  for (const PayloadEntry& entry : entries) ::DeleteFileA(StagedPath(JoinPath(target, entry.name)).c_str());
}

}  // namespace

bool ExtractPayload(const std::vector<uint8_t>& installer, const std::string& target,
                    const std::vector<PayloadEntry>& entries) {
  for (size_t staged = 0; staged < entries.size(); ++staged) {
    if (!StageEntry(installer, target, entries[staged])) {
      DiscardStaged(target, {entries.begin(), entries.begin() + staged});
      return false;
    }
  }
  std::vector<std::string> paths;
  for (const PayloadEntry& entry : entries) paths.push_back(JoinPath(target, entry.name));
  return ReplaceWithStaged(paths);
}
