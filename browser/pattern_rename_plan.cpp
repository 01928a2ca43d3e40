/*
 * Works out which files of a pattern rename take their new names by spreading kept names. A kept
 * name blocks every change that wants it, and each change turned back keeps its old name, which
 * blocks in turn. Names are compared upper-cased in ASCII.
 */
#include "pattern_rename_plan.h"

#include <unordered_map>

#include "ascii_text.h"

std::vector<bool> NewNamesToTake(const std::vector<NameChange>& changes, const std::vector<std::string>& keptNames) {
  std::unordered_multimap<std::string, size_t> byNewName;
  for (size_t at = 0; at < changes.size(); ++at) byNewName.emplace(platform::AsciiUpper(changes[at].newName), at);
  std::vector<bool> takesNew(changes.size(), true);
  std::vector<std::string> kept;
  for (const std::string& name : keptNames) kept.push_back(platform::AsciiUpper(name));
  while (!kept.empty()) {
    const auto wanting = byNewName.equal_range(kept.back());
    kept.pop_back();
    for (auto it = wanting.first; it != wanting.second; ++it) {
      // A change is turned back at most once, so the worklist ends. With C kept, the changes B to
      // C and A to B both go back: C blocks B, then B blocks A.
      if (!takesNew[it->second]) continue;
      takesNew[it->second] = false;
      kept.push_back(platform::AsciiUpper(changes[it->second].oldName));
    }
  }
  return takesNew;
}
