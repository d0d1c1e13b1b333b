/*
 * Tests makeFloppyImage and makeHfeImage by writing FAT12 images from in-memory files and reading
 * them back with the engine's own reader, and in the last test with mtools and fsck.fat. Source
 * owns the names, bytes and times and builds FloppyFile entries from them. expectReadBack matches
 * each source file to its PlacedFile by name and size, then to the read volume by short name. The
 * cases cover short-name making, label and time clamping, capacity refusals with their exact
 * messages, HFE encoding, and seeded random sets that must give the same image in any input order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "support/files.hpp"
#include "support/shell_command.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/disk_image/disk_image.hpp"
#include "vexmoor/disk_image/floppy_image_writer.hpp"
#include "vexmoor/disk_image/hfe_image.hpp"

namespace vexmoor {
namespace {

using testing::TempFolder;

// These are 713 clusters of 1024 bytes (730112) on the 720 KB disk and 2847 clusters of 512 bytes
// (1457664) on the 1.44 MB disk, the figures the refusal messages quote.
constexpr std::uint64_t kCapacity720k = 713 * 1024;
constexpr std::uint64_t kCapacity1440k = 2847 * 512;

// Same deterministic filler as in the reader tests: one seeded Mersenne Twister, low 8 bits of
// each draw.
Bytes pattern(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Files with their bytes kept alive beside the views the writer takes.
struct Source {
  std::vector<std::string> names;
  std::vector<Bytes> contents;
  std::vector<DosDateTime> times;

  // The default stamp has an even second, so it reads back unchanged despite FAT's two-second
  // steps.
  void add(std::string name, Bytes bytes, DosDateTime at = {2024, 5, 17, 13, 45, 30}) {
    names.push_back(std::move(name));
    contents.push_back(std::move(bytes));
    times.push_back(at);
  }
  // Builds one FloppyFile per added file, in the order added, from the stored name, bytes and
  // time.
  std::vector<FloppyFile> files() const {
    std::vector<FloppyFile> out;
    for (std::size_t i = 0; i < names.size(); ++i) out.push_back({names[i], contents[i], times[i]});
    return out;
  }
};

// Maps each long name to its short name, for comparing two images; a name given twice keeps only
// the last placed file's short name.
std::map<std::string, std::string> shortNames(const FloppyImage& image) {
  std::map<std::string, std::string> names;
  for (const PlacedFile& file : image.files) names[file.name] = file.shortName;
  return names;
}

// Every file read back by the engine's own reader from the sectors: under
// its short name, with its size, bytes and time stamp, undamaged.
void expectReadBack(ByteView sectors, const FloppyImage& image, const Source& source) {
  const std::optional<DiskImage> read = readDiskImage(sectors);
  ASSERT_TRUE(read);
  const ByteView volumeSectors = sectorBytes(*read, sectors);
  // The reader returns a label of more than 8 characters with a dot after the eighth. For example,
  // "SY77 DISK" would read back as "SY77 DIS.K", so the expectation inserts the dot the same way.
  EXPECT_EQ(read->volume.label, image.label.size() > 8 ? image.label.substr(0, 8) + "." + image.label.substr(8)
                                                        : image.label);
  ASSERT_EQ(read->volume.files.size(), source.names.size());
  for (std::size_t i = 0; i < source.names.size(); ++i) {
    // The same name may come twice, with other bytes.
    const auto placed = std::find_if(image.files.begin(), image.files.end(), [&](const PlacedFile& f) {
      return f.name == source.names[i] && f.size == source.contents[i].size();
    });
    ASSERT_NE(placed, image.files.end()) << source.names[i];
    const auto file = std::find_if(read->volume.files.begin(), read->volume.files.end(),
                                   [&](const VolumeFile& f) { return f.shortName == placed->shortName; });
    ASSERT_NE(file, read->volume.files.end()) << placed->shortName;
    EXPECT_TRUE(file->damage.empty()) << placed->shortName;
    EXPECT_EQ(file->size, source.contents[i].size());
    EXPECT_EQ(readVolumeFile(volumeSectors, read->volume, *file), source.contents[i]) << placed->shortName;
    ASSERT_TRUE(file->modified);
    const DosDateTime& at = source.times[i];
    EXPECT_EQ((std::vector<int>{file->modified->year, file->modified->month, file->modified->day,
                                file->modified->hour, file->modified->minute, file->modified->second}),
              (std::vector<int>{at.year, at.month, at.day, at.hour, at.minute, at.second / 2 * 2}));
  }
}

struct NameCase {
  const char* what;
  std::vector<std::string> names;
  std::vector<std::string> expected;  // short names, in the order of `names`
};

TEST(FloppyImageWriter, NamesBecomeUniqueUpperCaseShortNames) {
  // "My long song 2.T01" takes ~1 ahead of the earlier-listed "My long song name.T01", so
  // numbering does not follow input order. A number already held by a given 8.3 name is skipped,
  // which is why "longer name.t01" gets ~2. A replaced character, a dropped dot or a long
  // extension always forces a number.
  const std::vector<NameCase> cases = {
      {"8.3 names keep their name, in upper case", {"SONG.T01", "voice.syx", "A", "ALLDATA1.T02"},
       {"SONG.T01", "VOICE.SYX", "A", "ALLDATA1.T02"}},
      {"long names are cut and numbered",
       {"My long song name.T01", "My long song 2.T01", "verylongname.mid"},
       {"MYLONG~2.T01", "MYLONG~1.T01", "VERYLO~1.MID"}},
      {"extensions longer than three letters", {"song.midi", "SONG.MID"}, {"SONG~1.MID", "SONG.MID"}},
      {"characters MS-DOS does not allow, one _ per character",
       {"a+b=c.t01", "Ünïcode.mid", "semi;colon", "[x].syx"},
       {"A_B_C~1.T01", "_N_COD~1.MID", "SEMI_C~1", "_X_~1.SYX"}},
      {"spaces, leading and inner dots are dropped", {".hidden", "a.b.c.d", "x y.t01", "..."},
       {"HIDDEN~1", "ABC~1.D", "XY~1.T01", "_~1"}},
      {"a name that differs only in case collides", {"song.t01", "SONG.T01", "Song.T01"},
       {"SONG~2.T01", "SONG.T01", "SONG~1.T01"}},
      {"the same name twice", {"SONG.T01", "SONG.T01"}, {"SONG.T01", "SONG~1.T01"}},
      {"a numbered name never takes an 8.3 name given later", {"longer name.t01", "LONGER~1.T01"},
       {"LONGER~2.T01", "LONGER~1.T01"}},
  };
  for (const NameCase& c : cases) {
    Source source;
    for (std::size_t i = 0; i < c.names.size(); ++i) source.add(c.names[i], pattern(100 + i, static_cast<unsigned>(i)));
    const Result<FloppyImage> made = makeFloppyImage(FloppyFormat::doubleDensity720k, source.files(), "");
    ASSERT_TRUE(made) << c.what << ": " << made.errorText();
    std::vector<std::string> got;
    for (const PlacedFile& file : made->files) got.push_back(file.shortName);
    std::vector<std::string> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    // made->files comes in short-name order, so it is compared with the sorted expectation;
    // inOrder then maps each input name back to its short name.
    EXPECT_EQ(got, expected) << c.what << ": the directory is in short-name order";
    std::vector<std::string> inOrder;
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      const auto placed = std::find_if(made->files.begin(), made->files.end(), [&](const PlacedFile& f) {
        return f.name == c.names[i] && f.size == source.contents[i].size();
      });
      inOrder.push_back(placed == made->files.end() ? "" : placed->shortName);
    }
    EXPECT_EQ(inOrder, c.expected) << c.what;
    expectReadBack(made->sectors, *made, source);
  }
}

TEST(FloppyImageWriter, LabelsAndTimeStampsAreKeptWithinWhatFatHolds) {
  Source source;
  source.add("OLD.T01", pattern(10, 1), {1975, 6, 1, 12, 0, 0});
  source.add("FAR.T01", pattern(10, 2), {2200, 1, 1, 0, 0, 0});
  source.add("ODD.T01", pattern(10, 3), {2001, 13, 0, 25, 61, 59});
  const Result<FloppyImage> made =
      makeFloppyImage(FloppyFormat::highDensity1440k, source.files(), "my disk.1 ünï long");
  ASSERT_TRUE(made) << made.errorText();
  // The label is upper-cased, the dot and the non-ASCII letter become _, and it is cut to 11
  // characters: "MY DISK_1 " plus the _ for ü.
  EXPECT_EQ(made->label, "MY DISK_1 _");
  const auto volume = readFatVolume(made->sectors);
  ASSERT_TRUE(volume);
  std::map<std::string, std::vector<int>> times;
  for (const VolumeFile& file : volume->files) {
    times[file.shortName] = {file.modified->year, file.modified->month, file.modified->day,
                             file.modified->hour, file.modified->minute, file.modified->second};
  }
  // Stamps are clamped into FAT's range. 1975 becomes 1980-01-01 00:00:00, and 2200 becomes
  // 2107-12-31 23:59:58. In the odd stamp, month 13 becomes 12, day 0 becomes 1, hour 25 becomes
  // 23, minute 61 becomes 59 and second 59 becomes 58.
  EXPECT_EQ(times["OLD.T01"], (std::vector<int>{1980, 1, 1, 0, 0, 0}));
  EXPECT_EQ(times["FAR.T01"], (std::vector<int>{2107, 12, 31, 23, 59, 58}));
  EXPECT_EQ(times["ODD.T01"], (std::vector<int>{2001, 12, 1, 23, 59, 58}));
  // The boot sector names the label too.
  EXPECT_EQ(std::string(made->sectors.begin() + 43, made->sectors.begin() + 54), "MY DISK_1 _");

  const Result<FloppyImage> unlabelled = makeFloppyImage(FloppyFormat::highDensity1440k, source.files(), "  ");
  ASSERT_TRUE(unlabelled);
  EXPECT_EQ(unlabelled->label, "");
  // A label of only spaces counts as none. The boot sector gets "NO NAME" padded to 11, and the
  // reader reports an empty label.
  EXPECT_EQ(std::string(unlabelled->sectors.begin() + 43, unlabelled->sectors.begin() + 54), "NO NAME    ");
  EXPECT_EQ(readFatVolume(unlabelled->sectors)->label, "");
}

struct CapacityCase {
  const char* what;
  FloppyFormat format;
  std::vector<std::size_t> sizes;
  std::string refusal;  // empty when the files fit
};

TEST(FloppyImageWriter, FilesThatDoNotFitAreRefusedWithTheBytesNeededAndTheCapacity) {
  // On 720 KB, 712 clusters plus a 1025-byte file needing two more make 714 clusters (731136
  // bytes). On 1.44 MB, 2846 clusters plus two 1-byte files, each taking a whole 512-byte cluster,
  // make 2848. The 800000-byte file is the second, so the refusal names FILE1.BIN. The label
  // "SY77" takes one of 112 root entries, so 111 files fit and 112 do not.
  const std::vector<CapacityCase> cases = {
      {"an empty source", FloppyFormat::doubleDensity720k, {}, ""},
      {"exactly full", FloppyFormat::doubleDensity720k, {kCapacity720k - 1024, 1024}, ""},
      {"exactly full, high density", FloppyFormat::highDensity1440k, {kCapacity1440k}, ""},
      {"one byte over", FloppyFormat::doubleDensity720k, {kCapacity720k - 1024, 1025},
       "The files need 731136 bytes on the disk (714 clusters of 1024 bytes); a 720 KB disk holds 730112 bytes."},
      {"one byte over in slack alone", FloppyFormat::highDensity1440k, {kCapacity1440k - 512, 1, 1},
       "The files need 1458176 bytes on the disk (2848 clusters of 512 bytes); a 1.44 MB disk holds 1457664 bytes."},
      {"a file larger than the whole disk", FloppyFormat::doubleDensity720k, {10, 800000},
       "\"FILE1.BIN\" is 800000 bytes, more than a whole 720 KB disk holds (730112 bytes)."},
      {"more files than the root folder has entries", FloppyFormat::doubleDensity720k, std::vector<std::size_t>(112, 1),
       "112 files and the label need 113 entries in the root folder; a 720 KB disk's root folder holds 112."},
      {"as many as the root folder holds", FloppyFormat::doubleDensity720k, std::vector<std::size_t>(111, 1), ""},
  };
  for (const CapacityCase& c : cases) {
    Source source;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      source.add("FILE" + std::to_string(i) + ".BIN", pattern(c.sizes[i], static_cast<unsigned>(i)));
    }
    const Result<FloppyImage> made = makeFloppyImage(c.format, source.files(), "SY77");
    if (!c.refusal.empty()) {
      ASSERT_FALSE(made) << c.what;
      EXPECT_EQ(made.error().code, ErrorCode::refused) << c.what;
      EXPECT_EQ(made.errorText(), c.refusal) << c.what;
      continue;
    }
    ASSERT_TRUE(made) << c.what << ": " << made.errorText();
    // A set that fits always gives a full-size image, 737280 or 1474560 bytes, however few files
    // it holds.
    EXPECT_EQ(made->sectors.size(), c.format == FloppyFormat::highDensity1440k ? 1474560u : 737280u) << c.what;
    expectReadBack(made->sectors, *made, source);
  }
}

TEST(FloppyImageWriter, HfeImagesDecodeToTheSameSectors) {
  Source source;
  source.add("SONG.T01", pattern(40000, 7));
  source.add("My voices.J01", pattern(3000, 8));
  source.add("EMPTY.TXT", {});
  for (const FloppyFormat format : kFloppyFormats) {
    const Result<FloppyImage> made = makeFloppyImage(format, source.files(), "SY99");
    ASSERT_TRUE(made) << made.errorText();
    const Result<Bytes> hfe = makeHfeImage(format, made->sectors);
    ASSERT_TRUE(hfe) << hfe.errorText();
    const bool high = format == FloppyFormat::highDensity1440k;
    // Header: 80 cylinders, two sides, MFM at 250 or 500 kbit/s, 300 rpm.
    EXPECT_EQ((std::vector<int>{(*hfe)[9], (*hfe)[10], (*hfe)[11], (*hfe)[12] | (*hfe)[13] << 8,
                                (*hfe)[14] | (*hfe)[15] << 8}),
              (std::vector<int>{80, 2, 0, high ? 500 : 250, 300}));
    // One turn of the disk per side: 100 000 or 200 000 cells, in 49 or 98 blocks a track.
    EXPECT_EQ(hfe->size(), (2 + 80 * (high ? 98u : 49u)) * 512);

    const std::optional<HfeSectorImage> decoded = decodeHfeImage(*hfe);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sectorsPerTrack, high ? 18u : 9u);
    EXPECT_EQ(decoded->bytesPerSector, 512u);
    // The decoded sectors must equal the written image exactly, with no sector flagged bad.
    // expectReadBack is then given the HFE bytes, so readDiskImage has to recognise the format
    // itself.
    EXPECT_TRUE(decoded->sectors == made->sectors);
    EXPECT_EQ(std::count(decoded->badSectors.begin(), decoded->badSectors.end(), true), 0);
    expectReadBack(*hfe, *made, source);

    // 1000 bytes is not a whole disk image, so makeHfeImage refuses it with invalidInput.
    const Result<Bytes> wrongSize = makeHfeImage(format, ByteView(made->sectors).first(1000));
    ASSERT_FALSE(wrongSize);
    EXPECT_EQ(wrongSize.error().code, ErrorCode::invalidInput);
  }
}

// Random sets of files, names and sizes (seeded, so every run tries the
// same sets): each set either fits and reads back byte for byte, under
// unique 8.3 names, the same whatever order the files come in, or is
// refused because it needs more than the disk holds.
TEST(FloppyImageWriter, RandomFileSetsRoundTrip) {
  std::mt19937 random(2025);
  const std::vector<std::string> pieces = {"song", "SONG", "Voice", " ", ".", "..", "T01", "syx", "ü", "+", "_",
                                           "~1", "a", "LONG NAME", "7", "€", "[", "ALL"};
  int fitted = 0;
  int refused = 0;
  // There are 60 rounds of up to 39 names, each joined from one to four pieces, so names mix case,
  // spaces, dots, non-ASCII letters and ~1 look-alikes. A repeated name is skipped, so a round may
  // hold fewer files than count.
  for (int round = 0; round < 60; ++round) {
    const FloppyFormat format = kFloppyFormats[random() % 2];
    Source source;
    std::set<std::string> used;
    const std::size_t count = random() % 40;
    for (std::size_t i = 0; i < count; ++i) {
      std::string name;
      for (std::size_t p = 1 + random() % 4; p > 0; --p) name += pieces[random() % pieces.size()];
      if (!used.insert(name).second) continue;
      // One file in four draws a size below 200000 and the rest below 20000, so some sets outgrow
      // the disk while most fit.
      const std::size_t size = random() % 4 == 0 ? random() % 200000 : random() % 20000;
      // Days stop at 28 so every drawn date exists, and years run from 1980 to 2099, inside FAT's
      // range.
      source.add(name, pattern(size, random()),
                 {static_cast<int>(1980 + random() % 120), static_cast<int>(1 + random() % 12),
                  static_cast<int>(1 + random() % 28), static_cast<int>(random() % 24), static_cast<int>(random() % 60),
                  static_cast<int>(random() % 60)});
    }
    const Result<FloppyImage> made = makeFloppyImage(format, source.files(), "ROUND " + std::to_string(round));
    if (!made) {
      // There are at most 39 files, and none comes near a whole disk. So only the total-size
      // refusal can occur, not the root-folder or single-file one.
      EXPECT_NE(made.errorText().find("bytes on the disk"), std::string::npos) << made.errorText();
      ++refused;
      continue;
    }
    ++fitted;
    std::set<std::string> names;
    for (const PlacedFile& file : made->files) {
      EXPECT_TRUE(names.insert(file.shortName).second) << file.shortName;
      const auto dot = file.shortName.find('.');
      EXPECT_LE(file.shortName.substr(0, dot).size(), 8u) << file.shortName;
      if (dot != std::string::npos) {
        EXPECT_LE(file.shortName.size() - dot - 1, 3u) << file.shortName;
      }
      // Short names must hold no lower-case letter, space, + or bracket, all of which the pieces
      // can put into a long name.
      EXPECT_EQ(file.shortName.find_first_of("abcdefghijklmnopqrstuvwxyz +[]"), std::string::npos) << file.shortName;
    }
    expectReadBack(made->sectors, *made, source);

    Source shuffled;
    std::vector<std::size_t> order(source.names.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    // Bytes and times travel with each name, so the shuffled source differs from the original only
    // in order.
    for (const std::size_t i : order) shuffled.add(source.names[i], source.contents[i], source.times[i]);
    const Result<FloppyImage> again = makeFloppyImage(format, shuffled.files(), "ROUND " + std::to_string(round));
    ASSERT_TRUE(again);
    // Input order must change neither the image bytes nor the long-to-short name mapping.
    EXPECT_TRUE(again->sectors == made->sectors) << "round " << round;
    EXPECT_EQ(shortNames(*again), shortNames(*made));

    // In every tenth round that fits, the image also goes through makeHfeImage and is read back
    // from the HFE bytes.
    if (round % 10 == 0) {
      const Result<Bytes> hfe = makeHfeImage(format, made->sectors);
      ASSERT_TRUE(hfe);
      expectReadBack(*hfe, *made, source);
    }
  }
  // Makes sure the seeded draws reach both outcomes: more than 20 of the 60 rounds fit and at
  // least one is refused.
  EXPECT_GT(fitted, 20);
  EXPECT_GT(refused, 0);
}

// An independent reader: mtools lists every file with its size and copies
// each out byte for byte, and fsck.fat finds nothing wrong.
TEST(FloppyImageWriter, MtoolsAndFsckReadTheImages) {
  for (const char* tool : {"/usr/bin/mdir", "/usr/bin/mcopy", "/usr/sbin/fsck.fat"}) {
    // GTEST_SKIP here ends the whole test, so a missing tool skips it instead of failing it.
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " is not installed (mtools, dosfstools)";
  }
  Source source;
  source.add("DEMO_ALL.T01", pattern(70000, 1));
  source.add("My favourite song.K01", pattern(5000, 2));
  source.add("voices.syx", pattern(9000, 3));
  source.add("EMPTY.TXT", {});
  source.add("Ünïcode.mid", pattern(1025, 4));
  for (const FloppyFormat format : kFloppyFormats) {
    TempFolder work("vexmoor-floppy");
    const Result<FloppyImage> made = makeFloppyImage(format, source.files(), "SY77 DISK");
    ASSERT_TRUE(made) << made.errorText();
    const std::string image = (work / "disk.img").string();
    testing::writeFile(image, made->sectors);

    const testing::ShellRun fsck = testing::runShell("/usr/sbin/fsck.fat -n " + testing::quoted(image) + " 2>&1");
    // Its version line and the summary, nothing between: a finding is a
    // line of its own even where the exit code stays 0.
    EXPECT_EQ(fsck.exitCode, 0) << fsck.out;
    EXPECT_EQ(std::count(fsck.out.begin(), fsck.out.end(), '\n'), 2) << fsck.out;
    EXPECT_NE(fsck.out.find(" files, "), std::string::npos) << fsck.out;

    const std::string mtools = "MTOOLS_SKIP_CHECK=1 ";
    const testing::ShellRun listing = testing::runShell(mtools + "mdir -a -i " + testing::quoted(image) + " :: 2>&1");
    ASSERT_EQ(listing.exitCode, 0) << listing.out;
    EXPECT_NE(listing.out.find("SY77 DISK"), std::string::npos) << listing.out;
    for (const PlacedFile& file : made->files) {
      const auto dot = file.shortName.find('.');
      std::string base = file.shortName.substr(0, dot);
      // The expected mdir line is the base padded to 8, a space, the extension padded to 3, then
      // the size right-aligned in 10 columns and a space. EMPTY.TXT gives "EMPTY    TXT", nine
      // spaces, then "0 ".
      base.resize(8, ' ');
      const std::string extension = dot == std::string::npos ? "" : file.shortName.substr(dot + 1);
      // "SONG     T01      5000 2024-05-17  13:45"
      std::string size = std::to_string(file.size);
      const std::string expected = base + " " + extension + std::string(3 - extension.size(), ' ') +
                                   std::string(10 - size.size(), ' ') + size + " ";
      EXPECT_NE(listing.out.find(expected), std::string::npos) << expected << "\n" << listing.out;

      // Each copy goes to its own file named by the file's index in made->files, so copies never
      // overwrite each other.
      const auto out = work / ("out-" + std::to_string(&file - made->files.data()));
      const testing::ShellRun copy = testing::runShell(mtools + "mcopy -n -i " + testing::quoted(image) + " " +
                                                       testing::quoted("::/" + file.shortName) + " " +
                                                       testing::quoted(out.string()) + " 2>&1");
      ASSERT_EQ(copy.exitCode, 0) << copy.out;
      // The source names here are all different, so the first name match finds the right original
      // bytes.
      const auto index = std::find(source.names.begin(), source.names.end(), file.name) - source.names.begin();
      EXPECT_EQ(testing::fileBytes(out), source.contents[static_cast<std::size_t>(index)]) << file.shortName;
    }
  }
}

}  // namespace
}  // namespace vexmoor
