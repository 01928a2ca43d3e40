#include "payload_replace_win.h"

#include <windows.h>

#include "setup_dialogs_win.h"

namespace {

// Where an old file waits while the new ones are put in place.
std::string AsidePath(const std::string& path) { return path + ".replaced"; }

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Each move reaches the disk before the call returns: a crash right after it cannot undo it while
// the next one is already on the disk.
bool Move(const std::string& from, const std::string& to, DWORD flags = 0) {
  return ::MoveFileExA(from.c_str(), to.c_str(), flags | MOVEFILE_WRITE_THROUGH) != FALSE;
}

struct Placement {
  std::string path;
  bool movedAside = false;  // the old file lies at AsidePath(path)
  bool placed = false;      // the new file lies at path
};

// Undoes the placements, the last first; the text names every old file that could not go back.
std::string PutBack(const std::vector<Placement>& done) {
  std::string lost;
  for (auto placement = done.rbegin(); placement != done.rend(); ++placement) {
    if (placement->placed) ::DeleteFileA(placement->path.c_str());
    if (placement->movedAside && !Move(AsidePath(placement->path), placement->path))
      lost += "\n" + placement->path + " (the old file is kept as " + AsidePath(placement->path) + ")";
  }
  return lost;
}

void Refuse(const std::string& path, const std::string& lost) {
  if (lost.empty())
    ShowInstallError("Cannot replace " + path +
                     "\nIt is busy: another program (Vireldan, Thumbwell or the screen saver) may be using it.\n\n"
                     "Nothing was changed: every installed file is as it was. Close that program and run the "
                     "installation again");
  else
    ShowInstallError("Cannot replace " + path + "\nThe installation was stopped, but these old files could not be "
                     "put back:" + lost + "\n\nRun the installation again");
}

}  // namespace

std::string StagedPath(const std::string& path) { return path + ".partial"; }

bool ReplaceWithStaged(const std::vector<std::string>& paths) {
  std::vector<Placement> done;
  for (const std::string& path : paths) {
    done.push_back({path});
    Placement& placement = done.back();
    // A file left aside by an installation that was cut short is replaced.
    placement.movedAside = Exists(path) && Move(path, AsidePath(path), MOVEFILE_REPLACE_EXISTING);
    const bool free = placement.movedAside || !Exists(path);
    placement.placed = free && Move(StagedPath(path), path);
    if (!placement.placed) {
      Refuse(path, PutBack(done));
      for (const std::string& staged : paths) ::DeleteFileA(StagedPath(staged).c_str());
      return false;
    }
  }
  // A running program's file may be renamed but not deleted; it goes at the next restart.
  for (const Placement& placement : done)
    if (placement.movedAside && !::DeleteFileA(AsidePath(placement.path).c_str()))
      ::MoveFileExA(AsidePath(placement.path).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  return true;
}
