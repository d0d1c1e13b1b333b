#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/app/reply.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// The session log's messages. A message is either a keyed text of the
// window's text tables with its values,
//   {"key": "log.filesDiscovered", "values": {"count": "7"}},
// or a fixed English text, {"text": "Backup started in File Backup mode."};
// each front end renders it in its language and stamps it with its local
// time ("[HH:MM:SS] message").
//
// A value is a text, or itself a message, rendered in the same language
// before it is put in; "values" is left out when there are none. A file's
// status is such a value, so that it reads "Exportable" or its Russian:
//   {"key": "log.fileClassified", "values": {"name": "SONG.MID",
//    "label": "Standard MIDI", "status": {"key": "selection.exportable"}}}
// Rendering replaces each {name} that has a value, in one pass: a value is
// not searched for placeholders again.
namespace vexmoor::app {

// The lines a load logs after its reading: the source line, the file
// count, one line per classified file and, for a folder, the scan summary
// (with the deep-scan line when a T01 container is present). `sourceJson`
// is the SourceRecord, `filesJson` the ScannedFile records in order.
Reply loadMessages(std::string_view sourceJson, std::string_view filesJson);
Reply loadMessages(const SourceRecord& source, const std::vector<ScannedFile>& files);

// The classification lines alone, and the scan summary alone (SCAN DISK
// logs them again).
Reply classificationMessages(std::string_view filesJson);
Reply scanSummaryMessages(std::string_view filesJson);
Reply classificationMessages(const std::vector<ScannedFile>& files);
Reply scanSummaryMessages(const std::vector<ScannedFile>& files);

// What a window logs as a package action starts: "backup" logs its mode
// ("file" or "file-plus-raw"); the exports log nothing.
Reply actionStartMessages(std::string_view action, std::string_view mode);

// What a window logs for a finished package (a PackageResult with its
// package path): "Backup complete: {path}." and the lines that follow.
Reply packageMessages(std::string_view packageResultJson, std::string_view packagePath);

// A message in "en" or "ru" (unknown languages read as "en"). A key
// missing from the table renders as the key itself.
Reply renderMessage(std::string_view language, std::string_view messageJson);

// The text of a key with its placeholders filled from `valuesJson` (an
// object of values as in a message; "" for none). Values that do not read
// leave every placeholder as it is written.
std::string text(std::string_view language, std::string_view key, std::string_view valuesJson);

// "[HH:MM:SS] {text}" for a local time of day.
std::string logLine(int hour, int minute, int second, std::string_view text);

// A text shown as one line: control characters written as visible escapes
// ("\n", "\x1b"), for logs and terminals.
std::string shownText(std::string_view text);

// A new window's two opening lines, stamped, as a JSON list of texts (in
// English; a window in another language renders log.ready and
// log.readOnly itself).
std::string startLines(int hour, int minute, int second);

// The same two lines in "en" or "ru", as a window in that language opens
// its log with them.
std::string openingLines(std::string_view language, int hour, int minute, int second);

}  // namespace vexmoor::app
