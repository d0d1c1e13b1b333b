/*
 * Builds FAT12 floppy images in a temporary folder, scans them through the JSON application
 * interface and checks the results end to end. scan wraps scanImage with a picked-file record and
 * the image's SHA-256, recordAt finds a file record by path, and renderedLog renders the load
 * messages in one language. The tests cover one volume read from both a plain and an HFE-encoded
 * image, and refusals when an entry's bytes are asked of the wrong image or record. They also
 * cover an image with no FAT12 volume, a looping cluster chain, and a file recovered from a
 * deleted entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "support/fat_image_maker.hpp"
#include "support/hfe_encoder.hpp"
#include "vexmoor/app/app.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/common/sha256.hpp"

// An image source through the application interface: the volume's files as
// records, their bytes read again for a package, the damage in the log,
// the tree and the reports.
namespace vexmoor {
namespace {

using testing::ImageFile;
using testing::TempFolder;

Json parsed(const Result<std::string>& reply) {
  EXPECT_TRUE(reply.ok()) << reply.errorText();
  // A failed reply is reported by the EXPECT and then parsed as null, so the test carries on
  // instead of throwing.
  return Json::parse(reply.ok() ? reply.value() : "null");
}

// Seeded pseudo-random bytes with head copied over the start, so the same seed always gives the
// same content. size must be at least head's length; for example, "MThd" into 700 bytes replaces
// only the first four.
Bytes content(const std::string& head, std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  std::copy(head.begin(), head.end(), bytes.begin());
  return bytes;
}

const std::vector<ImageFile>& diskFiles() {
  // Fixed seeds keep every file's hash the same from run to run. The VOICES entry sits in a
  // subfolder and has a long name with spaces.
  static const std::vector<ImageFile> files = {
      {"DEMO_ALL.T01", content("SY80 ALL  SY80_SEQALLCOM-KSEQ", 40000, 1)},
      {"VOICES/Strings and pads.J01", content("SY1 SYNALL", 3000, 2)},
      {"PERFORM1.X01", content("MThd", 700, 3)},
  };
  return files;
}

std::string picked(const std::string& name, std::size_t size) {
  // A picked-file record as a front end hands it over, with a fixed lastModified.
  return Json{{"name", name}, {"size", size}, {"lastModified", 1700000000000}, {"relativePath", ""}}.dump();
}

Json scan(const std::string& name, const Bytes& image) {
  // The third argument is the image's own hash, which comes back as the first record's sha256.
  return parsed(app::json::scanImage(picked(name, image.size()), image, app::sha256Hex(image)));
}

const Json* recordAt(const Json& files, const std::string& path) {
  for (const Json& file : files) {
    // Returns the first match; null tells the caller that no record has that path.
    if (file.at("path") == path) return &file;
  }
  return nullptr;
}

std::vector<std::string> renderedLog(const Json& scanned, const std::string& language) {
  std::vector<std::string> lines;
  // The load messages need both the source record and the file list.
  for (const Json& message : parsed(app::json::loadMessages(scanned.at("source").dump(), scanned.at("files").dump()))) {
    const Result<std::string> line = app::json::renderMessage(language, message.dump());
    EXPECT_TRUE(line.ok()) << line.errorText();
    lines.push_back(line.value());
  }
  return lines;
}

bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(AppImage, AVolumesFilesFollowTheImageAndReadBackByteForByte) {
  TempFolder work("vexmoor-app-image");
  const Bytes image = testing::makeFatImage(work, "720", diskFiles());
  testing::HfeLayout layout;
  // The same volume is scanned as a raw image and as its HFE encoding, and both must yield the
  // same files.
  for (const auto& [name, bytes] : {std::pair<std::string, Bytes>{"DISK.IMG", image},
                                    std::pair<std::string, Bytes>{"DISK.HFE", testing::encodeHfe(image, layout)}}) {
    SCOPED_TRACE(name);
    const Json scanned = scan(name, bytes);
    const Json& source = scanned.at("source");
    EXPECT_EQ(source.at("kind"), "image");
    // Four records: the image itself first, then its three files.
    EXPECT_EQ(source.at("fileCount"), 4);
    const std::string note = source.at("note");
    EXPECT_NE(note.find("FAT12 volume \"SYDISK\""), std::string::npos) << note;
    EXPECT_NE(note.find("720 KB, 80 cylinders, 2 sides, 9 sectors per track; 3 files."), std::string::npos) << note;

    const Json& files = scanned.at("files");
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].at("path"), name);
    EXPECT_EQ(files[0].at("sha256"), app::sha256Hex(bytes));
    EXPECT_EQ(files[0].at("detection").at("type"), "disk-image");
    EXPECT_EQ(files[0].at("detection").at("confidence"), "confirmed");
    EXPECT_EQ(files[0].at("detection").at("notes")[0], note);
    for (const ImageFile& original : diskFiles()) {
      // Inner files are listed under the image name plus "_files/" and keep their folder, as in
      // DISK.IMG_files/VOICES/Strings and pads.J01.
      const Json* record = recordAt(files, name + "_files/" + original.path);
      ASSERT_NE(record, nullptr) << original.path;
      EXPECT_EQ(record->at("sha256"), sha256Hex(original.content));
      EXPECT_EQ(record->at("modified"), "2023-11-14T22:13:20.000Z");
      EXPECT_TRUE(record->at("imageEntry").at("warnings").empty());
      // Reading the bytes again from the image with the record must give the original content byte
      // for byte.
      const Result<Bytes> again = app::json::imageEntryBytes(bytes, record->dump());
      ASSERT_TRUE(again.ok()) << again.errorText();
      EXPECT_EQ(*again, original.content);
    }
    // Detection and container analysis as for the same files in a folder.
    const Json& demo = *recordAt(files, name + "_files/DEMO_ALL.T01");
    EXPECT_EQ(demo.at("detection").at("type"), "all-data");
    EXPECT_TRUE(demo.contains("containerAnalysis"));
    // The long name also gets its 8.3 short name in the image entry.
    EXPECT_EQ(recordAt(files, name + "_files/VOICES/Strings and pads.J01")->at("imageEntry").at("shortName"),
              "STRING~1.J01");
    EXPECT_TRUE(anyContains(renderedLog(scanned, "en"), "Disk image volume read: 3 file(s) inside " + name));
  }
}

TEST(AppImage, BytesAreReadOnlyForAFileOfThatImage) {
  TempFolder work("vexmoor-app-image");
  const Bytes image = testing::makeFatImage(work, "720", diskFiles());
  const Json files = scan("DISK.IMG", image).at("files");
  const Json& record = *recordAt(files, "DISK.IMG_files/PERFORM1.X01");
  // A second image of another size, holding a different file, for the wrong-image case.
  const Bytes other = testing::makeFatImage(work, "1440", {{"OTHER.TXT", content("x", 10, 4)}});
  const struct {
    const char* name;
    Bytes image;
    std::string record;
  } cases[] = {
      {"another image", other, record.dump()},
      {"not an image", content("", 2000, 5), record.dump()},
      {"the image's own record", image, files[0].dump()},
      {"not a record", image, "{}"},
  };
  for (const auto& c : cases) {
    const Result<Bytes> reply = app::json::imageEntryBytes(c.image, c.record);
    EXPECT_FALSE(reply.ok()) << c.name;
    EXPECT_FALSE(reply.errorText().empty()) << c.name;
  }
}

TEST(AppImage, AnImageWithoutAFat12VolumeStaysOneRawFile) {
  // content is asked for at least one byte and then cut to the size, so size 0 gives an empty
  // image.
  for (const std::size_t size : {std::size_t{0}, std::size_t{4096}, std::size_t{737280}}) {
    const Bytes bytes = content("", std::max<std::size_t>(size, 1), 7);
    const Json scanned = scan("RANDOM.IMG", Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
    // With no FAT12 volume found, the image stays one raw record carrying exactly this note.
    EXPECT_EQ(scanned.at("source").at("note"),
              "Disk image filesystem parsing is not implemented yet; file is preserved as a raw source.");
    EXPECT_EQ(scanned.at("source").at("fileCount"), 1);
    ASSERT_EQ(scanned.at("files").size(), 1u);
    EXPECT_EQ(scanned.at("files")[0].at("detection").at("notes")[0], "Image selected; filesystem parsing is future work.");
  }
}

TEST(AppImage, DamageIsInTheRecordTheLogTheTreeAndTheReports) {
  TempFolder work("vexmoor-app-image");
  Bytes image = testing::makeFatImage(work, "720", diskFiles());
  // The name is given in the directory's 8.3 form, without the dot.
  const std::uint32_t first = testing::firstClusterOf(image, "DEMO_ALLT01");
  testing::setFatEntry(image, 3, first + 3, first);  // a loop after four clusters
  const Json scanned = scan("DISK.IMG", image);
  const Json& record = *recordAt(scanned.at("files"), "DISK.IMG_files/DEMO_ALL.T01");
  // 4096 bytes: the four clusters read before the loop, 1024 bytes each.
  EXPECT_EQ(record.at("size"), 4096);
  EXPECT_EQ(record.at("imageEntry").at("warnings"),
            Json::parse(R"([{"code":"chain-loop","text":"The cluster chain loops back on itself; the file was read up to the loop."}])"));
  // The volume note counts the damaged files.
  EXPECT_NE(scanned.at("source").at("note").get<std::string>().find("1 file could not be read intact."), std::string::npos);

  EXPECT_TRUE(anyContains(renderedLog(scanned, "en"),
                          "Damaged on the disk image: DISK.IMG_files/DEMO_ALL.T01: the cluster chain loops back on itself"));
  EXPECT_TRUE(anyContains(renderedLog(scanned, "ru"),
                          "Повреждение в образе диска: DISK.IMG_files/DEMO_ALL.T01: цепочка кластеров замыкается в петлю"));

  // The tree is built from the file list, and the damaged file's root node is found by its
  // sourceFile.
  app::json::Results results(scanned.at("files").dump());
  ASSERT_TRUE(results.error().empty()) << results.error();
  std::string demoId;
  for (const Json& root : Json::parse(results.roots())) {
    if (root.at("sourceFile") == "DISK.IMG_files/DEMO_ALL.T01") demoId = root.at("id");
  }
  ASSERT_FALSE(demoId.empty());
  EXPECT_NE(Json::parse(results.node(demoId)).at("status").get<std::string>().find("Damaged on the disk image"),
            std::string::npos);
  EXPECT_NE(Json::parse(results.nodeDetails(demoId)).at("note").get<std::string>().find("loops back on itself"),
            std::string::npos);

  // The report gets the source, the files and a fixed generation time, so its text is stable.
  const Json window = {{"source", scanned.at("source")}, {"files", scanned.at("files")},
                       {"generatedAt", "2026-01-01T00:00:00.000Z"}};
  const Json report = parsed(app::json::reportRecord(window.dump()));
  const Result<std::string> text = app::json::reportText(report.dump());
  ASSERT_TRUE(text.ok()) << text.errorText();
  EXPECT_NE(text.value().find("DISK.IMG_files/DEMO_ALL.T01: The cluster chain loops back on itself"), std::string::npos);
  EXPECT_NE(text.value().find("damaged on the disk image"), std::string::npos);
}

TEST(AppImage, ARecoveredFileIsMarkedInTheRecordTheLogTheTreeAndTheReports) {
  TempFolder work("vexmoor-app-image");
  testing::makeFatImage(work, "720", diskFiles());
  // An image in which PERFORM1.X01 is no longer a live file; the test expects it only as a
  // recovered entry.
  const Bytes image = testing::deleteThenCopy(work, "720", {"PERFORM1.X01"}, {});
  const Json scanned = scan("DISK.IMG", image);
  const Json& files = scanned.at("files");
  EXPECT_EQ(recordAt(files, "DISK.IMG_files/PERFORM1.X01"), nullptr);
  // A recovered file goes under _recovered/, and its first character reads as "_", as in
  // _ERFORM1.X01.
  const Json* record = recordAt(files, "DISK.IMG_files/_recovered/_ERFORM1.X01");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->at("name"), "_ERFORM1.X01");
  EXPECT_EQ(record->at("sha256"), sha256Hex(diskFiles()[2].content));
  const Json& warnings = record->at("imageEntry").at("warnings");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].at("code"), "recovered");
  const Result<Bytes> again = app::json::imageEntryBytes(image, record->dump());
  ASSERT_TRUE(again.ok()) << again.errorText();
  EXPECT_EQ(*again, diskFiles()[2].content);
  // The live files are as they were.
  EXPECT_TRUE(recordAt(files, "DISK.IMG_files/DEMO_ALL.T01")->at("imageEntry").at("warnings").empty());
  const std::string note = scanned.at("source").at("note");
  EXPECT_NE(note.find("1 file recovered from deleted entries"), std::string::npos) << note;
  // Recovery is not damage: the note must not speak of files that could not be read intact.
  EXPECT_EQ(note.find("could not be read intact"), std::string::npos) << note;

  EXPECT_TRUE(anyContains(renderedLog(scanned, "en"),
                          "Recovered from a deleted entry on the disk image: DISK.IMG_files/_recovered/_ERFORM1.X01"));
  EXPECT_TRUE(anyContains(renderedLog(scanned, "ru"),
                          "Файл восстановлен из удаленной записи образа диска: DISK.IMG_files/_recovered/_ERFORM1.X01"));
  EXPECT_FALSE(anyContains(renderedLog(scanned, "en"), "Damaged on the disk image"));

  app::json::Results results(files.dump());
  ASSERT_TRUE(results.error().empty()) << results.error();
  std::string id;
  for (const Json& root : Json::parse(results.roots())) {
    if (root.at("sourceFile") == "DISK.IMG_files/_recovered/_ERFORM1.X01") id = root.at("id");
  }
  ASSERT_FALSE(id.empty());
  const std::string status = Json::parse(results.node(id)).at("status");
  EXPECT_NE(status.find("Recovered: deleted on the disk image"), std::string::npos) << status;
  // The status names the recovery and says nothing of damage.
  EXPECT_EQ(status.find("Damaged"), std::string::npos) << status;
  EXPECT_NE(Json::parse(results.nodeDetails(id)).at("note").get<std::string>().find("Deleted on the disk"),
            std::string::npos);

  const Json window = {{"source", scanned.at("source")}, {"files", files}, {"generatedAt", "2026-01-01T00:00:00.000Z"}};
  const Result<std::string> text = app::json::reportText(parsed(app::json::reportRecord(window.dump())).dump());
  ASSERT_TRUE(text.ok()) << text.errorText();
  EXPECT_NE(text.value().find("_recovered/_ERFORM1.X01: Deleted on the disk"), std::string::npos);
  EXPECT_NE(text.value().find("recovered, deleted on the disk image"), std::string::npos);
}

}  // namespace
}  // namespace vexmoor
