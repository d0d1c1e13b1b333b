#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/fat_image_maker.hpp"
#include "vexmoor/app/app.hpp"

// Making a floppy image through the application interface: which files of
// a loaded source go on it, the request for them, and requests whose bytes
// do not match their records.
namespace vexmoor {
namespace {

ScannedFile scanned(const std::string& path, const Bytes& content) {
  const std::string name = path.substr(path.rfind('/') + 1);
  const Result<ScannedFile> file = app::scanFile(PickedFile{name, content.size(), 0, path}, content, "");
  EXPECT_TRUE(file) << file.errorText();
  return file ? *file : ScannedFile{};
}

TEST(AppMakeImage, TheInstrumentsFilesGoOnTheImageUnlessAll) {
  struct FileCase {
    const char* path;
    Bytes content;
    bool instrumentLoads;
  };
  const std::vector<FileCase> cases = {
      {"D/SONG.T01", {1, 2, 3}, true},        {"D/seq.k12", {1}, true},
      {"D/BANK.J01", {1}, true},               {"D/ONE.M01", {1}, true},
      {"D/PERF.X01", {1}, true},               {"D/E.L01", {1}, true},
      {"D/N.A02", {1}, true},                  {"D/S.W01", {1}, true},
      {"D/C.C01", {1}, true},                  {"D/M.B01", {1}, true},
      {"D/tune.mid", {1}, true},               {"D/dump.syx", {1}, true},
      {"D/noext", {0xF0, 0x43, 0xF7}, true},  // SysEx by its bytes
      {"D/song", {'M', 'T', 'h', 'd'}, true},  // MIDI by its bytes
      {"D/notes.txt", {1}, false},             {"D/SONG.T1", {1}, false},
      {"D/SONG.T001", {1}, false},             {"D/SONG.Z01", {1}, false},
      {"D/other.img", {1}, false},
  };
  std::vector<ScannedFile> files;
  std::vector<std::size_t> instrument;
  std::vector<std::size_t> every;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    files.push_back(scanned(cases[i].path, cases[i].content));
    if (cases[i].instrumentLoads) instrument.push_back(i);
    every.push_back(i);
  }
  const app::LoadedSource loaded(SourceRecord{SourceKind::folder, "D", files.size(), std::nullopt, ""}, files);
  EXPECT_EQ(loaded.filesForImage(false), instrument);
  EXPECT_EQ(loaded.filesForImage(true), every);
  // A load without a source has nothing to put on an image.
  EXPECT_EQ(app::LoadedSource(std::nullopt, files).filesForImage(true), std::vector<std::size_t>{});
}

// An image source's own record is the disk the files came from, never a
// file on the new one; the files of its volume are.
TEST(AppMakeImage, AnImageSourceGivesTheFilesOfItsVolume) {
  const testing::TempFolder work{"vexmoor-app-make-image"};
  const Bytes image = testing::makeFatImage(work, "720", {{"SONG.T01", {1, 2, 3}}, {"README.TXT", {4}}});
  const Result<ImageSourceScan> scan = app::scanImage(PickedFile{"DISK.IMG", image.size(), 0, ""}, image, "");
  ASSERT_TRUE(scan);
  std::vector<std::string> chosen;
  for (const std::size_t i : app::LoadedSource(scan->source, scan->files).filesForImage(true)) {
    chosen.push_back(scan->files[i].path);
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"DISK.IMG_files/SONG.T01", "DISK.IMG_files/README.TXT"}));
  // An image without a volume is only itself: nothing goes on the new one.
  const Bytes noVolume(5000, 0xE5);
  const Result<ImageSourceScan> raw = app::scanImage(PickedFile{"RAW.IMG", noVolume.size(), 0, ""}, noVolume, "");
  ASSERT_TRUE(raw);
  EXPECT_EQ(app::LoadedSource(raw->source, raw->files).filesForImage(true), std::vector<std::size_t>{});
}

