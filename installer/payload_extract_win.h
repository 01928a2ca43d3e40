#pragma once
// Writes one payload file below the target folder.
#include <cstdint>
#include <string>
#include <vector>

#include "payload_format.h"

// Inflates every entry from the installer's bytes into target\name (sub-folders made when
// missing). Each is first written whole beside its place and flushed, and only when all of them
// are written do they replace the old files, all or none, so a file that cannot be written or
// replaced leaves the old installation as it was. A print setup the user saved over is kept
// (shipped_setups.h); the record of the setups placed goes in with the files. False after telling
// the user why.
bool ExtractPayload(const std::vector<uint8_t>& installer, const std::string& target,
                    const std::vector<PayloadEntry>& entries);
