#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexmoor/common/utc_time.hpp"
#include "vexmoor/export/package_naming.hpp"

namespace vexmoor {
namespace {

TEST(SanitizeName, NameCases) {
  const std::pair<std::string, std::string> cases[] = {
      {"a:b?.T01", "a_b_.T01"},
      {"  .hidden ", "hidden"},
      {"__x__", "x"},
      {"-x-", "x"},
      {"a    b", "a b"},
      {"", "unnamed"},
      {"..", "unnamed"},
      {".", "unnamed"},
      {"a//\\b", "a_b"},
      {"a<>|*\"b", "a_b"},
      {"a\tb", "a_b"},        // tab is a control character before it is whitespace
      {"a\x01_\x1f" "b", "a_b"},
      {"_ - . x", "x"},
      {"SONG K01.mid", "SONG K01.mid"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(sanitizeName(input), expected) << input;
}

TEST(SanitizeName, JavaScriptWhitespaceAndCodePoints) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\u00a0\u00a0b", "a b"},         // no-break space
      {"\ufeffname\ufeff", "name"},       // byte order mark trimmed like a space
      {"a\u3000\u2003b", "a b"},          // ideographic and em space
      {"\u2028x\u2029", "x"},             // line and paragraph separators
      {"Мелодия 1.T01", "Мелодия 1.T01"},  // Cyrillic kept whole
      {"a\u200bb", "a\u200bb"},           // zero-width space is not \s
      {"é:é", "é_é"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(sanitizeName(input), expected) << input;
}

// Windows opens a device for these names in any folder, whatever follows
// the first dot: every system writes them with "_" after the device word.
TEST(SanitizeName, WindowsDeviceNamesBecomeFileNames) {
  const std::pair<std::string, std::string> cases[] = {
      {"CON", "CON_"},
      {"con", "con_"},
      {"Nul.txt", "Nul_.txt"},
      {"PRN.tar.gz", "PRN_.tar.gz"},  // the part before the first dot counts
      {"AUX .K01", "AUX_ .K01"},      // spaces before the dot do not hide it
      {"COM1", "COM1_"},
      {"lpt9.MID", "lpt9_.MID"},
      {"COM0", "COM0_"},
      {"LPT¹.syx", "LPT¹_.syx"},  // superscript digits are devices too
      {"  CON  ", "CON_"},                  // trimmed first
      {"CON.", "CON_"},
      {"C:ON", "C_ON"},
      {"CONSOLE", "CONSOLE"},  // only the whole word
      {"COM10", "COM10"},
      {"COM", "COM"},
      {"xCON", "xCON"},
      {"A.CON", "A.CON"},  // an extension is never a device
      {"CON_", "CON_"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(sanitizeName(input), expected) << input;
  // Made safe once, a name stays as it is.
  for (const auto& [input, expected] : cases) EXPECT_EQ(sanitizeName(expected), expected) << input;
}

// Every name made for a file under "midi/" or a path inside a package goes
// through the same rule.
TEST(SanitizeName, DeviceNamesInEveryMadeName) {
  EXPECT_EQ(midiOutputNameFor("CON.X01"), "CON_.mid");
  EXPECT_EQ(midiOutputNameFor("aux"), "aux_.mid");
  EXPECT_EQ(sanitizeRelativePath("NUL/com3.T01"), (std::vector<std::string>{"NUL_", "com3_.T01"}));
  EXPECT_EQ(packageFilePath("/out/P", "original_files/DISK/PRN.K01"), "/out/P/original_files/DISK/PRN_.K01");
}

// Package names are UTF-8: a byte that is not UTF-8 is written as "%XX",
// and "%" is escaped in such a name only, so distinct names stay distinct.
TEST(SanitizeName, BytesThatAreNotUtf8AreEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"\x80x/\xe2\x82", "%80x_%E2%82"},  // a lone continuation byte, a cut sequence
      {"\xed\xa0\x80", "%ED%A0%80"},      // an encoded surrogate is not a character
      {"S\x80.K01", "S%80.K01"},
      {"S\x81.K01", "S%81.K01"},
      {"S\xff.K01", "S%FF.K01"},
      {"50%\x80", "50%25%80"},
      {"a%80\xff", "a%2580%FF"},            // would meet the next one without "%25"
      {"a\x80\xff", "a%80%FF"},
      {"50%", "50%"},                        // all UTF-8: unchanged
      {"é\xe9", "é%E9"},
      {"\x80 ", "%80"},                     // still trimmed
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(sanitizeName(input), expected) << input;
  // Made safe once, a name stays as it is.
  for (const auto& [input, expected] : cases) EXPECT_EQ(sanitizeName(expected), expected) << input;
}

// A name longer than a file system takes is cut the same way every time,
// keeping its extension and any number suffix, never inside a character,
// and stays a safe name.
TEST(FitName, CutsLongNamesKeepingTheirEnd) {
  struct Case {
    const char* what;
    std::string name;
    std::string suffix;
    std::string expected;
  };
  std::string accents;
  for (int i = 0; i < 200; ++i) accents += "é";
  const Case cases[] = {
      {"fits", "SONG.mid", "", "SONG.mid"},
      {"fits with a number", "SONG.mid", "_12", "SONG_12.mid"},
      {"number after an underscore", "a_b_.T01", "_2", "a_b_2.T01"},
      {"too long", std::string(300, 'A') + ".K01", "", std::string(251, 'A') + ".K01"},
      {"too long with a number", std::string(300, 'A') + ".K01", "_2", std::string(249, 'A') + "_2.K01"},
      {"two-byte characters", accents + ".mid", "", accents.substr(0, 250) + ".mid"},
      {"no extension", std::string(300, 'B'), "", std::string(255, 'B')},
      {"cut at a space", std::string(250, 'A') + " " + std::string(10, 'B') + ".mid", "",
       std::string(250, 'A') + ".mid"},
      {"an extension too long to keep", "A." + std::string(300, 'B'), "", "A." + std::string(253, 'B')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string fitted = fitName(c.name, c.suffix, kMaxNameBytes);
    EXPECT_EQ(fitted, c.expected);
    EXPECT_LE(fitted.size(), kMaxNameBytes);
    EXPECT_EQ(sanitizeName(fitted), fitted);
  }
}

TEST(SanitizeRelativePath, SplitsAndNeverLeavesThePackage) {
  using Parts = std::vector<std::string>;
  EXPECT_EQ(sanitizeRelativePath("DISK//SUB DIR\\x|y.K01"), (Parts{"DISK", "SUB DIR", "x_y.K01"}));
  EXPECT_EQ(sanitizeRelativePath("/a"), (Parts{"unnamed", "a"}));
  EXPECT_EQ(sanitizeRelativePath("a/"), (Parts{"a", "unnamed"}));
  EXPECT_EQ(sanitizeRelativePath(""), (Parts{"unnamed"}));
  EXPECT_EQ(sanitizeRelativePath("../../etc/passwd"), (Parts{"unnamed", "unnamed", "etc", "passwd"}));
  EXPECT_EQ(sanitizeRelativePath("original_files/MOCK_DISK/SONG.K01"), (Parts{"original_files", "MOCK_DISK", "SONG.K01"}));
}

TEST(GeneratePackageName, PadsTheCounterAndFormatsUtcTime) {
  // 2026-05-17T00:30:05.123Z
  const UnixMillis time = 1778977805123;
  ASSERT_EQ(isoUtcText(time), "2026-05-17T00:30:05.123Z");
  EXPECT_EQ(generatePackageName(7, time), "Disk_007_2026-05-17_00-30-05");
  EXPECT_EQ(generatePackageName(1234, time), "Disk_1234_2026-05-17_00-30-05");
  EXPECT_EQ(generatePackageName(1, 0), "Disk_001_1970-01-01_00-00-00");
}

TEST(PackageFolderName, UtcSecondsThenNumberedCandidates) {
  EXPECT_EQ(packageFolderName(1778977805123), "Vexmoor_2026-05-17_00-30-05");
  for (const auto& [attempt, name] : std::vector<std::pair<int, std::string>>{
           {1, "Vexmoor_X"}, {2, "Vexmoor_X_2"}, {3, "Vexmoor_X_3"}, {12, "Vexmoor_X_12"}}) {
    EXPECT_EQ(packageFolderCandidate("Vexmoor_X", attempt), name) << attempt;
  }
}

TEST(UtcTime, CalendarEdges) {
  EXPECT_EQ(isoUtcText(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(isoUtcText(-1), "1969-12-31T23:59:59.999Z");
  EXPECT_EQ(isoUtcText(951782400000), "2000-02-29T00:00:00.000Z");
  EXPECT_EQ(isoUtcText(4107542399999), "2100-02-28T23:59:59.999Z");
}

TEST(MidiOutputNameFor, Cases) {
  const std::pair<std::string, std::string> cases[] = {
      {"PERFORM1.X01", "PERFORM1.mid"}, {"tune.MID", "tune.MID"}, {"song.midi", "song.midi"},
      {"noext", "noext.mid"},           {".mid", "mid.mid"},      {"a.b.K01", "a.b.mid"},
      {"x?.mId", "x_.mId"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(midiOutputNameFor(input), expected) << input;
}

TEST(KxxDebugNamesFor, StripsTheMidiExtension) {
  const auto names = kxxDebugNamesFor("SONG K01.mid");
  EXPECT_EQ(names.json, "SONG K01.decode.json");
  EXPECT_EQ(names.text, "SONG K01.decode.txt");
  EXPECT_EQ(kxxDebugNamesFor("A.MIDI").json, "A.decode.json");
  EXPECT_EQ(kxxDebugNamesFor("B.K01").text, "B.K01.decode.txt");
}

TEST(PackageFilePath, JoinsSafeComponents) {
  EXPECT_EQ(packageFilePath("C:/out/Vexmoor_Backups/Disk_001", "original_files/DISK/a:b.T01"),
            "C:/out/Vexmoor_Backups/Disk_001/original_files/DISK/a_b.T01");
  EXPECT_EQ(packageFilePath("/p", "midi\\..\\x.mid"), "/p/midi/unnamed/x.mid");
}

}  // namespace
}  // namespace vexmoor
