// The key list "startup.iif", which every copy of the program reads at start-up and writes at its
// exit. Several copies may run at once: the one that writes it takes in first what another copy
// wrote meanwhile, so that the copy ending last neither throws away the keys made in the others
// nor brings back those another deleted.
#include <vector>

#include "key_index.h"
#include "key_index_file.h"

namespace {

// The path or a key above it is in the set.
bool HoldsPathOrAbove(const std::set<std::string>& paths, const std::string& path) {
  for (std::string above = path;; above.erase(above.rfind(kKeyPathSeparator))) {
    if (paths.count(above)) return true;
    if (above.find(kKeyPathSeparator) == std::string::npos) return false;
  }
}

std::set<std::string> PathsOf(const KeyTree& tree) {
  std::set<std::string> paths;
  ForEachKey(tree.first, [&](CKeyNode* node) { paths.insert(KeyPathOf(node)); });
  return paths;
}

}  // namespace

bool CKeyIndex::SaveKeyTreeFile(const std::string& path) {
  KeyIndexContents onDisk;
  if (LoadKeyIndexFile(path, false, &onDisk) == KeyFileLoad::kRead) {
    DropKeysDeletedElsewhere(onDisk.tree);
    TakeInKeysOf(onDisk.tree);
  }
  KeyIndexContents contents;
  contents.tree = std::move(master_);
  const std::vector<uint8_t> bytes = KeyIndexBytes(contents, false);
  master_ = std::move(contents.tree);
  if (!ReplaceKeyIndexFile(path, bytes)) return false;
  // What the file holds now is this copy's own: from here on only another copy changes it.
  keyFileKeys_ = PathsOf(master_);
  madeKeys_.clear();
  return true;
}

void CKeyIndex::LoadKeyTreeFile(const std::string& path) {
  master_.Free();
  KeyIndexContents contents;
  if (LoadKeyIndexFile(path, false, &contents) == KeyFileLoad::kRead) master_ = std::move(contents.tree);
  keyFileKeys_ = PathsOf(master_);
  madeKeys_.clear();
}

void CKeyIndex::DropKeysDeletedElsewhere(const KeyTree& onDisk) {
  std::vector<CKeyNode*> nodes;
  ForEachKey(master_.first, [&](CKeyNode* node) { nodes.push_back(node); });
  // Backwards, every key comes after those below it: a key goes only once nothing below it stays.
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    const std::string key = KeyPathOf(*node);
    if (!(*node)->child && keyFileKeys_.count(key) && !FindByPath(onDisk, key) && !HoldsPathOrAbove(madeKeys_, key))
      DeleteKeyNode(master_, *node);
  }
}

void CKeyIndex::TakeInKeysOf(const KeyTree& onDisk) {
  ForEachKey(onDisk.first, [&](CKeyNode* node) {
    const std::string key = KeyPathOf(node);
    if (!HoldsPathOrAbove(forgottenKeys_, key)) FindOrInsertPath(master_, key);
  });
}

void CKeyIndex::ForgetKeyPath(const CKeyNode* key) { forgottenKeys_.insert(KeyPathOf(key)); }

void CKeyIndex::NoteKeyMade(const CKeyNode* key) { madeKeys_.insert(KeyPathOf(key)); }
