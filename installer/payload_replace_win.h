#pragma once
// The replace phase of an installation: the staged files take the places of the installed ones
// all together or not at all.
#include <string>
#include <vector>

// The name a file is written under, complete, before it replaces the file at path.
std::string StagedPath(const std::string& path);

// Puts the staged file of each path in its place. Each old file is first moved aside, not
// deleted; when one cannot be moved or placed, every file moved so far goes back, the new ones
// and the staged ones are removed, and the user is told which file it was, so the installation
// is either wholly new or wholly as before. False after telling.
bool ReplaceWithStaged(const std::vector<std::string>& paths);
