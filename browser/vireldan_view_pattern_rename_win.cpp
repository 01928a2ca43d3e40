// Renaming the selection by a pattern. The new names may be names the selection holds now
// (pic08...pic27 renamed to pic# from 10), so every file is first moved to a free temporary name
// and only then given its new one: no file is ever overwritten, and whatever fails leaves each
// file with its old name or its new one, and the user is told why.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app.h"
#include "auto_rename_dlg.h"
#include "progress_window.h"
#include "rename_failure_box.h"
#include "rename_pattern.h"
#include "vireldan_view.h"

namespace {

struct PatternMove {
  CThumbItem* item;
  std::string newName;
  std::string temporary;  // empty while the file still has its old name
};

bool SameName(const std::string& a, const std::string& b) { return ::lstrcmpiA(a.c_str(), b.c_str()) == 0; }

std::string FreeTemporaryName(const std::string& folder) {
  for (unsigned number = ::GetTickCount();; ++number) {
    const std::string name = "~rename" + std::to_string(number) + ".tmp";
    if (::GetFileAttributesA((folder + name).c_str()) == INVALID_FILE_ATTRIBUTES) return name;
  }
}

bool MoveWithin(const std::string& folder, const std::string& from, const std::string& to) {
  return ::MoveFileA((folder + from).c_str(), (folder + to).c_str()) != FALSE;
}

// The file moved aside takes the name, and its keys with it.
bool TakeName(const PatternMove& move, const std::string& name) {
  if (!MoveWithin(move.item->folder, move.temporary, name)) return false;
  g_keyIndex.RenameFile(move.item->folder, move.temporary, name);
  return true;
}

// The moves the pattern asks for; a new name held by a file outside the selection, or given
// twice, is told before anything is renamed. Empty after No.
bool PlanMoves(HWND owner, const std::vector<CThumbItem*>& selected, const CAutoRenameDlg& pattern,
               std::vector<PatternMove>& moves) {
  const int count = int(selected.size());
  for (int index = 0; index < count; ++index) {
    CThumbItem* item = selected[size_t(index)];
    const std::string newName =
        WithOldExtension(PatternName(pattern.format, item->name, pattern.firstNumber + index, count), item->name);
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

int CVireldanView::RenameByPattern(HWND mainWindow, const std::vector<CThumbItem*>& selected,
                                   const CAutoRenameDlg& pattern, CProgressWnd* progress) {
  std::vector<PatternMove> moves;
  if (!PlanMoves(mainWindow, selected, pattern, moves)) return 0;
  for (PatternMove& move : moves) {
    const std::string temporary = FreeTemporaryName(move.item->folder);
    if (MoveWithin(move.item->folder, move.item->name, temporary)) {
      // The keys move aside too, or a file's keys would pass on to the file given its name next.
      g_keyIndex.RenameFile(move.item->folder, move.item->name, temporary);
      move.temporary = temporary;
      continue;
    }
    if (AskToGoOnRenaming(mainWindow, progress, move.item->name, SystemReason(::GetLastError()))) continue;
    // Stopped before any file has its new name: all keep their old ones.
    for (const PatternMove& back : moves)
      if (!back.temporary.empty()) TakeName(back, back.item->name);
    return 0;
  }
  // Every file that moved aside now takes its new name, or else its old one back.
  int renamed = 0;
  const int count = int(selected.size());
  for (size_t index = 0; index < moves.size(); ++index) {
    PatternMove& move = moves[index];
    if (move.temporary.empty()) continue;
    if (progress) progress->SetPos(int(index), count);
    if (TakeName(move, move.newName)) {
      move.item->name = move.newName;
      ++renamed;
      continue;
    }
    std::string reason = SystemReason(::GetLastError());
    if (!TakeName(move, move.item->name)) reason += "\nThe file is left as " + move.temporary + ".";
    TellRenameFailure(mainWindow, progress, move.item->name, reason);
  }
  return renamed;
}
