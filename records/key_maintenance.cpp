// Renaming and deleting a key everywhere below a folder.
#include <cstring>

#include "key_folder_walk.h"
#include "key_index.h"

namespace {

void SetKeyName(CKeyNode* node, const std::string& name) {
  // Copies at most kNameSize - 1 characters, so a longer name is cut; strncpy pads a shorter one
  // with zeros.
  std::strncpy(node->name, name.c_str(), CKeyNode::kNameSize - 1);
}

}  // namespace

void CKeyIndex::ChangeKeyInFolders(const std::string& folder, const std::string& path, KeyWalkObserver& observer,
                                   const std::function<bool(CKeyNode* key)>& change) {
  // Clearing the flag keeps an earlier cancel from stopping this walk at once.
  cancelled_ = false;
  KeyFolderWalk walk;
  walk.stopped = [&] { return Stopped(observer); };
  walk.enter = [&](const std::string& at) {
    // Folders are opened, changed and saved one by one. Only a change that reports true marks a
    // folder dirty, so untouched folders are not rewritten.
    OpenFolder(at, false);
    if (CKeyNode* key = FindByPath(current_.contents.tree, path))
      if (change(key)) current_.dirty = true;
    SaveFolder();
    return true;
  };
  walk.leave = [](const std::string&) {};
  WalkKeyFolders(folder, walk);
}

void CKeyIndex::RenameKeyInFolders(const std::string& folder, TreeItem item, const std::string& name,
                                   KeyWalkObserver& observer) {
  CKeyNode* master = MasterNodeOf(item);
  if (!master) return;
  ChangeKeyInFolders(folder, KeyPathOf(master), observer, [&](CKeyNode* key) {
    SetKeyName(key, name);
    return true;
  });
  RenameMasterKey(master, name);
}

void CKeyIndex::RenameMasterKey(CKeyNode* node, const std::string& name) {
  // A name equal to the current one within the stored length changes nothing and records nothing.
  if (name.compare(0, CKeyNode::kNameSize - 1, node->name) == 0) return;
  // The old path is forgotten and the new one noted as made. This way the startup file neither
  // brings back the old name nor drops the new one.
  ForgetKeyPath(node);
  SetKeyName(node, name);
  NoteKeyMade(node);
}

void CKeyIndex::DeleteKey(TreeItem item, const std::string& folder, KeyWalkObserver& observer) {
  SaveFolder();
  CKeyNode* master = MasterNodeOf(item);
  if (!master) return;
  ChangeKeyInFolders(folder, KeyPathOf(master), observer, [&](CKeyNode* key) {
    bool removed = false;
    // The call comes before the || so that every entry is cleared, even after one has already
    // reported a removal.
    for (CKeyFileEntry& entry : current_.contents.entries) removed = RemoveKeysUnder(entry, key) || removed;
    return removed;
  });
  ForgetKeyPath(master);
  DeleteKeyNode(master_, master);
}
