/*
 * Reads the checksum record from an installation folder and tests one setup file there against
 * that record and against the bytes being shipped.
 */
#include "shipped_setups.h"

#include <windows.h>

#include "setup_shell_win.h"

SetupChecksums ReadShippedSetups(const std::string& folder) {
  std::vector<uint8_t> text;
  if (!ReadWholeFile(JoinPath(folder, kShippedSetupsRecord), text)) return SetupChecksums();
  return ParseShippedSetups(std::string(text.begin(), text.end()));
}

bool HoldsUsersSetup(const std::string& folder, const std::string& name, const SetupChecksums& installed,
                     const std::vector<uint8_t>* shipped) {
  const std::string path = JoinPath(folder, name);
  if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  std::vector<uint8_t> found;
  // A file that cannot be read counts as the user's, so it is neither replaced nor removed.
  if (!ReadWholeFile(path, found)) return true;
  return !(shipped && found == *shipped) && IsUsersSetup(installed, name, found);
}
