#pragma once
// The print setups the installer ships below "printsetups", which the user may save over from
// Batch Print. The installer records, in "printsetups.crc" of the installation, the checksum of
// each one it put in place; a setup whose bytes match neither that nor the ones shipped is the
// user's, and neither a new installation nor the uninstaller replaces or removes it.
// The record is text, a line a setup: its CRC-32 in eight hexadecimal digits, a blank and its
// payload name, then CR LF.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr char kShippedSetupsRecord[] = "printsetups.crc";

// Payload name (as "printsetups\2-5x7.psu") to the checksum of the bytes installed there.
using SetupChecksums = std::map<std::string, uint32_t>;

bool IsPrintSetupEntry(const std::string& name);

std::string ShippedSetupsText(const SetupChecksums& setups);
// Lines that are not as written are left out: a damaged record claims nothing.
SetupChecksums ParseShippedSetups(const std::string& text);

// Whether the bytes found at a shipped setup's place are the user's: the installer recorded other
// bytes for it, or none.
bool IsUsersSetup(const SetupChecksums& installed, const std::string& name, const std::vector<uint8_t>& found);

#ifdef _WIN32
// The record of the installation in folder; empty when there is none.
SetupChecksums ReadShippedSetups(const std::string& folder);

// Whether the file at the setup's place below folder is the user's (see IsUsersSetup): none there
// is not, one that cannot be read is. shipped, when given: the bytes being installed, which are
// never the user's.
bool HoldsUsersSetup(const std::string& folder, const std::string& name, const SetupChecksums& installed,
                     const std::vector<uint8_t>* shipped = nullptr);
#endif
