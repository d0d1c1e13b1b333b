/*
 * Builds the program's help, each command's help and the version text from two tables: kOptions
 * describes each option meaning once, and kCommands lists each command with the options it takes.
 * programHelp walks both tables and names, for each option, the commands that use it. commandHelp
 * looks up one command and prints only that command's options. Every paragraph passes through
 * wrapped and entry, which hold the text to 79 columns and start it at column 20.
 */
#include "help.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "vexmoor/version.hpp"

namespace vexmoor::cli {
namespace {

// There is one value per option meaning, not per spelling: --out and --mode each mean different
// things to different commands, so each meaning gets its own value and help text.
enum class Option { noRecursive, json, convertOut, packageOut, backupMode, exportMode, imageFormat, imageOut, imageLabel, imageAll };

struct OptionHelp {
  Option option;
  std::string_view name;
  std::string_view text;
};

struct CommandHelp {
  std::string_view name;
  std::string_view arguments;
  std::string_view text;
  // These are the option keys this command takes, in the order its help lists them. Each key must
  // have an entry in kOptions, because optionHelp relies on finding one.
  std::initializer_list<Option> options;
};

// The order of this table is the order of the Options section that programHelp prints.
constexpr std::array<OptionHelp, 10> kOptions{{
    {Option::noRecursive, "--no-recursive", "read only the files directly in the SOURCE folder, not its subfolders"},
    {Option::json, "--json", "print the disk report as JSON instead of text"},
    {Option::convertOut, "--out DIR", "write the converted files into DIR, which is made if missing"},
    {Option::packageOut, "--out DIR",
     "make the package below DIR instead of the default output folder, Documents/Vexmoor/Exports in the home "
     "folder"},
    {Option::backupMode, "--mode MODE",
     "file (the default) copies every file; file-plus-raw also copies a disk image SOURCE itself"},
    {Option::exportMode, "--mode file", "the only mode of the exports, accepted for symmetry with backup"},
    {Option::imageFormat, "--format FORMAT",
     "720k or 1440k for a sector image (.img), hfe-720k or hfe-1440k for an HFE flux image; the SY-77 and "
     "TG77 read 720k disks, the SY-99 also 1440k"},
    {Option::imageOut, "--out FILE", "write the image to FILE, which must not exist and must not be inside SOURCE"},
    {Option::imageLabel, "--label NAME", "the volume label, at most 11 characters, in upper case"},
    {Option::imageAll, "--all",
     "put every file on the image, not only those an instrument can load (SY files, MIDI and SysEx files)"},
}};

const std::array<CommandHelp, 8> kCommands{{
    {"scan", "SOURCE [--no-recursive]", "Print every file of SOURCE as JSON: its detected type, digest and analysis.",
     {Option::noRecursive}},
    {"tree", "SOURCE [--no-recursive]", "Print the result tree and the category counts of SOURCE as JSON.",
     {Option::noRecursive}},
    {"report", "SOURCE [--no-recursive] [--json]", "Print the disk report of SOURCE.",
     {Option::noRecursive, Option::json}},
    {"convert", "FILE --out DIR",
     "Convert one voice bank (to TG77-safe voice SysEx), Kxx sequence or KSEQ candidate (to Standard MIDI "
     "Files) and print what was made as JSON.",
     {Option::convertOut}},
    {"backup", "SOURCE [--no-recursive] [--out DIR] [--mode MODE]",
     "Write a backup package: the original files unchanged, a manifest, the disk report and the session log. "
     "Prints the new package's folder.",
     {Option::noRecursive, Option::packageOut, Option::backupMode}},
    {"export-midi", "SOURCE [--no-recursive] [--out DIR] [--mode file]",
     "Write a MIDI export package: Standard MIDI Files copied, Kxx and KSEQ files converted. Prints the new "
     "package's folder.",
     {Option::noRecursive, Option::packageOut, Option::exportMode}},
    {"export-sysex", "SOURCE [--no-recursive] [--out DIR] [--mode file]",
     "Write a voice SysEx export package: every SY voice bank as a TG77-safe voice SysEx bank. Prints the new "
     "package's folder.",
     {Option::noRecursive, Option::packageOut, Option::exportMode}},
    {"make-image", "SOURCE --format FORMAT --out FILE [--label NAME] [--all]",
     "Write a floppy image for the instrument's drive or a floppy emulator: the files of SOURCE (a backup "
     "package gives its original files) in the root folder under 8.3 names. Prints where each file went as JSON.",
     {Option::imageFormat, Option::imageOut, Option::imageLabel, Option::imageAll}},
}};

// This text is printed after the description in programHelp and in every command's help except
// convert's, which takes a single FILE rather than a SOURCE.
constexpr std::string_view kSource =
    "SOURCE is a folder (read with its subfolders), a single file (a disk image) or --mock (the built-in mock "
    "disk). The source is only ever read.";

// The closing sections; help2man makes "Exit status:" and "Examples:" sections of the manual page.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kExitStatus{{
    {"0", "done"},
    {"1", "the action failed: a file could not be written or nothing was converted"},
    {"2", "bad arguments, an unknown command or unreadable input"},
}};
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kExamples{{
    {"$ vexmoor-cli report /media/floppy", "Print the disk report of the floppy disk mounted at /media/floppy."},
    {"$ vexmoor-cli backup disk.img --out ~/Rescue --mode file-plus-raw",
     "Back up the files of a disk image, and the image itself, below ~/Rescue."},
    {"$ vexmoor-cli make-image ~/Rescue/Vexmoor_2026-05-17_00-30-05 --format hfe-720k --out disk.hfe",
     "Make an HFE image of a backup's SY, MIDI and SysEx files for a floppy emulator."},
}};

