#pragma once
// Pasting cut thumbnails within a folder shown in slide order moves them, not their files.
#include <string>
#include <vector>

#include "thumb_list.h"

// Whether there are paths and every one lies directly in folder (which ends in a backslash),
// in any case.
bool AllInFolder(const std::vector<std::string>& paths, const std::string& folder);

// Marks exactly the items whose folder and name make one of the paths, in any case.
void MarkHeld(CThumbList& items, const std::vector<std::string>& paths);

// Numbers the slide positions from 0: the unmarked items before target, then every marked item,
// then target (when unmarked) and the unmarked items after it, each group in list order. With no
// target the marked items go last. The list itself is not reordered.
void PlaceMarkedBefore(CThumbList& items, const CThumbItem* target);
