/*
 * Tests the reading side of the disk-image code. testing::makeFatImage builds FAT12 volumes,
 * readFatVolume parses them, and readVolumeFile reads every file back to compare it with the bytes
 * that went in. Damage is made by editing bytes or FAT entries in a copy of a clean image, so each
 * case starts from the same volume. The HFE cases encode the same sector images into tracks with
 * testing::encodeHfe. They then check that readDiskImage and decodeHfeImage give back the sectors,
 * the files and the bad-sector marks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "support/fat_image_maker.hpp"
#include "support/files.hpp"
#include "support/hfe_encoder.hpp"
#include "vexmoor/disk_image/disk_image.hpp"
#include "vexmoor/disk_image/hfe_image.hpp"

namespace vexmoor {
namespace {

using testing::ImageFile;
using testing::TempFolder;

// Keeps the low 8 bits of each draw from a Mersenne Twister seeded with seed, so a given seed
// always gives the same content.
Bytes pattern(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Random content whose first bytes are the text: withText("KSEQ", 5000, 2) is 5000 bytes starting
// with KSEQ. The copy does not check sizes, so text has to be no longer than size.
Bytes withText(const std::string& text, std::size_t size, unsigned seed) {
  Bytes bytes = pattern(size, seed);
  std::copy(text.begin(), text.end(), bytes.begin());
  return bytes;
}

// What an SY disk holds: All Data, a song, voices under a long name, a
// MIDI file two folders down, an empty file.
std::vector<ImageFile> syDiskFiles() {
  return {
      {"DEMO_ALL.T01", withText("SY1 ALL", 70000, 1)},
      {"SONGS/SONG_ALL.K01", withText("KSEQ", 5000, 2), 1600000000},
      {"SONGS/My favourite voices.J01", withText("SY1 SYNALL", 9000, 3)},
      {"SONGS/DEEP/PERFORM1.X01", withText("MThd", 1025, 4)},
      {"EMPTY.TXT", {}},
  };
}

// Linear search by full path; returns the first match, or nullptr when no file has that path.
const VolumeFile* fileAt(const FatVolume& volume, const std::string& path) {
  for (const VolumeFile& file : volume.files) {
    if (file.path == path) return &file;
  }
  return nullptr;
}

// Checks that the volume lists exactly as many files as were written. Then, for each expected
// path, it checks that the file exists, has the written size, carries no damage and reads back
// byte for byte. A failing ASSERT returns from this helper only.
void expectAllRead(ByteView sectors, const FatVolume& volume, const std::vector<ImageFile>& files) {
  ASSERT_EQ(volume.files.size(), files.size());
  for (const ImageFile& expected : files) {
    const VolumeFile* file = fileAt(volume, expected.path);
    ASSERT_NE(file, nullptr) << expected.path;
    EXPECT_EQ(file->size, expected.content.size()) << expected.path;
    EXPECT_TRUE(file->damage.empty()) << expected.path;
    EXPECT_EQ(readVolumeFile(sectors, volume, *file), expected.content) << expected.path;
  }
}

TEST(FatVolume, ReadsBothGeometriesFolderLongNamesAndTimesAsWritten) {
  TempFolder work("vexmoor-fat");
  struct Case {
    std::string kilobytes;
    std::uint32_t totalSectors;
    std::uint32_t sectorsPerTrack;
  };
  // The 720 KB disk has 1440 sectors, 9 per track, and the 1.44 MB disk has 2880, 18 per track;
  // fromBootSector confirms both came from the boot sector.
  for (const Case& c : {Case{"720", 1440, 9}, Case{"1440", 2880, 18}}) {
    SCOPED_TRACE(c.kilobytes);
    const Bytes image = testing::makeFatImage(work, c.kilobytes, syDiskFiles());
    const auto volume = readFatVolume(image);
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->label, "SYDISK");
    EXPECT_EQ(volume->geometry.totalSectors, c.totalSectors);
    EXPECT_EQ(volume->geometry.sectorsPerTrack, c.sectorsPerTrack);
    EXPECT_TRUE(volume->geometry.fromBootSector);
    expectAllRead(image, *volume, syDiskFiles());
    // A folder's own files come before its subfolders' files.
    std::vector<std::string> order;
    for (const VolumeFile& file : volume->files) order.push_back(file.path);
    EXPECT_EQ(order, (std::vector<std::string>{"DEMO_ALL.T01", "EMPTY.TXT", "SONGS/SONG_ALL.K01",
                                                "SONGS/My favourite voices.J01", "SONGS/DEEP/PERFORM1.X01"}));
    const VolumeFile& longName = *fileAt(*volume, "SONGS/My favourite voices.J01");
    EXPECT_EQ(longName.shortName, "MYFAVO~1.J01");
    // 1700000000 is 2023-11-14 22:13:20 UTC; mtools wrote it under TZ=UTC.
    ASSERT_TRUE(longName.modified);
    EXPECT_EQ((std::vector<int>{longName.modified->year, longName.modified->month, longName.modified->day,
                                longName.modified->hour, longName.modified->minute, longName.modified->second}),
              (std::vector<int>{2023, 11, 14, 22, 13, 20}));
  }
}

TEST(FatVolume, StandardGeometryWithoutAParameterBlockAndNothingFromOtherBytes) {
  TempFolder work("vexmoor-fat");
  Bytes image = testing::makeFatImage(work, "720", syDiskFiles());
  // Bytes 11 to 61 of a FAT boot sector hold the BIOS parameter block. With them zeroed, the
  // reader has to use a standard geometry, report fromBootSector as false, and still find every
  // file.
  std::fill(image.begin() + 11, image.begin() + 62, 0);  // an instrument-formatted boot sector
  const auto volume = readFatVolume(image);
  ASSERT_TRUE(volume);
  EXPECT_FALSE(volume->geometry.fromBootSector);
  expectAllRead(image, *volume, syDiskFiles());

  // Random bytes must be refused even at the exact 720 KB and 1.44 MB image sizes, so size alone
  // is not enough to be accepted.
  for (const std::size_t size : {std::size_t{0}, std::size_t{511}, std::size_t{737280}, std::size_t{1474560}}) {
    EXPECT_FALSE(readFatVolume(pattern(size, 9))) << size;
  }
  // A FAT16 volume is not read as FAT12.
  const testing::ShellRun fat16 = testing::runShell("TZ=UTC /usr/sbin/mkfs.fat -C -F 16 " +
                                                    testing::quoted((work / "fat16.img").string()) + " 32768 2>&1");
  ASSERT_EQ(fat16.exitCode, 0) << fat16.out;
  EXPECT_FALSE(readFatVolume(testing::fileBytes(work / "fat16.img")));
}

TEST(FatVolume, DamageIsNamedAndTheFileReadAsFarAsItGoes) {
  TempFolder work("vexmoor-fat");
  const std::vector<ImageFile> files = syDiskFiles();
  const Bytes clean = testing::makeFatImage(work, "720", files);
  // DEMO_ALL.T01 is 70000 bytes, 69 clusters of 1024. The cases below count its clusters on from
  // first, relying on the clean image storing them consecutively.
  const std::uint32_t first = testing::firstClusterOf(clean, "DEMO_ALLT01");
  const std::size_t clusterBytes = 1024;
  // The layout is a boot sector, two FATs of three sectors each and seven root-directory sectors.
  // So data starts at sector 14, byte 7168, with cluster 2 first, and cluster n starts at
  // dataStart + (n - 2) * 1024.
  const std::size_t dataStart = (1 + 2 * 3 + 7) * 512;
  const Bytes& original = files[0].content;
  auto prefix = [&](std::size_t n) { return Bytes(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(n)); };

  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    std::vector<FileDamage> expected;
    Bytes expectedContent;
  };
  // This is the first byte of the file's fourth cluster (first + 3). filled is the original file
  // with bytes 3072 to 3583 given the same 16-character filler that the case writes into the
  // image.
  const std::size_t fillSector = dataStart + (first - 2 + 3) * clusterBytes;
  Bytes filled = original;
  for (std::size_t i = 0; i < 512; ++i) filled[3 * clusterBytes + i] = "-=[BAD SECTOR]=-"[i % 16];
  // The loop case points cluster first+4 back at first+1, so five clusters (5120 bytes) are read
  // before the repeat is found. The bad value and the free entry stop the read after three
  // clusters and after one. An end mark at first+6 leaves 7168 of the 70000 bytes. The cut image
  // ends 10000 bytes into the file.
  const std::vector<Case> cases = {
      {"loop", [&](Bytes& img) { testing::setFatEntry(img, 3, first + 4, first + 1); },
       {FileDamage::chainLoop}, prefix(5 * clusterBytes)},
      {"out of range", [&](Bytes& img) { testing::setFatEntry(img, 3, first + 2, 0xFF0); },
       {FileDamage::clusterOutOfRange}, prefix(3 * clusterBytes)},
      {"free cluster in the chain", [&](Bytes& img) { testing::setFatEntry(img, 3, first, 0); },
       {FileDamage::clusterOutOfRange}, prefix(clusterBytes)},
      {"short", [&](Bytes& img) { testing::setFatEntry(img, 3, first + 6, 0xFFF); },
       {FileDamage::chainShort}, prefix(7 * clusterBytes)},
      {"bad sector fill",
       [&](Bytes& img) {
         // The whole sector becomes filler text. The reader flags badSectorFill but still returns
         // those bytes, so the expected content is the full filled copy, not a prefix.
         for (std::size_t i = 0; i < 512; ++i) img[fillSector + i] = static_cast<std::uint8_t>("-=[BAD SECTOR]=-"[i % 16]);
       },
       {FileDamage::badSectorFill}, filled},
      {"truncated image", [&](Bytes& img) { img.resize(dataStart + (first - 2) * clusterBytes + 10000); },
       {FileDamage::beyondImage}, prefix(10000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages a fresh copy of the clean image, so damages never add up.
    Bytes image = clean;
    c.damage(image);
    const auto volume = readFatVolume(image);
    ASSERT_TRUE(volume);
    const VolumeFile* file = fileAt(*volume, "DEMO_ALL.T01");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->damage, c.expected);
    EXPECT_EQ(readVolumeFile(image, *volume, *file), c.expectedContent);
    // The other files are not touched by this file's damage (a cut image also loses the folders past its end).
    if (std::string(c.name) == "truncated image") continue;
    const VolumeFile* other = fileAt(*volume, "SONGS/SONG_ALL.K01");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->damage.empty());
  }
}

// Files mdel deleted: those whose first cluster is still free come back
// under "_recovered/" with "_" for their first character; one whose first
// cluster a later file took does not.
TEST(FatVolume, DeletedFilesWithFreeClustersAreRecoveredApartFromLiveFiles) {
  TempFolder work("vexmoor-fat");
  const ImageFile reused{"REUSED.K01", withText("KSEQ", 3000, 11)};
  const ImageFile keep{"KEEP.T01", withText("SY1 ALL", 1500, 12)};
  const ImageFile live{"SONGS/LIVE.K01", withText("KSEQ", 1200, 13)};
  const ImageFile gone{"SONGS/GONE.K01", withText("KSEQ", 2500, 14)};
  const ImageFile voices{"SONGS/My favourite voices.J01", withText("SY1 SYNALL", 9000, 15)};
  const ImageFile goneAll{"GONE_ALL.T01", withText("SY1 ALL", 5000, 16)};
  // A live file at the very path the recovered GONE_ALL.T01 would take.
  const ImageFile lookalike{"_recovered/_ONE_ALL.T01", withText("live", 700, 17)};
  const ImageFile later{"LATER.X01", withText("MThd", 4000, 18)};
  testing::makeFatImage(work, "720", {{"FIRST.T01", pattern(2000, 10)}, reused, keep, live, gone, voices, goneAll, lookalike});
  // LATER.X01 takes the first free clusters: FIRST.T01's, then REUSED.K01's first.
  const Bytes image = testing::deleteThenCopy(
      work, "720", {"FIRST.T01", "REUSED.K01", "SONGS/GONE.K01", "SONGS/My favourite voices.J01", "GONE_ALL.T01"}, {later});

  const auto volume = readFatVolume(image);
  ASSERT_TRUE(volume);
  struct Expected {
    std::string path;
    std::string shortName;
    const ImageFile* original;
    bool recovered;
  };
  // Live files are listed before recovered ones. Recovering GONE_ALL.T01 would give _ONE_ALL.T01,
  // but the live lookalike already holds that path, so the recovered file gets " (2)". FIRST.T01
  // and REUSED.K01 are absent because LATER.X01 now uses their first clusters.
  const std::vector<Expected> expected = {
      {"LATER.X01", "LATER.X01", &later, false},
      {"KEEP.T01", "KEEP.T01", &keep, false},
      {"SONGS/LIVE.K01", "LIVE.K01", &live, false},
      {"_recovered/_ONE_ALL.T01", "_ONE_ALL.T01", &lookalike, false},
      {"_recovered/_ONE_ALL.T01 (2)", "_ONE_ALL.T01", &goneAll, true},
      {"_recovered/SONGS/_ONE.K01", "_ONE.K01", &gone, true},
      {"_recovered/SONGS/_YFAVO~1.J01", "_YFAVO~1.J01", &voices, true},  // a deleted long name is not read
  };
  std::vector<std::string> paths;
  for (const VolumeFile& file : volume->files) paths.push_back(file.path);
  std::vector<std::string> expectedPaths;
  for (const Expected& e : expected) expectedPaths.push_back(e.path);
  EXPECT_EQ(paths, expectedPaths);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.path);
    const VolumeFile* file = fileAt(*volume, e.path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->shortName, e.shortName);
    EXPECT_EQ(file->recovered, e.recovered);
    EXPECT_TRUE(file->damage.empty());
    // Each recovered file reads back whole and undamaged, since its consecutive clusters are all
    // still free.
    EXPECT_EQ(readVolumeFile(image, *volume, *file), e.original->content);
  }

  // A recovery stops at a cluster in use or at the end of the data area, and says so.
  const std::size_t entry = testing::directoryEntryAt(image, "\xE5ONE_ALLT01");
  const std::uint32_t first = testing::firstClusterOf(image, "\xE5ONE_ALLT01");
  // The 1426 sectors after the first 14 make 713 clusters of two sectors, numbered 2 to 714, so
  // lastCluster is 714.
  const std::uint32_t lastCluster = (1440 - 14) / 2 + 1;
  struct Cut {
    const char* name;
    std::function<void(Bytes&)> change;
    Bytes expectedContent;
  };
  // Marking first+2 as used leaves two free clusters of the file, 2048 bytes. Setting the entry's
  // first-cluster field (bytes 26 and 27, low byte first) to 713 leaves only clusters 713 and 714
  // before the data area ends, so the image's last 2048 bytes come back.
  const std::vector<Cut> cuts = {
      {"third cluster in use", [&](Bytes& img) { testing::setFatEntry(img, 3, first + 2, 0xFFF); },
       Bytes(goneAll.content.begin(), goneAll.content.begin() + 2048)},
      {"runs off the volume",
       [&](Bytes& img) {
         img[entry + 26] = static_cast<std::uint8_t>(lastCluster - 1);
         img[entry + 27] = static_cast<std::uint8_t>((lastCluster - 1) >> 8);
       },
       Bytes(image.end() - 2048, image.end())},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.name);
    Bytes changed = image;
    c.change(changed);
    const auto cut = readFatVolume(changed);
    ASSERT_TRUE(cut);
    const VolumeFile* file = fileAt(*cut, "_recovered/_ONE_ALL.T01 (2)");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->recovered);
    EXPECT_EQ(file->damage, std::vector<FileDamage>{FileDamage::recoveryCut});
    EXPECT_EQ(readVolumeFile(changed, *cut, *file), c.expectedContent);
  }
}

TEST(FatVolume, ASubfolderThatContainsItselfIsReadOnce) {
  TempFolder work("vexmoor-fat");
  Bytes image = testing::makeFatImage(work, "720", syDiskFiles());
  const std::uint32_t songs = testing::firstClusterOf(image, "SONGS      ");
  const std::uint32_t deep = testing::firstClusterOf(image, "DEEP       ");
  // DEEP's entry in SONGS now names SONGS itself.
  const std::size_t dataStart = (1 + 2 * 3 + 7) * 512;
  const std::size_t songsAt = dataStart + (songs - 2) * 1024;
  // Walks SONGS's first cluster in 32-byte directory entries and rewrites any first-cluster field
  // naming DEEP so that it names SONGS.
  for (std::size_t at = songsAt; at < songsAt + 1024; at += 32) {
    if (image[at + 26] == (deep & 0xFF) && image[at + 27] == (deep >> 8)) {
      image[at + 26] = static_cast<std::uint8_t>(songs), image[at + 27] = static_cast<std::uint8_t>(songs >> 8);
    }
  }
  const auto volume = readFatVolume(image);
  ASSERT_TRUE(volume);
  // The four files outside DEEP remain. SONGS is read once, so PERFORM1.X01 is lost and nothing is
  // listed twice.
  EXPECT_EQ(volume->files.size(), 4u);
}

TEST(HfeImage, DecodesMfmTracksToTheSameFilesAndFlagsBadSectors) {
  TempFolder work("vexmoor-hfe");
  struct Case {
    std::string kilobytes;
    unsigned sectorsPerTrack;
    unsigned bitRate;
  };
  for (const Case& c : {Case{"720", 9, 250}, Case{"1440", 18, 500}}) {
    SCOPED_TRACE(c.kilobytes);
    const Bytes sectors = testing::makeFatImage(work, c.kilobytes, syDiskFiles());
    testing::HfeLayout layout;
    layout.sectorsPerTrack = c.sectorsPerTrack;
    layout.bitRateKbps = c.bitRate;
    const Bytes hfe = testing::encodeHfe(sectors, layout);
    const auto image = readDiskImage(hfe);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->format, ImageFormat::hfe);
    EXPECT_EQ(image->hfeSectors, sectors);
    expectAllRead(sectorBytes(*image, hfe), image->volume, syDiskFiles());
  }

  const Bytes sectors = testing::makeFatImage(work, "720", syDiskFiles());
  // This is the file's sixth sector: 14 sectors come before the data area, each cluster is two
  // sectors, plus five. So the damage falls inside DEMO_ALL.T01 and nowhere else.
  const std::size_t demoSector = 14 + (testing::firstClusterOf(sectors, "DEMO_ALLT01") - 2) * 2 + 5;
  struct Damage {
    const char* name;
    testing::HfeLayout layout;
  };
  testing::HfeLayout spoiled, missing;
  spoiled.spoiledData = {demoSector};
  missing.missing = {demoSector};
  // A spoiled data CRC and an absent sector must each mark exactly that one sector bad. The reader
  // passes it on as badSectors damage to the owning file, while the other files stay clean.
  for (const Damage& d : {Damage{"data CRC spoiled", spoiled}, Damage{"sector missing", missing}}) {
    SCOPED_TRACE(d.name);
    const Bytes hfe = testing::encodeHfe(sectors, d.layout);
    const auto decoded = decodeHfeImage(hfe);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->badSectors[demoSector]);
    EXPECT_EQ(std::count(decoded->badSectors.begin(), decoded->badSectors.end(), true), 1);
    const auto image = readDiskImage(hfe);
    ASSERT_TRUE(image);
    EXPECT_EQ(fileAt(image->volume, "DEMO_ALL.T01")->damage, std::vector<FileDamage>{FileDamage::badSectors});
    EXPECT_TRUE(fileAt(image->volume, "SONGS/SONG_ALL.K01")->damage.empty());
  }
}

TEST(HfeImage, DamagedOrForeignBytesGiveNothingWithoutFailing) {
  TempFolder work("vexmoor-hfe");
  const Bytes hfe = testing::encodeHfe(testing::makeFatImage(work, "720", syDiskFiles()), {});
  Bytes header(hfe.begin(), hfe.begin() + 1024);
  EXPECT_FALSE(readDiskImage(header));  // no tracks
  Bytes half(hfe.begin(), hfe.begin() + static_cast<std::ptrdiff_t>(hfe.size() / 2));
  // Half the bytes keep roughly half the cylinders. The sectors of the lost ones count as bad,
  // more than 600 of the 1440, yet decoding still returns an image.
  const auto truncated = decodeHfeImage(half);  // the first half of the cylinders
  ASSERT_TRUE(truncated);
  EXPECT_GT(std::count(truncated->badSectors.begin(), truncated->badSectors.end(), true), 600);
  Bytes noise = hfe;
  // Everything past the first 1024 bytes becomes a fixed byte sequence that holds no decodable
  // track, so readDiskImage gives nothing.
  for (std::size_t i = 1024; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
  EXPECT_FALSE(readDiskImage(noise));
  EXPECT_EQ(crc16Ccitt(testing::bytesOf("123456789")), 0x29B1);  // CRC-16/CCITT-FALSE check value
}

}  // namespace
}  // namespace vexmoor