constexpr std::size_t kWidth = 79;
// A tag that ends at least two columns before this one shares its first line with its text; a
// longer tag gets its text on the following line instead.
constexpr std::size_t kTextColumn = 20;

// `text` broken into lines of at most kWidth columns, each beginning with `indent` spaces.
std::string wrapped(std::string_view text, std::size_t indent) {
  std::string out;
  std::string line(indent, ' ');
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    // A line breaks only when it already holds a word, so a word longer than the width still
    // stands alone and unbroken. For example, with indent 20 and the line holding "abc" (23
    // columns), a 57-character word gives 23 + 1 + 57 = 81, which is over 79, so the word starts a
    // new line.
    if (line.size() > indent && line.size() + 1 + word.size() > kWidth) {
      out += line + "\n";
      line.assign(indent, ' ');
    }
    if (line.size() > indent) line += ' ';
    line += word;
    start = end + 1;
  }
  // The last line is always added, so empty text still gives one line of indent spaces followed by
  // a newline.
  return out + line + "\n";
}

// A tag and its text from column kTextColumn on, beside the tag when it leaves room: the layout help2man
// makes a tagged paragraph of.
std::string entry(std::string_view tag, std::string_view text) {
  const std::string head = "  " + std::string(tag);
  const std::string body = wrapped(text, kTextColumn);
  // head.size() + 2 > 20 holds for a tag longer than 16 characters. "  --out DIR" is 11 columns,
  // so the text replaces the body's first 11 spaces and still starts at column 20. "  export-midi
  // SOURCE ..." is too long, so its text starts on the next line at column 20.
  if (head.size() + 2 > kTextColumn) return head + "\n" + body;
  return head + body.substr(head.size());
}

const OptionHelp& optionHelp(Option option) {
  // This relies on every Option value having an entry in kOptions; the iterator found is
  // dereferenced directly.
  return *std::find_if(kOptions.begin(), kOptions.end(), [option](const OptionHelp& o) { return o.option == option; });
}

std::string commandLine(const CommandHelp& command) {
  return std::string(command.name) + " " + std::string(command.arguments);
}

}  // namespace

std::string programHelp() {
  std::string out =
      "Usage: vexmoor-cli COMMAND [ARGUMENT]...\n"
      "  or:  vexmoor-cli COMMAND --help\n"
      "  or:  vexmoor-cli --version\n";
  out += wrapped(
      "Read the files of a Yamaha SY-77, SY-99 or TG77 floppy disk, report what they hold and write the same "
      "backup and export packages as the Vexmoor window.",
      0);
  out += "\n" + wrapped(kSource, 0);
  out += "\nCommands:\n";
  for (const CommandHelp& command : kCommands) out += entry(commandLine(command), command.text);
  out += "\nOptions:\n";
  for (const OptionHelp& option : kOptions) {
    // For each option this collects the names of the commands that list it, joined by commas. For
    // example, --no-recursive ends with "(scan, tree, report, backup, export-midi, export-sysex)".
    std::string users;
    for (const CommandHelp& command : kCommands) {
      if (std::find(command.options.begin(), command.options.end(), option.option) == command.options.end()) continue;
      users += (users.empty() ? "" : ", ") + std::string(command.name);
    }
    out += entry(option.name, std::string(option.text) + " (" + users + ")");
  }
  out += entry("-h, --help", "print this help, or after a COMMAND that command's help, and exit");
  out += entry("--version", "print the version and exit");
  out += "\nExit status:\n";
  for (const auto& [code, meaning] : kExitStatus) out += entry(code, meaning);
  out += "\nExamples:\n";
  // Examples are not tagged entries: the command line stands alone on its own line, and its
  // meaning is wrapped beneath it at 4 spaces.
  for (const auto& [example, meaning] : kExamples) out += "  " + std::string(example) + "\n" + wrapped(meaning, 4);
  return out;
}

std::optional<std::string> commandHelp(std::string_view name) {
  const auto command =
      std::find_if(kCommands.begin(), kCommands.end(), [name](const CommandHelp& c) { return c.name == name; });
  // An unknown name gives no text, and the caller reports the error.
  if (command == kCommands.end()) return std::nullopt;
  std::string out = "Usage: vexmoor-cli " + commandLine(*command) + "\n" + wrapped(command->text, 0);
  if (command->name != "convert") out += "\n" + wrapped(kSource, 0);
  out += "\nOptions:\n";
  // Only the command's own options are shown here, without the list of using commands that
  // programHelp adds.
  for (const Option option : command->options) out += entry(optionHelp(option).name, optionHelp(option).text);
  return out;
}

std::string versionText() { return std::string("vexmoor-cli ") + kVersion + "\n"; }

}  // namespace vexmoor::cli
