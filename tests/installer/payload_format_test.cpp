// The installer file's layout: what the host tool writes, byte for byte, and what the installer
// accepts from a file it cannot trust.
#include <gtest/gtest.h>

#include <cstring>

#include "payload_builder.h"
#include "payload_format.h"
#include "shipped_setups.h"

namespace {

// Five bytes standing in for the program: they fill offsets 0 to 4, so the first stream starts at
// offset 5 and the program record holds 5 as both its sizes.
const std::vector<uint8_t> kProgram = {'M', 'Z', 1, 2, 3};

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// EXPECT_TRUE rather than ASSERT: if the build fails, the failure is recorded and the caller goes
// on with whatever `installer` holds.
std::vector<uint8_t> Installer(const std::vector<PayloadFile>& files) {
  std::vector<uint8_t> installer;
  EXPECT_TRUE(BuildInstallerFile(kProgram, files, installer));
  return installer;
}

// Copies four bytes in host order, which avoids an unaligned read. The values compared assume a
// little-endian host, the same byte order the bounds test uses when it patches fields.
uint32_t U32At(const std::vector<uint8_t>& file, size_t at) {
  uint32_t value;
  std::memcpy(&value, &file[at], 4);
  return value;
}

// Returns "" when the directory is accepted. A caller that searches the result for a phrase
// therefore fails whenever a damaged file is accepted.
std::string DirectoryProblem(const std::vector<uint8_t>& file) {
  PayloadDirectory directory;
  std::string problem;
  return ReadPayloadDirectory(file, directory, problem) ? "" : problem;
}

TEST(PayloadLayout, DirectoryRecordsFollowTheStreamsAndEndWithReservedWordAndChecksum) {
  // The program is 5 bytes, "readme.txt" packs "hello" and "Vireldan.exe" packs "MZ!". Each record
  // is 48 bytes: offset, packed size, size, a fourth word, then a 32-byte name starting at +16.
  const std::vector<uint8_t> file = Installer({{"readme.txt", Bytes("hello")}, {"Vireldan.exe", Bytes("MZ!")}});
  // program, two streams, the records in storage order (program, last extracted, first extracted)
  const size_t records = file.size() - 8 - 3 * 48;
  EXPECT_EQ(U32At(file, records), 0u);
  EXPECT_EQ(U32At(file, records + 4), 5u);
  EXPECT_EQ(U32At(file, records + 8), 5u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[records + 16])), "Setup.exe");
  EXPECT_EQ(U32At(file, records + 48), 5u);  // Vireldan.exe's stream starts right after the program
  EXPECT_EQ(file[5], 0x78);                  // a zlib header
  EXPECT_EQ(U32At(file, records + 48 + 8), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[records + 48 + 16])), "Vireldan.exe");
  // "Vireldan.exe" takes 12 of the 32 name bytes, so bytes +28 to +47 of its record must be zero.
  for (size_t pad = records + 48 + 16 + 12; pad < records + 96; ++pad) EXPECT_EQ(file[pad], 0) << pad;
  // The first-extracted stream follows the other one: 5 plus the packed size of Vireldan.exe's
  // stream.
  EXPECT_EQ(U32At(file, records + 96), 5u + U32At(file, records + 48 + 4));
  EXPECT_EQ(U32At(file, file.size() - 8), 0u);
  EXPECT_TRUE(PayloadChecksumMatches(file));

  PayloadDirectory directory;
  std::string problem;
  ASSERT_TRUE(ReadPayloadDirectory(file, directory, problem)) << problem;
  EXPECT_EQ(directory.programSize, 5u);
  ASSERT_EQ(directory.entries.size(), 2u);
  EXPECT_EQ(directory.entries[0].name, "readme.txt");
  EXPECT_EQ(directory.entries[1].name, "Vireldan.exe");
}

TEST(PayloadLayout, EveryChangedByteFailsTheChecksum) {
  const std::vector<uint8_t> file = Installer({{"readme.txt", Bytes("hello")}});
  // Flips the low bit of every byte in turn, the program, streams, records, reserved word and
  // checksum alike.
  for (size_t at = 0; at < file.size(); ++at) {
    std::vector<uint8_t> changed = file;
    changed[at] ^= 0x01;
    EXPECT_FALSE(PayloadChecksumMatches(changed)) << "byte " << at;
  }
}

// Its first stream would start at offset 0, which the reader takes for the program's own record:
// the file would install without that stream's file.
TEST(PayloadLayout, NoInstallerIsBuiltWithoutAProgram) {
  std::vector<uint8_t> installer;
  EXPECT_FALSE(BuildInstallerFile({}, {{"readme.txt", Bytes("hello")}}, installer));
}

TEST(PayloadNames, TrailingBlanksAreNotPartOfTheName) {
  PayloadDirectory directory;
  std::string problem;
  ASSERT_TRUE(ReadPayloadDirectory(Installer({{"readme.txt  ", Bytes("x")}, {"printsetups\\2-5x7.psu ", Bytes("y")}}),
                                   directory, problem))
      << problem;
  EXPECT_EQ(directory.entries[0].name, "readme.txt");
  EXPECT_EQ(directory.entries[1].name, "printsetups\\2-5x7.psu");
}

