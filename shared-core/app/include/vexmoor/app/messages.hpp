#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "vexmoor/app/language.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/common/result.hpp"
#include "vexmoor/export/package_action.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// The session log's messages. A message is either a keyed text of the
// window's text tables with its values, or a fixed English text; each front
// end renders it in its language and stamps it with its local time
// ("[HH:MM:SS] message").
//
// A value is a text, or itself a message, rendered in the same language
// before it is put in. A file's status is such a value, so that it reads
// "Exportable" or its Russian. Rendering replaces each {name} that has a
// value, in one pass: a value is not searched for placeholders again.
//
// As JSON (see vexmoor/app/json.hpp):
//   {"key": "log.fileClassified", "values": {"name": "SONG.MID",
//    "label": "Standard MIDI", "status": {"key": "selection.exportable"}}}
//   {"text": "Backup started in File Backup mode."}
// with "values" left out when there are none.
namespace vexmoor::app {

struct MessageValue;

struct Message {
  std::optional<std::string> key;                             // a keyed text
  std::vector<std::pair<std::string, MessageValue>> values;  // in the order they are written
  std::optional<std::string> text;                            // a fixed text

  static Message keyed(std::string key, std::vector<std::pair<std::string, MessageValue>> values = {});
  static Message fixed(std::string text);
};

// A text, or a message rendered first.
struct MessageValue {
  std::variant<std::string, Message> value;

  MessageValue(std::string text) : value(std::move(text)) {}
  MessageValue(const char* text) : value(std::string(text)) {}
  MessageValue(Message message) : value(std::move(message)) {}
};

template <class V, FieldsOf<Message> R>
void fields(V& v, R& r) {
  v.field("key", r.key);
  v.omitEmpty("values", r.values);
  v.field("text", r.text);
}

// The lines a load logs after its reading: the source line, the file
// count, one line per classified file and, for a folder, the scan summary
// (with the deep-scan line when a T01 container is present).
std::vector<Message> loadMessages(const SourceRecord& source, const std::vector<ScannedFile>& files);

// The classification lines alone, and the scan summary alone (SCAN DISK
// logs them again).
std::vector<Message> classificationMessages(const std::vector<ScannedFile>& files);
std::vector<Message> scanSummaryMessages(const std::vector<ScannedFile>& files);

// What a window logs as a package action starts: a backup logs its mode;
// the exports log nothing, and run in file mode only.
Result<std::vector<Message>> actionStartMessages(PackageAction action, BackupMode mode);

// What a window logs for a finished package: "Backup complete: {path}."
// and the lines that follow.
std::vector<Message> packageMessages(const PackageResult& result, std::string_view packagePath);

// A message in a language. A key missing from the table renders as the key
// itself.
std::string renderMessage(Language language, const Message& message);

// "[HH:MM:SS] {text}" for a local time of day.
std::string logLine(int hour, int minute, int second, std::string_view text);

// A text shown as one line: control characters written as visible escapes
// ("\n", "\x1b"), for logs and terminals.
std::string shownText(std::string_view text);

// A new window's two opening lines, stamped, in English (a window in
// another language renders log.ready and log.readOnly itself).
std::vector<std::string> startLines(int hour, int minute, int second);

// The same two lines in a language, as a window in that language opens its
// log with them.
std::vector<std::string> openingLines(Language language, int hour, int minute, int second);

}  // namespace vexmoor::app
