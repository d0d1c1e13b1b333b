/*
 * Drives app::json::PackageRun through its JSON step protocol the way a front end would. The
 * constructor parses a request, next() hands out one step as JSON text, and complete() answers
 * that step, adding entry bytes when the step is readEntry. The drive helper answers every step
 * from an in-memory Source and records each written file by path. Tests use it to compare what
 * runs write across request forms, failed writes and malformed outcomes. The last tests pin the
 * exact text of each step shape and the errors given when a shape is read back.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "fixtures/packages/package_source_files.hpp"
#include "fixtures/voice/voice_bank_fixture.hpp"
#include "vexmoor/app/loaded_source.hpp"
#include "vexmoor/app/json.hpp"
#include "vexmoor/common/json.hpp"
#include "vexmoor/common/json_read.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// A package run driven through its JSON steps, as the page and the native
// driver drive it.
namespace vexmoor {
namespace {

// Keeps the scanned records and their raw contents at matching indices, so a step's entryIndex
// picks out both the record sent in the request and the bytes handed back to the run.
struct Source {
  std::vector<ScannedFile> files;
  std::vector<Bytes> contents;

  void add(const std::string& path, Bytes content) {
    // The name is the text after the last slash. With no slash, rfind gives npos, npos + 1 wraps
    // to 0, and the whole path becomes the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    // The size comes from the content and the modification time is 0. Every record here is scanned
    // with DigestService::available.
    files.push_back(readScannedFile(PickedFile{name, content.size(), 0, path}, content, DigestService::available));
    contents.push_back(std::move(content));
  }

  // Builds the request the page sends: the given action, a fixed folder name, a null source, every
  // scanned record in add order, one log line and a fixed now value. Tests erase or overwrite
  // fields of this object to make bare or broken requests.
  Json request(const std::string& action) const {
    Json list = Json::array();
    for (const ScannedFile& file : files) list.push_back(toJson(file));
    return Json{{"action", action},     {"backupFolderName", "Vexmoor_Test"},
                {"source", nullptr},    {"files", list},
                {"sessionLog", {"[00:30:00] Ready. Select a folder, image, or mock disk."}},
                {"now", 1779000005000}};
  }
};

// Collects file bytes by package path as a run writes them.
struct Written {
  std::map<std::string, Bytes> files;
  Json last;  // the step that ended the run
};

// Performs every step in memory; `failWrite` names a path whose write fails.
Written drive(app::json::PackageRun& run, const Source& source, const std::string& failWrite = "") {
  Written written;
  // Loops until the run yields a terminal step. Each other step is answered exactly once, because
  // next() keeps returning a step until complete() is called for it.
  for (;;) {
    const Json step = Json::parse(run.next());
    const std::string kind = step["kind"];
    if (kind == "finished" || kind == "failed") {
      written.last = step;
      return written;
    }
    if (kind == "readEntry") {
      // A readEntry step is answered with the entry's bytes beside the outcome. at() throws if the
      // run asks for an index the source does not hold.
      run.complete(R"({"done":true})", source.contents.at(step["entryIndex"].get<std::size_t>()));
      continue;
    }
    if (kind == "write") {
      const std::string path = step["path"];
      // A path may be written once per run. A second write of the same path is reported as a test
      // failure, but its bytes still replace the stored ones.
      EXPECT_EQ(written.files.count(path), 0u) << "written twice: " << path;
      // The chosen path is answered with done false and a message and is never stored, so the run
      // sees the write fail.
      if (path == failWrite) {
        run.complete(R"({"done":false,"message":"disk full"})");
        continue;
      }
      const std::string content = step["content"];
      // Text content arrives inline in the step. Bytes content must be fetched through stepBytes()
      // before complete(), and its length must match the step's size field. Any other content must
      // be entry, a copy of a source entry.
      if (content == "text") {
        const std::string text = step["text"];
        written.files[path] = Bytes(text.begin(), text.end());
      } else if (content == "bytes") {
        const app::ByteSpan bytes = run.stepBytes();
        EXPECT_EQ(bytes.size(), step["size"].get<std::size_t>());
        written.files[path] = Bytes(bytes.begin(), bytes.end());
      } else {
        EXPECT_EQ(content, "entry");
        written.files[path] = source.contents.at(step["entryIndex"].get<std::size_t>());
      }
    }
    // Every write that did not fail is acknowledged here, whatever its content, along with every
    // other non-terminal step.
    run.complete(R"({"done":true})");
  }
}

TEST(PackageRunJson, AnExportNamesExactlyTheFilesItWrote) {
  Source source;
  source.add("DISK/A?B.K01", testing::convertibleKxx());
  source.add("DISK/SONG.MID", testing::kStandardMidi);
  app::json::PackageRun run(source.request("midi").dump());
  const Written written = drive(run, source);
  ASSERT_EQ(written.last["kind"], "finished") << written.last.dump();
  // Each of these paths must be written exactly once. The question mark in A?B.K01 becomes an
  // underscore in the MIDI and debug names, while SONG.MID keeps its own name under midi/.
  for (const std::string path : {"midi/A_B.mid", "debug/A_B.decode.json", "debug/A_B.decode.txt", "midi/SONG.MID",
                                 "reports/disk_report.txt", "reports/disk_report.json", "logs/session_log.txt",
                                 "manifest.json"}) {
    EXPECT_EQ(written.files.count(path), 1u) << path;
  }
  // The finished step carries the result, whose first exported file names the cleaned MIDI path
  // and its debug JSON. The debug JSON in turn names the cleaned MIDI file.
  const Json exported = written.last["result"]["midiDecode"]["exportedFiles"][0];
  EXPECT_EQ(exported["midi"], "midi/A_B.mid");
  EXPECT_EQ(exported["debug"], "debug/A_B.decode.json");
  const Bytes& debug = written.files.at("debug/A_B.decode.json");
  EXPECT_EQ(Json::parse(debug)["cleanMidiFileName"], "A_B.mid");
  // report() is read after the run ends, and it carries the folder name from the request.
  const Json report = Json::parse(run.report());
  EXPECT_EQ(report["backup"]["backupFolderName"], "Vexmoor_Test");
}

// The page hands its records in once and names none in the request: every
// action writes what a request carrying them writes, and the run keeps its
// own copy, so a load replaced mid-way leaves it whole.
TEST(PackageRunJson, ARunOfALoadedSourceWritesWhatARequestWithItsRecordsWrites) {
  Source source;
  source.add("DISK/A?B.K01", testing::convertibleKxx());
  source.add("DISK/SONG.MID", testing::kStandardMidi);
  source.add("DISK/VOICES.T02", testing::voiceBank(3));
  for (const std::string action : {"backup", "midi", "voice-sysex"}) {
    SCOPED_TRACE(action);
    const Json whole = source.request(action);
    // The bare request has neither source nor files, so the run can learn the records only from
    // the LoadedSource.
    Json bare = whole;
    bare.erase("source");
    bare.erase("files");
    auto loaded = std::make_unique<app::LoadedSource>(std::nullopt, source.files);
    app::json::PackageRun run(bare.dump(), *loaded);
    // The LoadedSource is destroyed before the run takes any step, so every later step must come
    // from the run's own copy of the records.
    loaded.reset();
    app::json::PackageRun expected(whole.dump());
    const Written mine = drive(run, source);
    const Written theirs = drive(expected, source);
    ASSERT_EQ(mine.last["kind"], "finished") << mine.last.dump();
    // Both runs are answered from the same source bytes, so any difference in written files or
    // report can only come from how the records reached the run.
    EXPECT_EQ(mine.files, theirs.files);
    EXPECT_EQ(run.report(), expected.report());
  }
}

TEST(PackageRunJson, AFailedStepIsReportedWithItsOwnText) {
  Source source;
  source.add("DISK/VOICE.T01", testing::voiceBank(5));
  app::json::PackageRun run(source.request("voice-sysex").dump());
  // The failing path is the SysEx file written for VOICE.T01. The run must end failed with the
  // outcome's message as its failure, word for word.
  const Written written = drive(run, source, "sysex/VOICE.syx");
  ASSERT_EQ(written.last["kind"], "failed");
  EXPECT_EQ(written.last["failure"], "disk full");
}

TEST(PackageRunJson, AnOutcomeThatDoesNotReadFailsTheStep) {
  Source source;
  source.add("DISK/SONG.MID", testing::kStandardMidi);
  app::json::PackageRun run(source.request("midi").dump());
  while (Json::parse(run.next())["kind"] != "write") run.complete(R"({"done":true})");
  // The outcome for the first write is not valid JSON. Further steps are answered as done until a
  // terminal step appears, and that step must be the failure.
  run.complete("{not json");
  Json step = Json::parse(run.next());
  while (step["kind"] != "failed" && step["kind"] != "finished") {
    run.complete(R"({"done":true})");
    step = Json::parse(run.next());
  }
  ASSERT_EQ(step["kind"], "failed");
  // Only the phrase is checked, not the whole failure text.
  EXPECT_NE(step["failure"].get<std::string>().find("could not be read"), std::string::npos) << step.dump();
}

TEST(PackageRunJson, NextRepeatsTheStepUntilItIsCompleted) {
  Source source;
  source.add("DISK/SONG.MID", testing::kStandardMidi);
  app::json::PackageRun run(source.request("backup").dump());
  // Two calls to next() with no complete() between them give identical text. Only complete() moves
  // the run on.
  const std::string first = run.next();
  EXPECT_EQ(run.next(), first);
  run.complete(R"({"done":true})");
  EXPECT_NE(run.next(), first);
}

TEST(PackageRunJson, ARequestThatDoesNotReadOrBreaksARuleFailsWithItsReason) {
  Source source;
  // One 32-byte K01 record makes the request otherwise valid, and each case below changes a single
  // field of it.
  source.add("DISK/SONG.K01", Bytes(32, 0));
  struct Case {
    std::string action;
    std::string field;
    Json value;
    std::string reason;
  };
  for (const Case& c : std::vector<Case>{
           {"mdi", "mode", "file", "request.action: unknown package action \"mdi\""},
           {"backup", "mode", "raw", "request.mode: unknown mode \"raw\""},
           {"backup", "files", 3, "request.files"},
           {"backup", "now", "soon", "request.now"},
           {"midi", "mode", "file-plus-raw", "request.mode: the MIDI and voice SysEx exports run in file mode only"},
           {"backup", "backupFolderName", "", "request.backupFolderName: the package folder needs a name"},
           {"backup", "entriesWithoutData", {1}, "request.entriesWithoutData: no entry 1"},
       }) {
    // Each case overwrites one field, or adds it, as with entriesWithoutData. The first step must
    // already be the failure, and no report may exist.
    Json request = source.request(c.action);
    request[c.field] = c.value;
    app::json::PackageRun run(request.dump());
    const Json step = Json::parse(run.next());
    EXPECT_EQ(step["kind"], "failed") << c.field;
    // rfind(reason, 0) == 0 checks that the failure starts with the reason. This lets cases such
    // as request.files and request.now carry further detail after it.
    EXPECT_EQ(step["failure"].get<std::string>().rfind(c.reason, 0), 0u) << step.dump();
    // report() gives the JSON text null when the request was refused.
    EXPECT_EQ(run.report(), "null") << c.field;
  }
  Json noFiles = source.request("backup");
  noFiles.erase("files");
  // A missing files field and a request that is not an object each give an exact failure text.
  EXPECT_EQ(app::json::PackageRun(noFiles.dump()).next(), R"({"kind":"failed","failure":"request.files: missing"})");
  app::json::PackageRun run("[1]");
  EXPECT_EQ(run.next(), R"({"kind":"failed","failure":"request: expected an object"})");
}


// The page tells the steps apart by "kind" and a write's by "content", and
// reads the fields in the order they are written.
TEST(PackageRunJson, EachStepIsWrittenInItsOwnShape) {
  // Each alternative of StepRecord is paired with its compact JSON, which fixes the key order and
  // the content tag for each shape.
  const std::vector<std::pair<app::StepRecord, std::string>> cases{
      {app::ReadEntryStep{3}, R"({"kind":"readEntry","entryIndex":3})"},
      {app::WriteTextStep{"a/b.txt", "hi"}, R"({"kind":"write","path":"a/b.txt","content":"text","text":"hi"})"},
      {app::WriteBytesStep{"m/x.mid", 12}, R"({"kind":"write","path":"m/x.mid","content":"bytes","size":12})"},
      {app::WriteEntryStep{"raw/A.K01", 2}, R"({"kind":"write","path":"raw/A.K01","content":"entry","entryIndex":2})"},
      {app::WriteImageStep{"raw/D.img"}, R"({"kind":"write","path":"raw/D.img","content":"image"})"},
      {app::FailedStep{"disk full"}, R"({"kind":"failed","failure":"disk full"})"},
  };
  // compact writes no whitespace between keys and values.
  for (const auto& [step, text] : cases) EXPECT_EQ(app::json::compact(step), text);
}

// A shape read back must carry its own names: a fixed text that differs or
// is missing is named like any other bad field.
TEST(PackageRunJson, AShapeReadBackChecksItsFixedTexts) {
  // An empty expected error means the text reads as a WriteTextStep. The other cases each break
  // one fixed text: the wrong content tag, a kind that is a number, and no kind at all.
  const std::vector<std::pair<std::string, std::string>> cases{
      {R"({"kind":"write","path":"p","content":"text","text":"t"})", ""},
      {R"({"kind":"write","path":"p","content":"bytes","text":"t"})", "content: expected \"text\""},
      {R"({"kind":7,"path":"p","content":"text","text":"t"})", "kind: expected \"write\""},
      {R"({"path":"p","content":"text","text":"t"})", "kind: missing"},
  };
  for (const auto& [text, error] : cases) {
    // errorText() is empty when reading succeeds; otherwise it names the field and what was
    // expected there.
    const Result<app::WriteTextStep> step = fromJsonText<app::WriteTextStep>(text);
    EXPECT_EQ(step.errorText(), error) << text;
  }
}

}  // namespace
}  // namespace vexmoor
