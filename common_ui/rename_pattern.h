#pragma once
// The names that renaming gives: a sequence of names from a pattern, and the rule that a renamed
// file keeps its kind (the old extension, in lower case, whatever picture extension was typed).
#include <string>

// "#" in the pattern stands for the number, "*" for the old name without its extension (each
// once; a second one stays as typed). With neither, the number follows the pattern. The number
// has at least two digits when fewer than 100 files are renamed, else at least three.
std::string PatternName(const std::string& pattern, const std::string& oldName, int number, int fileCount);

// The typed name, then the old name's extension in lower case (nothing when the old name has
// none). A typed extension goes first when it is a picture type's or the old name's own: what
// follows any other dot is part of the name ("Mr.Smith", "2003.06.01 beach").
std::string WithOldExtension(const std::string& typedName, const std::string& oldName);

// The name a pattern rename gives: the pattern's name with the old extension, as above, where only
// an extension typed in the pattern gives way; "*" brings in the old name whole ("#_*" makes
// "holiday.jpg.png" "01_holiday.jpg.png").
std::string PatternFileName(const std::string& pattern, const std::string& oldName, int number, int fileCount);

// True when nothing but blanks stands before the typed name's (or pattern's) last dot: the file
// would be left with no name but an extension.
bool NamesNothing(const std::string& typedName);

// True when the pattern has a dot with nothing but blanks before its last one: every name it
// gives would be an extension alone (".#"). A pattern without a dot gives a number at least.
bool PatternNamesOnlyAnExtension(const std::string& pattern);
