/*
 * Maps a shell type index to its extensions; type 0 gives five.
 */
#include "shell_types.h"

std::vector<std::string> ShellTypeExtensions(int type) {
  if (type == 0) return {".jpg", ".jpeg", ".jfif", ".jif", ".jpe"};
  return {kShellTypeNames[type]};
}
