/*
 * Manages the open and closing of the keyword index's two folder slots and its teardown. Loading a
 * slot reads the folder's index file and merges its keys into the master tree. Writing a slot
 * first prunes keys that no entry uses, then deletes the file when nothing is left or replaces it
 * otherwise, and invalidates the summaries above. Each open saves any slot on the same folder
 * first, so that a file is never read while the other slot still holds changes to it.
 */
#include "key_index.h"

#include "file_system.h"
#include "key_index_file.h"
#include "name_node.h"

namespace {

std::string IndexPathOf(const std::string& folder) { return folder + platform::kPathSeparator + kKeyIndexFileName; }

}  // namespace

CKeyIndex::~CKeyIndex() { Clear(); }

void CKeyIndex::Load(Slot& slot, const std::string& folder, bool withSummary) {
  slot.open = true;
  slot.dirty = false;
  slot.folder = folder;
  // Contents are reset before loading, so a missing or unreadable file leaves an empty slot. Only
  // a kForeign result marks the slot foreign.
  slot.contents = KeyIndexContents();
  slot.foreign = LoadKeyIndexFile(IndexPathOf(folder), withSummary, &slot.contents) == KeyFileLoad::kForeign;
  MergeInto(slot.contents.tree, master_);
}

void CKeyIndex::OpenFolder(const std::string& folder, bool withSummary) {
  // The slot is kept when the same folder is open already, unless a summary is wanted and none is
  // held; in that case it is reloaded with its summary.
  if (current_.open && current_.folder == folder && (!withSummary || !current_.contents.summary.empty())) return;
  // The second slot's changes to this folder must reach the file before it is read again.
  if (second_.open && second_.folder == folder) SaveSecondFolder();
  SaveFolder();
  Load(current_, folder, withSummary);
}

void CKeyIndex::OpenSecondFolder(const std::string& folder) {
  if (second_.open && second_.folder == folder) return;
  if (current_.open && current_.folder == folder) SaveFolder();
  SaveSecondFolder();
  Load(second_, folder, false);
}

bool CKeyIndex::Write(Slot& slot, bool dropBareEntries, bool withSummary) {
  KeyIndexContents& contents = slot.contents;
  if (dropBareEntries) {
    DropBareEntries(contents.entries);
    DropBareEntries(contents.summary);
  }
  // This is a mark-and-sweep pass: every key that an entry or summary refers to is marked with its
  // ancestors, and all other keys are pruned.
  ForEachKey(contents.tree.first, [](CKeyNode* node) { node->marked = 0; });
  for (const CKeyChain* chain : {&contents.entries, &contents.summary})
    for (const CKeyFileEntry& entry : *chain)
      for (const CKeyRef& ref : entry.refs) MarkWithAncestors(ref.key);
  PruneUnmarked(contents.tree);

  const std::string path = IndexPathOf(slot.folder);
  // With no keys, no entries and no summary to write, the file is deleted instead of being written
  // empty.
  const bool empty = contents.tree.Empty() && contents.entries.empty() && (!withSummary || contents.summary.empty());
  const bool written =
      empty ? DeleteKeyIndexFile(path) : ReplaceKeyIndexFile(path, KeyIndexBytes(contents, withSummary));
  if (!written) {
    writeError_ = true;
    return false;
  }
  InvalidateSummaries(slot.folder);
  return true;
}

bool CKeyIndex::SaveFolder() {
  if (!current_.open) return true;
  // An unchanged slot is closed without a write. After a cancelled walk the summary is left out of
  // the file.
  if (current_.dirty && !Write(current_, true, !cancelled_)) return false;
  current_ = Slot();
  return true;
}

bool CKeyIndex::SaveSecondFolder() {
  if (!second_.open) return true;
  // The second slot is written whenever it is open and not foreign, whether or not it changed.
  // Entries without keys are kept.
  if (!second_.foreign && !Write(second_, false, false)) return false;
  second_ = Slot();
  return true;
}

CKeyNode* CKeyIndex::MasterNodeOf(TreeItem item) const {
  CKeyNode* found = nullptr;
  // This is a linear walk over the whole master tree, and the first node bound to the item wins. A
  // null item finds nothing.
  if (item) ForEachKey(master_.first, [&](CKeyNode* node) {
      if (!found && node->treeItem == item) found = node;
    });
  return found;
}

void CKeyIndex::FreeResults() {
  CNameNode::FreeList(results_);
  delete results_;
  results_ = nullptr;
}

void CKeyIndex::Clear() {
  SaveFolder();
  SaveSecondFolder();
  current_ = Slot();
  second_ = Slot();
  master_.Free();
  FreeResults();
}
