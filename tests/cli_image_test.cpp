/*
 * Builds a FAT floppy image holding three files and writes it both as a raw sector image and
 * HFE-encoded. It also copies the same files into a plain folder, then runs scan, tree and backup
 * on the images and compares the results against the folder. Scan must list the image itself, plus
 * every file inside under the image name followed by "_files/", with the same per-file fields a
 * folder scan gives. Backup must copy those bytes out unchanged. A damaged FAT chain and an image
 * of random bytes show what the commands do when the filesystem cannot be fully read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "support/cli_run.hpp"
#include "support/fat_image_maker.hpp"
#include "support/files.hpp"
#include "support/hfe_encoder.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/common/sha256.hpp"

// vexmoor-cli on disk images made by mtools: the files inside are listed,
// shown in the tree and copied into the backup, byte for byte.
namespace vexmoor {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::ImageFile;
using testing::quoted;
using testing::runCli;

// Seeded random bytes make each file's content the same on every run, and the head string
// overwrites the start so detection sees a signature. The head must not be longer than size,
// because it is copied with no bound check.
Bytes content(const std::string& head, std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  std::copy(head.begin(), head.end(), bytes.begin());
  return bytes;
}

class CliImage : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = {
        {"DEMO_ALL.T01", content("SY80 ALL  SY80_SEQALLCOM-KSEQ", 30000, 1)},
        {"SONGS/Long song name.K01", content("KSEQ", 4000, 2)},
        {"SONGS/BULK.SYX", {0xF0, 0x43, 0x10, 0x7E, 0x00, 0xF7}},
    };
    // Both images carry the same volume: the HFE file is encoded from the raw image bytes.
    const Bytes image = testing::makeFatImage(work_, "720", files_);
    testing::writeFile(work_ / "SYDISK.IMG", image);
    testing::writeFile(work_ / "SYDISK.HFE", testing::encodeHfe(image, {}));
    // The same files in a folder, for comparison.
    for (const ImageFile& file : files_) testing::writeFile(work_ / "FOLDER" / file.path, file.content);
  }

  // Empty standard output parses as null instead of throwing, so a failed run is reported through
  // the EXPECT above rather than a parse exception.
  Json json(const std::string& arguments) const {
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Json::parse(run.out.empty() ? "null" : run.out);
  }

  const testing::TempFolder work_{"vexmoor-cli-image"};
  std::vector<ImageFile> files_;
};

TEST_F(CliImage, ScanListsTheImageAndEveryFileInsideAsAFolderScanWould) {
  const Json folder = json("scan " + quoted((work_ / "FOLDER").string()));
  for (const std::string name : {"SYDISK.IMG", "SYDISK.HFE"}) {
    SCOPED_TRACE(name);
    const Json scanned = json("scan " + quoted((work_ / name).string()));
    const Json& files = scanned.at("files");
    // Four records: the image file first, then the three files found inside it.
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].at("path"), name);
    EXPECT_EQ(files[0].at("sha256"), sha256Hex(testing::fileBytes(work_ / name)));
    for (std::size_t i = 0; i < files_.size(); ++i) {
      const Json& inFolder = folder.at("files")[i];
      // Folder paths start with "FOLDER/"; stripping that prefix gives the path to look up inside
      // the image.
      const std::string inside = inFolder.at("path").get<std::string>().substr(std::string("FOLDER/").size());
      const Json* record = nullptr;
      for (const Json& file : files) {
        if (file.at("path") == name + "_files/" + inside) record = &file;
      }
      ASSERT_NE(record, nullptr) << inside;
      for (const char* field : {"name", "size", "sha256", "signature", "detection", "hexPreview", "containerAnalysis"}) {
        // value() with a null default makes a field missing from both records compare equal, while
        // a field present in only one of them fails.
        EXPECT_EQ(record->value(field, Json()), inFolder.value(field, Json())) << inside << " " << field;
      }
    }
  }
}

TEST_F(CliImage, TreeShowsTheFilesInsideAndBackupCopiesThem) {
  const Json tree = json("tree " + quoted((work_ / "SYDISK.IMG").string()));
  std::set<std::string> shown;
  // Tree is run only on the raw image; its roots name the image and each file inside it.
  for (const Json& root : tree.at("roots")) shown.insert(root.at("sourceFile"));
  EXPECT_EQ(shown, (std::set<std::string>{"SYDISK.IMG", "SYDISK.IMG_files/DEMO_ALL.T01",
                                          "SYDISK.IMG_files/SONGS/Long song name.K01", "SYDISK.IMG_files/SONGS/BULK.SYX"}));

  for (const std::string name : {"SYDISK.IMG", "SYDISK.HFE"}) {
    SCOPED_TRACE(name);
    const fs::path out = work_ / ("out-" + name);
    const CliRun run = runCli("backup " + quoted((work_ / name).string()) + " --out " + quoted(out.string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The package folder's path is the first line of backup's standard output.
    const fs::path package = run.out.substr(0, run.out.find('\n'));
    EXPECT_EQ(testing::fileBytes(package / "original_files" / name), testing::fileBytes(work_ / name));
    for (const ImageFile& file : files_) {
      EXPECT_EQ(testing::fileBytes(package / "original_files" / (name + "_files") / file.path), file.content) << file.path;
    }
    const std::string manifest = testing::fileText(package / "manifest.json");
    EXPECT_NE(manifest.find(name + "_files/SONGS/Long song name.K01"), std::string::npos);
  }
}

TEST_F(CliImage, DamagedImagesWarnAndRandomBytesStayOneFile) {
  Bytes image = testing::fileBytes(work_ / "SYDISK.IMG");
  const std::uint32_t first = testing::firstClusterOf(image, "DEMO_ALLT01");
  // The FAT entry of the cluster after the file's first cluster is overwritten so the chain leaves
  // the volume. Backup still exits 0, the copy stops at 2048 of the file's 30000 bytes, and the
  // damage is reported in both the session log and the disk report.
  testing::setFatEntry(image, 3, first + 1, 0xFF0);
  testing::writeFile(work_ / "BROKEN.IMG", image);
  const CliRun broken = runCli("backup " + quoted((work_ / "BROKEN.IMG").string()) + " --out " +
                               quoted((work_ / "out-broken").string()));
  ASSERT_EQ(broken.exitCode, 0) << broken.err;
  const fs::path package = broken.out.substr(0, broken.out.find('\n'));
  EXPECT_EQ(fs::file_size(package / "original_files" / "BROKEN.IMG_files" / "DEMO_ALL.T01"), 2048u);
  EXPECT_NE(testing::fileText(package / "logs" / "session_log.txt")
                .find("Damaged on the disk image: BROKEN.IMG_files/DEMO_ALL.T01: the cluster chain points outside"),
            std::string::npos);
  EXPECT_NE(testing::fileText(package / "reports" / "disk_report.txt")
                .find("BROKEN.IMG_files/DEMO_ALL.T01: The cluster chain points outside the volume"),
            std::string::npos);

  // 737280 random bytes with no head, the size of a 720k image: nothing inside is listed, and the
  // image stays a single raw file with a note.
  testing::writeFile(work_ / "RANDOM.IMG", content("", 737280, 9));
  const Json random = json("scan " + quoted((work_ / "RANDOM.IMG").string()));
  EXPECT_EQ(random.at("files").size(), 1u);
  EXPECT_EQ(random.at("source").at("note"),
            "Disk image filesystem parsing is not implemented yet; file is preserved as a raw source.");
}

}  // namespace
}  // namespace vexmoor
