// Renaming the chosen files by a pattern. The new names may be names the selection holds now
// (pic08...pic27 renamed to pic# from 10), so every file is first moved to a free temporary name
// and only then given its new one: no file is ever overwritten. A file that cannot be moved keeps
// its name, which no other file then takes; every file ends with its old name or its new one,
// and where even that fails the user is told which file is left under which name.
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app.h"
#include "auto_rename_dlg.h"
#include "pattern_rename_plan.h"
#include "progress_window.h"
#include "rename_failure_box.h"
#include "rename_in_folder.h"
#include "rename_pattern.h"
#include "vireldan_view.h"

namespace {

struct PatternMove {
  CThumbItem* item;
  std::string newName;
  std::string temporary;  // empty while the file still has its old name
};

bool SameName(const std::string& a, const std::string& b) { return ::lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// A free name with the file's own extension, so that a file left under it is still listed.
std::string FreeTemporaryName(const std::string& folder, const std::string& oldName) {
  const size_t dot = oldName.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : oldName.substr(dot);
  for (unsigned number = ::GetTickCount();; ++number) {
    const std::string name = "~rename" + std::to_string(number) + extension;
    if (::GetFileAttributesA((folder + name).c_str()) == INVALID_FILE_ATTRIBUTES) return name;
  }
}

// The keys move aside too, or a file's keys would pass on to the file given its name next.
bool MoveAside(PatternMove& move) {
  const std::string temporary = FreeTemporaryName(move.item->folder, move.item->name);
  if (!RenameInFolder(move.item->folder, move.item->name, temporary)) return false;
  g_keyIndex.RenameFile(move.item->folder, move.item->name, temporary);
  move.temporary = temporary;
  return true;
}

// The file moved aside takes the name, and its keys with it.
bool TakeName(const PatternMove& move, const std::string& name) {
  if (!RenameInFolder(move.item->folder, move.temporary, name)) return false;
  g_keyIndex.RenameFile(move.item->folder, move.temporary, name);
  return true;
}

// The file stays under its temporary name: the user is told which, and the view shows it so.
void TellLeftAside(HWND owner, CProgressWnd* progress, PatternMove& move, const std::string& reason) {
  TellRenameFailure(owner, progress, move.item->name, reason + "\nThe file is left as " + move.temporary + ".");
  move.item->name = move.temporary;
}

// False when the file could not take its old name back (the user has been told).
bool GiveOldNameBack(HWND owner, CProgressWnd* progress, PatternMove& move) {
  if (TakeName(move, move.item->name)) return true;
  TellLeftAside(owner, progress, move, SystemReason(::GetLastError()));
  return false;
}

// The names that stay where they are: those of the chosen files that were not moved aside.
std::vector<std::string> KeptNames(const std::vector<CThumbItem*>& chosen, const std::vector<PatternMove>& moves) {
  std::set<const CThumbItem*> aside;
  for (const PatternMove& move : moves)
    if (!move.temporary.empty()) aside.insert(move.item);
  std::vector<std::string> kept;
  for (const CThumbItem* item : chosen)
    if (!aside.count(item)) kept.push_back(item->name);
  return kept;
}

std::vector<NameChange> NameChanges(const std::vector<PatternMove>& moves) {
  std::vector<NameChange> changes;
  for (const PatternMove& move : moves) changes.push_back({move.item->name, move.newName});
  return changes;
}

// The moves the pattern asks for; a new name held by a file outside the selection, or given
// twice, is told before anything is renamed. Empty after No.
bool PlanMoves(HWND owner, const std::vector<CThumbItem*>& selected, const CAutoRenameDlg& pattern,
               std::vector<PatternMove>& moves) {
  const int count = int(selected.size());
  for (int index = 0; index < count; ++index) {
    CThumbItem* item = selected[size_t(index)];
    const std::string newName = PatternFileName(pattern.format, item->name, pattern.firstNumber + index, count);
    if (newName == item->name) continue;
    const auto named = [&](const CThumbItem* other) { return SameName(other->name, newName); };
    const auto given = [&](const PatternMove& move) { return SameName(move.newName, newName); };
    const bool heldBySelection = std::any_of(selected.begin(), selected.end(), named);
    const bool taken =
        !heldBySelection && ::GetFileAttributesA((item->folder + newName).c_str()) != INVALID_FILE_ATTRIBUTES;
    if (taken || std::any_of(moves.begin(), moves.end(), given)) {
      if (!AskToGoOnRenaming(owner, nullptr, item->name, RenameFailureReason(newName, ERROR_ALREADY_EXISTS))) {
        moves.clear();
        return false;
      }
      continue;
    }
    moves.push_back({item, newName, std::string()});
  }
  return true;
}

}  // namespace

int CVireldanView::RenameByPattern(HWND mainWindow, const std::vector<CThumbItem*>& chosen,
                                   const CAutoRenameDlg& pattern, CProgressWnd* progress) {
  std::vector<PatternMove> moves;
  if (!PlanMoves(mainWindow, chosen, pattern, moves)) return 0;
  for (PatternMove& move : moves) {
    if (MoveAside(move)) continue;
    if (AskToGoOnRenaming(mainWindow, progress, move.item->name, SystemReason(::GetLastError()))) continue;
    // Stopped before any file has its new name: all take their old ones back.
    for (PatternMove& back : moves)
      if (!back.temporary.empty()) GiveOldNameBack(mainWindow, nullptr, back);
    return 0;
  }
  const std::vector<bool> takesNew = NewNamesToTake(NameChanges(moves), KeptNames(chosen, moves));
  int renamed = 0;
  std::vector<std::string> keptTheirNames;
  for (size_t index = 0; index < moves.size(); ++index) {
    PatternMove& move = moves[index];
    if (move.temporary.empty()) continue;
    if (progress) progress->SetPos(int(index), int(chosen.size()));
    if (!takesNew[index]) {
      if (GiveOldNameBack(mainWindow, progress, move)) keptTheirNames.push_back(move.item->name);
      continue;
    }
    if (TakeName(move, move.newName)) {
      move.item->name = move.newName;
      ++renamed;
      continue;
    }
    // Taken meanwhile by another program, say: the file goes back to its old name.
    const std::string reason = RenameFailureReason(move.newName, ::GetLastError());
    if (TakeName(move, move.item->name))
      TellRenameFailure(mainWindow, progress, move.item->name, reason);
    else
      TellLeftAside(mainWindow, progress, move, reason);
  }
  TellNamesKept(mainWindow, progress, keptTheirNames);
  return renamed;
}
