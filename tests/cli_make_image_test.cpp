/*
 * Runs make-image on a folder, on an image it made, and on a backup package. It checks the JSON
 * mapping it prints, the image size for each format, and that mtools reads each placed file back
 * byte for byte. The fixture writes four instrument files and one text file into DISK. Runs pass a
 * fixed time zone, so images made under different zones can be compared byte for byte. Refusals
 * must leave standard output empty and the file at --out unchanged or absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/cli_run.hpp"
#include "support/files.hpp"
#include "support/shell_command.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/disk_image/hfe_image.hpp"

// vexmoor-cli make-image: the instrument's files of a folder, an image or a
// backup package on a new floppy image that mtools reads back byte for
// byte; nothing written where it must not be.
namespace vexmoor {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::quoted;
using testing::runCli;

// Seeded random bytes give the same contents on every run, so images built twice from them can be
// compared.
Bytes pattern(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

struct SourceFile {
  std::string path;  // below the source folder
  Bytes content;
};

// The directory keeps UTC time, as the reader reads it: the zone of the
// machine changes nothing.
const std::string kZone = "TZ=Asia/Kolkata";

class CliMakeImage : public ::testing::Test {
 protected:
  // Every test starts from the same DISK folder: the four files_ plus notes.txt.
  void SetUp() override {
    for (const SourceFile& file : files_) testing::writeFile(work_ / "DISK" / file.path, file.content);
    // What an instrument cannot load stays off the image unless --all.
    testing::writeTextFile(work_ / "DISK" / "notes.txt", "bought 1992\n");
  }

  // Passes kZone so that directory times written to the image do not depend on the machine's own
  // zone.
  CliRun make(const std::string& source, const std::string& options) const {
    return runCli("make-image " + quoted(source) + " " + options, kZone);
  }

  // mtools copies the file out of the image, or "" when it cannot.
  Bytes copiedOut(const fs::path& image, const std::string& shortName) const {
    // Removed first so that a file left from an earlier copy cannot pass as this copy's result.
    const fs::path out = work_ / ("copied-" + shortName);
    fs::remove(out);
    const testing::ShellRun copy = testing::runShell("MTOOLS_SKIP_CHECK=1 mcopy -n -i " + quoted(image.string()) +
                                                     " ::" + shortName + " " + quoted(out.string()) + " 2>&1");
    // On failure the output holds mcopy's messages, because its standard error is folded into
    // standard output.
    EXPECT_EQ(copy.exitCode, 0) << copy.out;
    return fs::exists(out) ? testing::fileBytes(out) : Bytes{};
  }

  const testing::TempFolder work_{"vexmoor-cli-make-image"};
  const std::vector<SourceFile> files_ = {
      {"SONG.T01", pattern(30000, 1)},
      {"SEQ/My long song.K01", pattern(4000, 2)},
      {"SEQ/bulk.syx", {0xF0, 0x43, 0x10, 0x7E, 0x00, 0xF7}},
      {"tune.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60}},
  };
};

TEST_F(CliMakeImage, PrintsTheMappingAndMtoolsReadsEveryFileBack) {
  const fs::path image = work_ / "disk.img";
  const CliRun run = make((work_ / "DISK").string(), "--format 720k --label 'sy disk' --out " + quoted(image.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Each placed file is listed with its source path and short name: "My long song.K01" becomes
  // MYLONG~1.K01, the label is upper-cased to SY DISK, and notes.txt is absent because --all was
  // not given.
  EXPECT_EQ(run.out,
            "{\n"
            "  \"format\": \"720k\",\n"
            "  \"label\": \"SY DISK\",\n"
            "  \"byteSize\": 737280,\n"
            "  \"files\": [\n"
            "    {\n      \"path\": \"DISK/SEQ/bulk.syx\",\n      \"shortName\": \"BULK.SYX\",\n      \"size\": 6\n    },\n"
            "    {\n      \"path\": \"DISK/SEQ/My long song.K01\",\n      \"shortName\": \"MYLONG~1.K01\",\n"
            "      \"size\": 4000\n    },\n"
            "    {\n      \"path\": \"DISK/SONG.T01\",\n      \"shortName\": \"SONG.T01\",\n      \"size\": 30000\n    },\n"
            "    {\n      \"path\": \"DISK/tune.mid\",\n      \"shortName\": \"TUNE.MID\",\n      \"size\": 14\n    }\n"
            "  ]\n"
            "}\n");
  // The image has the full size of the format, whatever space the files take.
  ASSERT_EQ(fs::file_size(image), 737280u);

  // Only the read-back part is skipped; the mapping and size above are checked even without
  // mtools.
  if (!fs::exists("/usr/bin/mcopy")) GTEST_SKIP() << "mtools is not installed";
  const Json mapping = Json::parse(run.out);
  for (const Json& placed : mapping.at("files")) {
    const std::string path = placed.at("path").get<std::string>().substr(std::string("DISK/").size());
    // Each short name is copied out of the image and compared with the source file it was mapped
    // from.
    EXPECT_EQ(copiedOut(image, placed.at("shortName")), testing::fileBytes(work_ / "DISK" / path)) << path;
  }
  const testing::ShellRun listing =
      testing::runShell("MTOOLS_SKIP_CHECK=1 mdir -i " + quoted(image.string()) + " :: 2>&1");
  EXPECT_NE(listing.out.find("Volume in drive : is SY DISK"), std::string::npos) << listing.out;
  // mdir shows the label given with --label, and no entry for notes.txt.
  EXPECT_EQ(listing.out.find("NOTES"), std::string::npos) << listing.out;
}

// Each format has its size; an HFE image holds the sectors of the sector
// image of the same files, and both sizes of disk take them.
TEST_F(CliMakeImage, EveryFormatHoldsTheSameVolume) {
  // For the hfe formats, sectorFormat names the plain format whose image the HFE output must
  // decode to.
  struct FormatCase {
    const char* format;
    const char* sectorFormat;
    std::uintmax_t sectorBytes;
  };
  for (const FormatCase& c : {FormatCase{"720k", "720k", 737280}, FormatCase{"1440k", "1440k", 1474560},
                              FormatCase{"hfe-720k", "720k", 737280}, FormatCase{"hfe-1440k", "1440k", 1474560}}) {
    SCOPED_TRACE(c.format);
    const fs::path out = work_ / (std::string("disk-") + c.format);
    const fs::path sectors = work_ / (std::string("sectors-") + c.format);
    ASSERT_EQ(make((work_ / "DISK").string(), std::string("--format ") + c.format + " --out " + quoted(out.string()))
                  .exitCode,
              0);
    ASSERT_EQ(make((work_ / "DISK").string(), std::string("--format ") + c.sectorFormat + " --out " +
                                                  quoted(sectors.string()))
                  .exitCode,
              0);
    const Bytes made = testing::fileBytes(out);
    const Bytes volume = testing::fileBytes(sectors);
    EXPECT_EQ(volume.size(), c.sectorBytes);
    // HFE output is decoded back to sectors, which must equal the raw image made from the same
    // folder; raw formats must match it byte for byte.
    if (std::string(c.format).starts_with("hfe")) {
      const std::optional<HfeSectorImage> decoded = decodeHfeImage(made);
      ASSERT_TRUE(decoded);
      EXPECT_EQ(decoded->sectors, volume);
    } else {
      EXPECT_EQ(made, volume);
    }
  }
}

// The files of an image or of a backup package make the image the folder
// made: same names, bytes and times. --all adds what the instrument cannot
// load.
TEST_F(CliMakeImage, ImagesAndBackupPackagesGiveTheirFilesAgain) {
  const fs::path first = work_ / "first.img";
  ASSERT_EQ(make((work_ / "DISK").string(), "--format 720k --out " + quoted(first.string())).exitCode, 0);

  const fs::path again = work_ / "again.img";
  // The image made under kZone is the source here under another zone, and the rebuilt image equals
  // it byte for byte, so names, contents and stored times all survive.
  const CliRun fromImage = runCli("make-image " + quoted(first.string()) + " --format 720k --out " +
                                  quoted(again.string()), "TZ=America/New_York");
  ASSERT_EQ(fromImage.exitCode, 0) << fromImage.err;
  EXPECT_EQ(testing::fileBytes(again), testing::fileBytes(first));

  const CliRun backup = runCli("backup " + quoted((work_ / "DISK").string()) + " --out " +
                               quoted((work_ / "packages").string()), kZone);
  ASSERT_EQ(backup.exitCode, 0) << backup.err;
  const std::string package = backup.out.substr(0, backup.out.find('\n'));
  const fs::path fromPackage = work_ / "package.img";
  // --all also takes in notes.txt, and the paths come from original_files inside the package.
  const CliRun run = make(package, "--format 720k --all --out " + quoted(fromPackage.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json mapping = Json::parse(run.out);
  std::vector<std::string> paths;
  for (const Json& placed : mapping.at("files")) paths.push_back(placed.at("path"));
  EXPECT_EQ(paths, (std::vector<std::string>{"original_files/DISK/SEQ/bulk.syx",
                                             "original_files/DISK/SEQ/My long song.K01",
                                             "original_files/DISK/notes.txt", "original_files/DISK/SONG.T01",
                                             "original_files/DISK/tune.mid"}));
}

// Refused before anything is written: the reason on standard error, no
// output, and the file at --out as it was (or still missing).
TEST_F(CliMakeImage, RefusalsWriteNothing) {
  testing::writeTextFile(work_ / "taken.img", "mine\n");
  // HUGE.T01 alone, at 740000 bytes, is larger than a whole 737280-byte 720k disk.
  testing::writeFile(work_ / "HUGE" / "HUGE.T01", pattern(740000, 3));
  // Two 400000-byte files each need 391 clusters of 1024 bytes (400000 / 1024 = 390.6, rounded
  // up), 782 clusters or 800768 bytes in all. That is more than the 730112 bytes the message gives
  // a 720 KB disk.
  testing::writeFile(work_ / "BIG" / "HALF.T01", pattern(400000, 4));
  testing::writeFile(work_ / "BIG" / "HALF.T02", pattern(400000, 5));
  struct RefusalCase {
    const char* what;
    std::string source;
    std::string options;
    fs::path out;
    int exitCode;
    const char* says;
  };
  const std::string disk = (work_ / "DISK").string();
  // Argument and path refusals exit 2; files that do not fit the disk exit 1.
  const std::vector<RefusalCase> cases = {
      {"an existing file", disk, "--format 720k", work_ / "taken.img", 2, "already exists; make-image never replaces"},
      {"inside the source", disk, "--format 720k", work_ / "DISK" / "SEQ" / "disk.img", 2,
       "would be inside the source folder"},
      {"an unknown format", disk, "--format 360k", work_ / "new.img", 2, "--format must be 720k, 1440k"},
      {"no format", disk, "", work_ / "new.img", 2, "missing --format"},
      {"more than the disk holds", (work_ / "BIG").string(), "--format 720k", work_ / "new.img", 1,
       "The files need 800768 bytes on the disk (782 clusters of 1024 bytes); a 720 KB disk holds 730112 bytes."},
      {"one file larger than the disk", (work_ / "HUGE").string(), "--format hfe-720k", work_ / "new.hfe", 1,
       "more than a whole 720 KB disk holds"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The bytes are captured before the run, so a refusal that rewrote taken.img with other
    // content would fail the comparison.
    const bool existed = fs::exists(c.out);
    const Bytes before = existed ? testing::fileBytes(c.out) : Bytes{};
    const CliRun run = make(c.source, c.options + " --out " + quoted(c.out.string()));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(fs::exists(c.out), existed);
    if (existed) {
      EXPECT_EQ(testing::fileBytes(c.out), before);
    }
  }
}

}  // namespace
}  // namespace vexmoor