// The request names the files at the indices, in the order given, as the
// directory will: path, name, size and the time they were modified.
TEST(AppMakeImage, TheLoadedSourceMakesTheRequestForItsFiles) {
  ScannedFile dated = scanned("D/A.T01", {1, 2, 3});
  dated.modified = "2024-05-17T13:45:30.000Z";
  const ScannedFile plain = scanned("D/sub/B.K02", {4, 5});
  const app::LoadedSource loaded(SourceRecord{SourceKind::folder, "D", 2, std::nullopt, ""}, {dated, plain});

  const std::vector<std::size_t> order = {1, 0};
  const Result<app::ImageRequest> request = loaded.imageRequest(app::ImageFormat::hfe1440k, "SY99", order);
  ASSERT_TRUE(request) << request.errorText();
  EXPECT_EQ(app::json::compact(*request),
            R"({"format":"hfe-1440k","label":"SY99","files":[{"path":"D/sub/B.K02","name":"B.K02","size":2},)"
            R"({"path":"D/A.T01","name":"A.T01","size":3,"modified":"2024-05-17T13:45:30.000Z"}]})");

  const std::vector<std::size_t> past = {0, 2};
  const Result<app::ImageRequest> refused = loaded.imageRequest(app::ImageFormat::sector720k, "", past);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, ErrorCode::invalidInput);
  EXPECT_EQ(refused.errorText(), "file 2 is not among the 2 loaded files");
}

TEST(AppMakeImage, ContentsThatDoNotMatchTheRequestAreRefused) {
  app::ImageRequest request;
  request.files.push_back({"D/SONG.T01", "SONG.T01", 3, {}});
  const Bytes three = {1, 2, 3};
  const Bytes two = {1, 2};
  struct ContentCase {
    const char* what;
    std::vector<app::ByteSpan> contents;
    const char* says;
  };
  for (const ContentCase& c : {ContentCase{"none", {}, "1 files but 0 contents"},
                               ContentCase{"too short", {app::ByteSpan(two)}, "D/SONG.T01 is 2 bytes, not the 3"},
                               ContentCase{"one too many", {app::ByteSpan(three), app::ByteSpan(three)},
                                           "1 files but 2 contents"}}) {
    SCOPED_TRACE(c.what);
    const Result<app::MadeImage> made = app::makeImage(request, c.contents);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error().code, ErrorCode::invalidInput);
    EXPECT_NE(made.errorText().find(c.says), std::string::npos) << made.errorText();
  }
  const std::vector<app::ByteSpan> right = {app::ByteSpan(three)};
  const Result<app::MadeImage> made = app::makeImage(request, right);
  ASSERT_TRUE(made) << made.errorText();
  EXPECT_EQ(made->record.files.front().shortName, "SONG.T01");
  EXPECT_EQ(made->record.byteSize, 737280u);
}

// The JSON edge takes the contents one after another and cuts them by the
// request's sizes: the same image as the typed call, or a refusal when the
// bytes are not exactly those sizes.
TEST(AppMakeImage, JoinedContentsAreCutByTheRequestsSizes) {
  app::ImageRequest request;
  request.files.push_back({"D/A.T01", "A.T01", 3, "2024-05-17T13:45:30.000Z"});
  request.files.push_back({"D/B.T02", "B.T02", 2, std::nullopt});
  const Bytes a = {1, 2, 3};
  const Bytes b = {4, 5};
  const std::vector<app::ByteSpan> apart = {app::ByteSpan(a), app::ByteSpan(b)};
  const Result<app::MadeImage> typed = app::makeImage(request, apart);
  ASSERT_TRUE(typed) << typed.errorText();
  const std::string requestJson = app::json::compact(request);

  const Bytes joined = {1, 2, 3, 4, 5};
  const Result<app::MadeImage> edge = app::json::makeImage(requestJson, joined);
  ASSERT_TRUE(edge) << edge.errorText();
  EXPECT_EQ(edge->bytes, typed->bytes);
  for (const Bytes& wrong : {Bytes{1, 2, 3, 4}, Bytes{1, 2, 3, 4, 5, 6}, Bytes{}}) {
    const Result<app::MadeImage> refused = app::json::makeImage(requestJson, wrong);
    ASSERT_FALSE(refused) << wrong.size();
    EXPECT_NE(refused.errorText().find("not the sizes of the request's files"), std::string::npos);
  }
}

TEST(AppMakeImage, TheSuggestedFileNameFollowsTheLabelAndFormat) {
  struct NameCase {
    app::ImageFormat format;
    const char* label;
    const char* name;
  };
  for (const NameCase& c : {NameCase{app::ImageFormat::sector720k, "", "VEXMOOR.img"},
                            NameCase{app::ImageFormat::sector1440k, "SY99 DISK", "SY99_DISK.img"},
                            NameCase{app::ImageFormat::hfe720k, "a/b", "a_b.hfe"},
                            NameCase{app::ImageFormat::hfe1440k, "", "VEXMOOR.hfe"}}) {
    app::ImageRequest request;
    request.format = c.format;
    request.label = c.label;
    EXPECT_EQ(app::imageFileName(request), c.name) << c.label;
  }
}

}  // namespace
}  // namespace vexmoor
