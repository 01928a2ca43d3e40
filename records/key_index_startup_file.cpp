// The key list "startup.iif", which every copy of the program reads at start-up and writes at its
// exit: a copy that writes it takes in first what another copy wrote meanwhile, so that the copy
// ending last does not throw away the keys made in the others.
#include "key_index.h"
#include "key_index_file.h"

bool CKeyIndex::SaveKeyTreeFile(const std::string& path) {
  TakeInKeysOf(path);
  KeyIndexContents contents;
  contents.tree = std::move(master_);
  const std::vector<uint8_t> bytes = KeyIndexBytes(contents, false);
  master_ = std::move(contents.tree);
  return ReplaceKeyIndexFile(path, bytes);
}

void CKeyIndex::LoadKeyTreeFile(const std::string& path) {
  master_.Free();
  KeyIndexContents contents;
  if (LoadKeyIndexFile(path, false, &contents) == KeyFileLoad::kRead) master_ = std::move(contents.tree);
}

void CKeyIndex::TakeInKeysOf(const std::string& path) {
  KeyIndexContents onDisk;
  if (LoadKeyIndexFile(path, false, &onDisk) != KeyFileLoad::kRead) return;
  ForEachKey(onDisk.tree.first, [&](CKeyNode* node) {
    const std::string key = KeyPathOf(node);
    if (!ForgottenHere(key)) FindOrInsertPath(master_, key);
  });
}

void CKeyIndex::ForgetKeyPath(const CKeyNode* key) { forgottenKeys_.insert(KeyPathOf(key)); }

bool CKeyIndex::ForgottenHere(const std::string& path) const {
  for (std::string above = path;; above.erase(above.rfind(kKeyPathSeparator))) {
    if (forgottenKeys_.count(above)) return true;
    if (above.find(kKeyPathSeparator) == std::string::npos) return false;
  }
}