TEST(PayloadNames, NamesThatCouldLeaveTheTargetAreRefused) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"Vireldan.exe", true},         {"printsetups\\1-8x10.psu", true}, {"..\\evil.txt", false},
      {"..", false},                  {"printsetups\\..\\..\\x", false}, {"printsetups\\..", false},
      {"\\Windows\\evil.dll", false}, {"\\\\server\\share\\x", false},   {"C:\\evil.txt", false},
      {"C:evil.txt", false},          {"readme.txt:stream", false},      {"a/../../evil.txt", false},
      {"a\\b\\c.txt", false},         {"CON", false},                    {"nul.txt", false},
      {"lpt1", false},                {"...", false},                    {"a.\\b", false},
      {"", false},                    {"tab\there", false},              {"wild*.txt", false},
      {"CON .txt", false},            {"printsetups\\aux  .psu", false}, {"conin$", false},
      {"CONOUT$.log", false},         {"console.txt", true},             {"com10.txt", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PayloadNameProblem(c.name).empty(), c.safe) << c.name;
    // The builder writes refused names, so the directory reader alone must reject them. The empty
    // name is only checked by PayloadNameProblem.
    if (c.safe || !*c.name) continue;
    const std::string problem = DirectoryProblem(Installer({{"readme.txt", Bytes("x")}, {c.name, Bytes("evil")}}));
    EXPECT_NE(problem.find("has "), std::string::npos) << c.name << ": " << problem;
  }
}

TEST(PayloadDirectoryBounds, DamagedDirectoriesAreRefusedWithoutReadingOutsideTheFile) {
  const std::vector<uint8_t> good = Installer({{"readme.txt", Bytes("hello")}, {"Vireldan.exe", Bytes("MZ!")}});
  // Records are read from the end, so `last` is the first-extracted entry and `last - 96` is the
  // program's record.
  const size_t last = good.size() - 8 - 48;  // the record read first
  const struct {
    const char* what;
    size_t at;
    uint32_t value;
    const char* problem;
  } cases[] = {
      {"stream past the directory", last, uint32_t(last - 2), "outside the payload"},
      {"stream inside the program", last, 2, "outside the payload"},
      {"stream far past the end", last, 0xFFFFFFF0u, "outside the payload"},
      {"packed size past the directory", last + 4, 0xFFFFFFFFu, "outside the payload"},
      {"program longer than the file", last - 96 + 8, 0x7FFFFFFFu, "program is longer"},
      {"size no product file has", last + 8, 0x40000000u, "larger than any file"},
      {"no installer entry", last - 96, 7, "no entry for the installer"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> file = good;
    // Writes the value little-endian. The checksum is left stale, so each case passes only if the
    // reader reports the expected structural fault rather than a checksum mismatch.
    for (int i = 0; i < 4; ++i) file[c.at + i] = uint8_t(c.value >> (8 * i));
    EXPECT_NE(DirectoryProblem(file).find(c.problem), std::string::npos) << c.what << ": " << DirectoryProblem(file);
  }
  std::vector<uint8_t> unterminated = good;
  // Fills the whole 32-byte name field of the record read first, leaving no terminating zero.
  std::memset(&unterminated[last + 16], 'a', 32);
  EXPECT_NE(DirectoryProblem(unterminated).find("not terminated"), std::string::npos);
  // Cut anywhere, the file never leads the walk outside itself.
  for (size_t length = 0; length < good.size(); ++length)
    DirectoryProblem(std::vector<uint8_t>(good.begin(), good.begin() + length));
}

// The record of the shipped setups an installation placed reads back as written; a damaged or cut
// line claims nothing, so the setup it named counts as the user's.
TEST(ShippedSetups, TheRecordReadsBackAndADamagedLineClaimsNothing) {
  // 0xFFFFFFFF checks that the largest checksum value round-trips.
  const SetupChecksums placed = {{"printsetups\\1-8x10.psu", 0x0000ABCDu}, {"printsetups\\2-5x7.psu", 0xFFFFFFFFu}};
  const std::string text = ShippedSetupsText(placed);
  // Each line is eight uppercase hex digits, a blank, the name and CRLF.
  EXPECT_EQ(text, "0000ABCD printsetups\\1-8x10.psu\r\nFFFFFFFF printsetups\\2-5x7.psu\r\n");
  EXPECT_EQ(ParseShippedSetups(text), placed);
  // Lowercase hex and a bare LF are accepted. A non-hex digit, seven digits, a missing blank and a
  // cut line each drop their line, so only a.psu remains.
  EXPECT_EQ(ParseShippedSetups("0000abcd a.psu\n0000ABCG b.psu\r\n000ABCD c.psu\r\n0000ABCDd.psu\r\n0000AB"),
            (SetupChecksums{{"a.psu", 0xABCDu}}));
}

}  // namespace
