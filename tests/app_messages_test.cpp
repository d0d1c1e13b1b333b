/*
 * Tests that the application's log messages, JSON objects carrying a table "key" with optional
 * "values" or a fixed "text", render in English and Russian, and that a load's messages match,
 * line for line, the session log the command-line tool writes into a backup package. The
 * AppLoadLog fixture writes a folder of sample files and a separate image into a temporary root,
 * runs the tool's scan for a source, and feeds its "source" and "files" JSON to loadMessages. The
 * other tests cover language and key fallback, placeholder filling, refusals that name the bad
 * field, typed Message records and their JSON, action start lines, package result lines and
 * time-stamped lines. The helpers parsed and rendered record a test failure on an error reply
 * instead of stopping the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/packages/package_source_files.hpp"
#include "fixtures/voice/voice_bank_fixture.hpp"
#include "support/cli_run.hpp"
#include "support/files.hpp"
#include "support/temp_folder.hpp"
#include "vexmoor/app/app.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/common/json_write.hpp"
#include "vexmoor/export/package_action.hpp"

// The session log's messages as keys and values, rendered in English and
// Russian: a load logs, line for line, what vexmoor-cli writes into a
// package's session log today.
namespace vexmoor {
namespace {

namespace fs = std::filesystem;
using testing::bytesOf;
using testing::quoted;

// On an error reply the value is never read: "null" is parsed instead, so the caller gets a null
// Json and its later checks fail rather than the test throwing.
Json parsed(const Result<std::string>& reply) {
  EXPECT_TRUE(reply.ok()) << reply.errorText();
  return Json::parse(reply.ok() ? reply.value() : "null");
}

// Each message is written back to compact JSON text (jsonText with indent 0) and sent through the
// JSON edge, so this exercises the text path rather than the typed one.
std::vector<std::string> rendered(const std::string& language, const Json& messages) {
  std::vector<std::string> lines;
  for (const Json& message : messages) {
    const Result<std::string> line = app::json::renderMessage(language, jsonText(message, 0));
    EXPECT_TRUE(line.ok()) << line.errorText();
    lines.push_back(line.value());
  }
  return lines;
}

// The lines of a text file, each without its "[HH:MM:SS] " stamp (a
// package's log ends with the action's own lines, which have none).
std::vector<std::string> unstamped(const std::string& text) {
  // Splits on '\n'; because the loop runs while at equals the size, a trailing newline yields a
  // final empty line and an empty text yields one empty line.
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at <= text.size()) {
    // When no further newline exists, find returns npos and the minimum clamps the end to the
    // text's size, so the last line is still taken.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    // A line counts as stamped only if it starts with "["; its first 11 characters, "[HH:MM:SS]"
    // plus a space, are dropped, so "[09:05:07] A" becomes "A".
    lines.push_back(line.rfind("[", 0) == 0 ? line.substr(11) : line);
    at = end + 1;
  }
  return lines;
}

class AppLoadLog : public ::testing::Test {
 protected:
  void SetUp() override {
    disk_ = root_ / "DISK";
    // DISK ends up with eight files, including the one in SUB, which is the "Files discovered: 8"
    // the folder test expects.
    testing::writeFile(disk_ / "SONG.MID", testing::kStandardMidi);
    testing::writeFile(disk_ / "SONG.K01", testing::convertibleKxx());
    testing::writeFile(disk_ / "ONE_NOTE.M01", testing::fixtureBytes("kseq/ONE_NOTE.M01"));
    testing::writeFile(disk_ / "UNKNOWN_BYTE.M02", testing::fixtureBytes("kseq/UNKNOWN_BYTE.M02"));
    testing::writeFile(disk_ / "VOICE.T01", testing::voiceBank(5));
    testing::writeFile(disk_ / "DEMO_ALL.T01", bytesOf("SY80 ALL  SY80_SEQALLCOM-KSEQ"));
    testing::writeFile(disk_ / "SUB" / "NOTES.TXT", bytesOf("not a synth data file"));
    // A name containing "{label}" checks that text already filled in as a value is not scanned for
    // placeholders again.
    testing::writeFile(disk_ / "a{label}b.T01", bytesOf("braces in a name"));
    // The image sits beside DISK rather than inside it, so it is not counted among the folder's
    // files.
    testing::writeFile(root_ / "FLOPPY.IMG", bytesOf("an image"));
  }

  // The load lines the interface gives for a source, rendered in English,
  // after the window's start lines and, for a backup, its start line.
  static std::vector<std::string> interfaceLog(const Json& scan) {
    // The start lines' stamps are stripped below, so the time passed here has no effect on the
    // comparison; joining with "\n" lets unstamped split them back into two lines.
    const Json start = Json::parse(app::json::startLines(0, 30, 0));
    std::vector<std::string> lines = unstamped(start[0].get<std::string>() + "\n" + start[1].get<std::string>());
    // The scan's "source" and "files" members are turned back into text because the JSON edge
    // takes text arguments.
    const Json load = parsed(app::json::loadMessages(jsonText(scan["source"], 0), jsonText(scan["files"], 0)));
    for (const std::string& line : rendered("en", load)) lines.push_back(line);
    // The file-mode backup start line is the last interface line, matching where the package log
    // moves on to the action's own messages.
    for (const std::string& line : rendered("en", parsed(app::json::actionStartMessages("backup", "file"))))
      lines.push_back(line);
    return lines;
  }

  // What vexmoor-cli writes into a backup's session log, up to the action's
  // own messages.
  std::vector<std::string> cliLog(const std::string& source, std::size_t lineCount) {
    // The first line the backup command prints is taken as the package folder; the session log is
    // read from its logs folder.
    const testing::CliRun run = testing::runCli("backup " + source + " --out " + quoted(root_ / "out"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const fs::path package = run.out.substr(0, run.out.find('\n'));
    std::vector<std::string> lines = unstamped(testing::fileText(package / "logs" / "session_log.txt"));
    // Truncating to the interface log's length drops the action's own lines; a shorter log is left
    // as it is, so the comparison then fails on size.
    if (lines.size() > lineCount) lines.resize(lineCount);
    return lines;
  }

  // The scan command's standard output is parsed whole as JSON, so it must print only the JSON
  // document.
  Json scan(const std::string& source) {
    const testing::CliRun run = testing::runCli("scan " + source);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Json::parse(run.out);
  }

  const testing::TempFolder root_{"vexmoor-app-messages"};
  fs::path disk_;
};

TEST_F(AppLoadLog, EnglishLinesAreTheCommandLinesSessionLog) {
  // Covers the three source kinds: the folder, the image file, and the mock disk selected by the
  // --mock flag; the expected lines are built from a scan of the same source.
  for (const std::string& source : {quoted(disk_), quoted(root_ / "FLOPPY.IMG"), std::string("--mock")}) {
    SCOPED_TRACE(source);
    const std::vector<std::string> expected = interfaceLog(scan(source));
    EXPECT_EQ(cliLog(source, expected.size()), expected);
  }
}

TEST_F(AppLoadLog, FolderLoadInEnglishAndRussian) {
  const Json read = scan(quoted(disk_));
  const Json load = parsed(app::json::loadMessages(jsonText(read["source"], 0), jsonText(read["files"], 0)));
  const std::vector<std::string> english = rendered("en", load);
  // The file lines keep the order of the scan's file list; a file in a subfolder is named by its
  // own name, without "SUB/".
  const std::vector<std::string> expectedEnglish = {
      "Source selected: folder DISK",
      "Files discovered: 8",
      // A name with braces stays as it is: values are not filled again.
      "a{label}b.T01 — Yamaha SY All Data container — scanned for embedded sequencer data",
      "DEMO_ALL.T01 — Yamaha SY All Data container — scanned for embedded sequencer data",
      "ONE_NOTE.M01 — Yamaha KSEQ Candidate — Preserve raw",
      "SONG.K01 — Yamaha Kxx Sequence Candidate — Preserve raw",
      "SONG.MID — Standard MIDI File — Exportable",
      "NOTES.TXT — Unknown — Preserve raw",
      "UNKNOWN_BYTE.M02 — Yamaha KSEQ Candidate — Preserve raw",
      "VOICE.T01 — Yamaha SY All Data container — scanned for embedded sequencer data",
      // Three T01 containers, two KSEQ candidates and the Kxx file.
      "Scan complete: 6 sequence candidates, 1 MIDI files, 0 SysEx files, 1 unknown.",
      "Deep .T01 marker scan is not implemented yet. Next step: locate SY80_SEQALL / COM-KSEQ / SY1_SEQ blocks.",
  };
  EXPECT_EQ(english, expectedEnglish);

  const std::vector<std::string> russian = rendered("ru", load);
  // Both languages give one line per message, so the indices line up with the English list: 3 is
  // DEMO_ALL.T01, 4 ONE_NOTE.M01, 6 SONG.MID and 10 the summary.
  ASSERT_EQ(russian.size(), english.size());
  EXPECT_EQ(russian[0], "Выбран источник: папка DISK");
  EXPECT_EQ(russian[1], "Найдено файлов: 8");
  EXPECT_EQ(russian[3], "DEMO_ALL.T01 — контейнер Yamaha SY All Data — проверен на встроенные данные секвенсора");
  // The status is looked up in the line's language; the detection label is a name.
  EXPECT_EQ(russian[4], "ONE_NOTE.M01 — Yamaha KSEQ Candidate — Сохраняется как RAW");
  EXPECT_EQ(russian[6], "SONG.MID — Standard MIDI File — Можно экспортировать");
  EXPECT_EQ(russian[10],
            "Сканирование завершено: кандидатов секвенсорных данных: 6, MIDI-файлов: 1, SysEx-файлов: 0, неизвестных: 1.");
  EXPECT_EQ(russian[11].rfind("Глубокое сканирование", 0), 0u);

  // The same lines come one part at a time for SCAN DISK.
  const Json classification = parsed(app::json::classificationMessages(jsonText(read["files"], 0)));
  const Json summary = parsed(app::json::scanSummaryMessages(jsonText(read["files"], 0)));
  Json parts = Json::array();
  for (std::size_t i = 2; i < load.size(); ++i) parts.push_back(load[i]);
  Json joined = classification;
  for (const Json& message : summary) joined.push_back(message);
  EXPECT_EQ(joined, parts);
}

TEST(AppMessages, KeyedLinesCarryTheStatusKeyNotItsEnglish) {
  // Only the first mock file is classified, giving exactly one line.
  const Json file = Json::parse(app::json::mockDiskFiles(0))[0];
  const Json lines = parsed(app::json::classificationMessages(jsonText(Json::array({file}), 0)));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["key"], "log.fileClassified");
  // Either status key is accepted, so the check holds whichever status the first mock file has;
  // the status is a nested keyed message, not English text.
  EXPECT_TRUE(lines[0]["values"]["status"] == Json::parse(R"({"key":"selection.exportable"})") ||
              lines[0]["values"]["status"] == Json::parse(R"({"key":"selection.preserveRaw"})"));
  const Json summary = parsed(app::json::scanSummaryMessages("[]"));
  // An empty file list still gives one summary, with every count as the string "0".
  EXPECT_EQ(jsonText(summary, 0),
            R"([{"key":"log.scanCompleteSummary","values":{"sequence":"0","midi":"0","sysex":"0","unknown":"0"}}])");
}

// Which load logs what: only a folder gets the scan summary.
TEST(AppMessages, SourceKindsDecideTheLoadLines) {
  const std::string mockFiles = app::json::mockDiskFiles(0);
  const Json mock = parsed(app::json::loadMessages(app::json::describeMockSource(), mockFiles));
  EXPECT_EQ(mock[0], Json::parse(R"({"key":"log.sourceMockSelected","values":{"label":"MOCK_DISK"}})"));
  // The mock disk reports seven files and, as the loop below checks, no scan summary.
  EXPECT_EQ(mock[1], Json::parse(R"({"key":"log.filesDiscovered","values":{"count":"7"}})"));
  for (const Json& message : mock) EXPECT_NE(message["key"], "log.scanCompleteSummary");

  // The record says fileCount 1, yet the line says 0: the discovered count follows the file list
  // passed in, not the record.
  const std::string image = R"({"kind":"image","label":"X.IMG","fileCount":1,"byteSize":3,"note":""})";
  const Json imageLines = parsed(app::json::loadMessages(image, "[]"));
  EXPECT_EQ(rendered("en", imageLines), (std::vector<std::string>{"Source selected: image X.IMG", "Files discovered: 0"}));
  const std::string folder = R"({"kind":"folder","label":"D","fileCount":0,"byteSize":0,"note":""})";
  // With no files a folder still gives three messages, one more than the image above.
  EXPECT_EQ(parsed(app::json::loadMessages(folder, "[]")).size(), 3u);

  // An unknown kind is refused, with the error naming the field path "source.kind" and listing the
  // accepted kinds.
  const Result<std::string> unknown = app::json::loadMessages(R"({"kind":"floppy","label":"D","fileCount":0,"note":""})", "[]");
  EXPECT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.errorText(), R"(source.kind: expected one of "folder", "image", "mock")");
}

TEST(AppMessages, RenderingFallsBackAndFillsEveryPlaceholder) {
  struct Case {
    std::string language;
    std::string message;
    std::string text;
  };
  // "fr" and "RU" fall back to English, so the language match is exact and case-sensitive; a
  // number value is accepted as text; an unknown key renders as the key itself; a placeholder
  // without a value stays as "{count}".
  const std::vector<Case> cases = {
      {"en", R"({"key":"lcd.fileCount","values":{"count":"7"}})", "7 FILES"},
      {"ru", R"({"key":"lcd.fileCount","values":{"count":"7"}})", "7 ФАЙЛ."},
      {"fr", R"({"key":"lcd.fileCount","values":{"count":"7"}})", "7 FILES"},
      {"RU", R"({"key":"lcd.fileCount","values":{"count":7}})", "7 FILES"},
      {"en", R"({"key":"no.such.key"})", "no.such.key"},
      {"ru", R"({"key":"no.such.key","values":{"x":"1"}})", "no.such.key"},
      // A license line is empty in both tables: its key stands in.
      {"ru", R"({"key":"info.license4"})", "info.license4"},
      {"en", R"({"key":"lcd.fileCount"})", "{count} FILES"},
      {"en", R"({"key":"lcd.fileCount","values":{"other":"1"}})", "{count} FILES"},
      {"en", R"({"key":"log.fileClassified","values":{"name":"{label}","label":"L","status":"S"}})", "{label} — L — S"},
      {"en", R"({"key":"log.fileClassified","values":{"name":"N","label":"L","status":{"key":"selection.preserveRaw"}}})",
       "N — L — Preserve raw"},
      {"en", R"({"text":"Backup started in File Backup mode."})", "Backup started in File Backup mode."},
      {"ru", R"({"text":"Backup started in File Backup mode."})", "Backup started in File Backup mode."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Result<std::string> reply = app::json::renderMessage(c.language, c.message);
    ASSERT_TRUE(reply.ok()) << reply.errorText();
    EXPECT_EQ(reply.value(), c.text);
  }

  // Values are given as JSON object text; empty or unparsable values leave the placeholders
  // unfilled rather than failing.
  EXPECT_EQ(app::json::text("en", "log.scanCompleteSummary", R"({"sequence":"1","midi":"2","sysex":"3","unknown":"4"})"),
            "Scan complete: 1 sequence candidates, 2 MIDI files, 3 SysEx files, 4 unknown.");
  EXPECT_EQ(app::json::text("ru", "log.filesDiscovered", ""), "Найдено файлов: {count}");
  EXPECT_EQ(app::json::text("en", "log.filesDiscovered", "not json"), "Files discovered: {count}");
  EXPECT_EQ(app::json::text("en", "missing.key", R"({"a":"b"})"), "missing.key");
}

// The same placeholder twice is filled in both places (no table text has
// one twice, so the filling is checked through a value that is a message).
TEST(AppMessages, SamePlaceholderTwiceIsFilledTwice) {
  // The label is itself a message that renders to "x — x — x", which then fills the middle of the
  // outer line.
  const std::string message =
      R"({"key":"log.fileClassified","values":{"name":"A","label":{"key":"log.fileClassified","values":{"name":"x","label":"x","status":"x"}},"status":"B"}})";
  EXPECT_EQ(app::json::renderMessage("en", message).value(), "A — x — x — x — B");
}

TEST(AppMessages, BadMessagesAreRefusedWithTheirField) {
  struct Case {
    std::string message;
    std::string error;
  };
  // Each refusal names the path of the field at fault, starting from "message".
  const std::vector<Case> cases = {
      {"", "message: not valid JSON text"},
      {"[]", "message: expected a message object"},
      {"{}", "message: expected \"key\" or \"text\""},
      {R"({"key":7})", "message.key: expected a string"},
      {R"({"text":null})", "message.text: expected a string"},
      {R"({"key":"lcd.fileCount","values":[]})", "message.values: expected an object"},
      {R"({"key":"lcd.fileCount","values":{"count":true}})",
       "message.values.count: expected a text, a number or a message"},
      {R"({"key":"log.fileClassified","values":{"status":{"nokey":1}}})",
       "message.values.status: expected \"key\" or \"text\""},
      {R"({"key":"lcd.fileCount","values":{"count":{"key":"lcd.fileCount","values":{"count":{"key":"lcd.fileCount","values":{"count":{"key":"lcd.fileCount","values":{"count":{"key":"lcd.fileCount","values":{"count":{"key":"x"}}}}}}}}}}})",
       "message.values.count.values.count.values.count.values.count.values.count: messages nested too deeply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Result<std::string> reply = app::json::renderMessage("en", c.message);
    EXPECT_FALSE(reply.ok());
    EXPECT_EQ(reply.errorText(), c.error);
  }
}

// C++ callers build and render messages as records; their JSON is the
// one the text forms answer, and reads back to the same lines.
TEST(AppMessages, TypedMessagesRenderAndWriteAsTheirText) {
  using app::Language;
  using app::Message;
  // Values may be plain strings or further messages; the status here is a keyed message looked up
  // in the rendering language.
  const Message classified = Message::keyed(
      "log.fileClassified", {{"name", "{label}.T01"}, {"label", "L"}, {"status", Message::keyed("selection.preserveRaw")}});
  EXPECT_EQ(app::renderMessage(Language::en, classified), "{label}.T01 — L — Preserve raw");
  EXPECT_EQ(app::renderMessage(Language::ru, classified), "{label}.T01 — L — Сохраняется как RAW");
  EXPECT_EQ(app::renderMessage(Language::ru, Message::fixed("Backup complete: P.")), "Backup complete: P.");
  // A typed message with an unknown key falls back to the key, as the text form does.
  EXPECT_EQ(app::renderMessage(Language::en, Message::keyed("no.such.key", {{"x", "1"}})), "no.such.key");

  const std::vector<Message> typed = {classified, Message::fixed("F"), Message::keyed("log.t01DeepScanMissing")};
  const std::string written = app::json::compact(typed);
  // A keyed message without values is written with only its "key", and a fixed message as
  // {"text":...}.
  EXPECT_EQ(written,
            R"([{"key":"log.fileClassified","values":{"name":"{label}.T01","label":"L","status":{"key":"selection.preserveRaw"}}},)"
            R"({"text":"F"},{"key":"log.t01DeepScanMissing"}])");
  const Json read = Json::parse(written);
  // Reading the written JSON back through the text edge gives the same Russian lines as rendering
  // the records directly.
  for (std::size_t i = 0; i < typed.size(); ++i) {
    EXPECT_EQ(app::json::renderMessage("ru", jsonText(read[i], 0)).value(), app::renderMessage(Language::ru, typed[i]));
  }

  // The typed call refuses a file-plus-raw export with the same text as the JSON edge below.
  EXPECT_EQ(app::actionStartMessages(PackageAction::midi, BackupMode::filePlusRaw).errorText(),
            "mode: file-plus-raw applies to backup only; exports always run in file mode");
  // English opening lines are the plain start lines.
  EXPECT_EQ(app::openingLines(Language::en, 23, 59, 0), app::startLines(23, 59, 0));
}

TEST(AppMessages, ActionStartLinesNameTheBackupMode) {
  struct Case {
    std::string action, mode;
    std::string answer;  // the lines, or the error
    bool ok;
  };
  // An empty mode counts as file mode; exports in file mode give no start lines at all.
  const std::vector<Case> cases = {
      {"backup", "file", R"([{"text":"Backup started in File Backup mode."}])", true},
      {"backup", "", R"([{"text":"Backup started in File Backup mode."}])", true},
      {"backup", "file-plus-raw", R"([{"text":"Backup started in File Backup + Raw Image mode."}])", true},
      {"midi", "file", "[]", true},
      {"voice-sysex", "", "[]", true},
      {"midi", "file-plus-raw", "mode: file-plus-raw applies to backup only; exports always run in file mode", false},
      {"backup", "raw", "mode: no mode \"raw\"", false},
      {"sysex", "file", "action: no action \"sysex\"", false},
      {"", "file", "action: no action \"\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action + " " + c.mode);
    const Result<std::string> reply = app::json::actionStartMessages(c.action, c.mode);
    EXPECT_EQ(reply.ok(), c.ok);
    EXPECT_EQ(c.ok ? reply.value() : reply.errorText(), c.answer);
  }
}

// Every counter is filled, so each package line appears; the expected "3 not exported" equals both
// 4 found minus 1 successful and 2 failed plus 1 low confidence, so this case does not tell those
// two apart.
PackageResult packageResult() {
  PackageResult result;
  result.backupFolderName = "Vexmoor_2026-05-17_00-30-05";
  result.fileBackupStatus = FileBackupStatus::completedWithErrors;
  result.copiedFiles = 6;
  result.failedFiles = 1;
  result.rawImageStatus = RawImageStatus::notAvailable;
  result.rawImageFailureReason = "No raw device is reachable.";
  result.midiExported = 2;
  result.sysexExported = 1;
  result.rawExported = 3;
  result.kseqAttempted = 2;
  result.kseqConverted = 1;
  result.kseqPreservedRaw = 1;
  result.midiDecode.attempted = true;
  result.midiDecode.kxxFilesFound = 4;
  result.midiDecode.successful = 1;
  result.midiDecode.failed = 2;
  result.midiDecode.lowConfidence = 1;
  result.messages = {"First action message.", "Second action message."};
  return result;
}

TEST(AppMessages, PackageLinesInTheWindowsOrder) {
  // The path passed here, not backupFolderName, is what the "Backup complete" line shows.
  const Json lines = parsed(app::json::packageMessages(jsonText(toJson(packageResult()), 0), "/out/Vexmoor_Backups/P"));
  const std::vector<std::string> expected = {
      "Backup complete: /out/Vexmoor_Backups/P.",
      "File backup completed-with-errors: 6 copied, 1 failed.",
      "Exports saved: 2 MIDI, 1 SysEx, 3 raw unsupported files.",
      "KSEQ conversion attempted: 1/2 converted, 1 raw preserved.",
      "Experimental MIDI export: 1/4 Kxx file(s) exported; 3 not exported.",
      "Raw image status: Not available - No raw device is reachable.",
      "First action message.",
      "Second action message.",
  };
  EXPECT_EQ(rendered("en", lines), expected);
  // The package lines come out the same in Russian as in English.
  EXPECT_EQ(rendered("ru", lines), expected);

  // Nothing attempted, no reason, and each raw image status.
  PackageResult quiet = packageResult();
  quiet.kseqAttempted = 0;
  quiet.midiDecode.attempted = false;
  quiet.rawImageFailureReason.clear();
  quiet.messages.clear();
  for (const auto& [status, text] : std::vector<std::pair<std::string, std::string>>{
           {"available", "Available"},
           {"not-available", "Not available"},
           {"permission-required", "Permission required"},
           {"failed", "Failed"},
           {"created", "Created successfully"}}) {
    quiet.rawImageStatus = enumFromName<RawImageStatus>(status).value();
    const std::vector<std::string> quietLines =
        rendered("en", parsed(app::json::packageMessages(jsonText(toJson(quiet), 0), "P")));
    ASSERT_EQ(quietLines.size(), 4u);
    // With no reason the status line has no " - reason" tail.
    EXPECT_EQ(quietLines.back(), "Raw image status: " + text);
    // The window shows the status in the same words.
    EXPECT_EQ(app::rawImageStatusText(quiet.rawImageStatus), text);
  }
  // A package result without fileBackupStatus is refused, naming that field.
  EXPECT_EQ(app::json::packageMessages(R"({"backupFolderName":"x"})", "P").errorText(), "packageResult.fileBackupStatus: missing");
}

TEST(AppMessages, StampedLines) {
  // Hours, minutes and seconds are each zero-padded to two digits.
  EXPECT_EQ(app::logLine(9, 5, 7, "Scan started."), "[09:05:07] Scan started.");
  EXPECT_EQ(app::json::startLines(23, 59, 0),
            R"(["[23:59:00] Ready. Select a folder, image, or mock disk.","[23:59:00] Read-only mode is active."])");
  EXPECT_EQ(app::json::openingLines("en", 23, 59, 0), app::json::startLines(23, 59, 0));
  const Json russian = Json::parse(app::json::openingLines("ru", 7, 8, 9));
  ASSERT_EQ(russian.size(), 2u);
  // The Russian opening lines are the Russian table texts of log.ready and log.readOnly under the
  // same stamp, so they differ from the English ones.
  EXPECT_EQ(russian[0], "[07:08:09] " + app::json::text("ru", "log.ready", ""));
  EXPECT_EQ(russian[1], "[07:08:09] " + app::json::text("ru", "log.readOnly", ""));
  EXPECT_NE(russian[0], "[07:08:09] " + app::json::text("en", "log.ready", ""));
}

}  // namespace
}  // namespace vexmoor
