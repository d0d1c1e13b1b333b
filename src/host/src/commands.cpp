/*
 * Turns one named command from the page, with its JSON arguments, into a host action and its JSON
 * answer. kCommandNames maps names to Command values in both directions. prepare reads every
 * argument a command needs into the captures of a closure, through an Arguments object that keeps
 * the first complaint. runCommand checks that complaint only after prepare returns, and runs the
 * closure only when there is none, so no action starts with a bad or missing argument. Whether a
 * command belongs on the window thread is decided separately by needsWindowThread.
 */
#include "vexmoor/host/commands.hpp"

#include <array>
#include <functional>
#include <utility>
#include <variant>

#include "vexmoor/host/base64.hpp"
#include "vexmoor/host/package_commands.hpp"
#include "vexmoor/host/launch_rules.hpp"
#include "vexmoor/native/default_output_folder.hpp"
#include "vexmoor/native/export_package.hpp"
#include "vexmoor/native/package_files.hpp"
#include "vexmoor/native/utf8_path.hpp"

namespace vexmoor::host {
namespace {

using Json = nlohmann::ordered_json;
using native::Bytes;

// Searched linearly in both directions: by nameOf for refusal messages and by commandNamed for the
// page's calls.
constexpr std::array<std::pair<std::string_view, Command>, 14> kCommandNames{{
    {"choose_backup_destination", Command::ChooseBackupDestination},
    {"default_output_folder", Command::DefaultOutputFolder},
    {"choose_save_file", Command::ChooseSaveFile},
    {"create_export_package", Command::CreateExportPackage},
    {"create_disk_package", Command::CreateDiskPackage},
    {"ensure_package_structure", Command::EnsurePackageStructure},
    {"write_text_file", Command::WriteTextFile},
    {"write_binary_file", Command::WriteBinaryFile},
    {"copy_file_to_package", Command::CopyFileToPackage},
    {"copy_directory_to_original_files", Command::CopyDirectoryToOriginalFiles},
    {"write_report_files", Command::WriteReportFiles},
    {"write_session_log", Command::WriteSessionLog},
    {"reveal_in_finder", Command::RevealInFinder},
    {"open_external_url", Command::OpenExternalUrl},
}};

std::string_view nameOf(Command command) {
  for (const auto& [name, named] : kCommandNames) {
    if (named == command) return name;
  }
  // Only reached for a Command value absent from the table; it keeps refusal messages readable.
  return "?";
}

// The arguments of one call; the first bad one is remembered and the
// command does not run.
class Arguments {
 public:
  Arguments(Command command, const nlohmann::json& args) : command_(command), args_(args) {
    // This also applies to commands that read no arguments, so even those refuse a non-object; the
    // page side passes an empty object when args is absent.
    if (!args_.is_object()) fail("the arguments must be an object");
  }

  std::string text(const char* key) {
    const nlohmann::json* value = find(key);
    // A missing key yields an empty text, but the refusal recorded by find keeps the command from
    // running, so the empty value is never used.
    if (value == nullptr) return {};
    if (!value->is_string()) {
      fail(std::string("the argument ") + key + " must be a text");
      return {};
    }
    return value->get<std::string>();
  }

  // A path given as UTF-8 text: a plain std::string would be read in
  // Windows' ANSI code page there, and "é.K02" would name another file.
  std::filesystem::path path(const char* key) { return native::utf8Path(text(key)); }

  // A list of byte values, or the same bytes as base64 text: a list costs
  // the bridge a JSON number per byte.
  Bytes bytes(const char* key) {
    const nlohmann::json* value = find(key);
    Bytes bytes;
    if (value == nullptr) return bytes;
    if (value->is_string()) {
      Result<Bytes> decoded = decodeBase64(value->get_ref<const std::string&>());
      if (!decoded) fail(std::string("the argument ") + key + " is " + decoded.error().text);
      // On a bad base64 text the refusal is recorded and an empty byte list is returned.
      return decoded ? std::move(*decoded) : bytes;
    }
    const auto bad = [&] { fail(std::string("the argument ") + key + " must be a list of byte values 0..255"); };
    if (!value->is_array()) {
      bad();
      return bytes;
    }
    // An empty list is accepted and gives no bytes; a single out-of-range item, for example 256 or
    // -1, discards everything read so far.
    bytes.reserve(value->size());
    for (const nlohmann::json& item : *value) {
      if (!item.is_number_integer() || item.get<std::int64_t>() < 0 || item.get<std::int64_t>() > 255) {
        bad();
        return {};
      }
      bytes.push_back(static_cast<std::uint8_t>(item.get<int>()));
    }
    return bytes;
  }

  const std::optional<std::string>& refusal() const { return refusal_; }

 private:
  const nlohmann::json* find(const char* key) {
    // Once a refusal exists, every later lookup reports missing without recording anything, so
    // only the first problem reaches the message.
    if (refusal_) return nullptr;
    const auto found = args_.find(key);
    if (found == args_.end() || found->is_null()) {
      fail(std::string("the argument ") + key + " is missing");
      return nullptr;
    }
    return &*found;
  }

  void fail(const std::string& why) {
    // Example: a missing path for write_text_file gives "Command write_text_file: the argument
    // path is missing."
    if (!refusal_) refusal_ = "Command " + std::string(nameOf(command_)) + ": " + why + ".";
  }

  Command command_;
  const nlohmann::json& args_;
  std::optional<std::string> refusal_;
};

// Success answers JSON null, which the page receives as the text null.
CommandAnswer nothingOr(const Result<void>& done) {
  if (!done) return done.error();
  return Json();
}

CommandAnswer packageOr(const Result<native::PackageInfo>& created) {
  if (!created) return created.error();
  return toJson(*created);
}

// The page's paths arrive as texts; a path is only ever one of them.
using Run = std::function<CommandAnswer()>;

// Arguments are read here, eagerly, while the closure is built; the closure itself touches only
// its captured copies and the platform, which must outlive it.
Run prepare(Command command, Arguments& a, Platform& platform) {
  switch (command) {
    case Command::ChooseBackupDestination:
      return [&platform] {
        std::optional<std::string> folder = platform.chooseFolder("Choose output folder for Vexmoor exports");
        if (!folder) return CommandAnswer(makeError(ErrorCode::refused, "Output folder selection was cancelled."));
        return CommandAnswer(Json(*folder));
      };
    case Command::DefaultOutputFolder:
      return [] {
        auto folder = native::defaultOutputFolder();
        if (!folder) return CommandAnswer(folder.error());
        return CommandAnswer(Json(*folder));
      };
    case Command::ChooseSaveFile:
      return [&platform, title = a.text("title"), name = a.text("defaultName")] {
        std::optional<std::string> path = platform.chooseSaveFile(title, name);
        // A cancelled save dialog answers null rather than an error, unlike the folder dialog
        // above, which refuses.
        return CommandAnswer(path ? Json(*path) : Json());
      };
    case Command::CreateExportPackage:
    // Both package commands share one action and the same single argument.
    case Command::CreateDiskPackage:
      // parentDestination stays text and is handed on as given.
      return [parent = a.text("parentDestination")] { return packageOr(native::createExportPackage(parent)); };
    case Command::EnsurePackageStructure:
      return [package = a.path("packagePath")] { return nothingOr(ensurePackageStructure(package)); };
    case Command::WriteTextFile:
      return [path = a.path("path"), contents = a.text("contents")] {
        return nothingOr(native::writeTextFile(path, contents));
      };
    case Command::WriteBinaryFile:
      return [path = a.path("path"), bytes = a.bytes("bytes")] {
        return nothingOr(native::writeBinaryFile(path, bytes));
      };
    case Command::CopyFileToPackage:
      return [source = a.path("sourcePath"), destination = a.path("destinationPath")] {
        return nothingOr(native::copyFileBytes(source, destination));
      };
    case Command::CopyDirectoryToOriginalFiles:
      return [source = a.path("sourcePath"), package = a.path("packagePath")] {
        auto stats = copyDirectoryToOriginalFiles(source, package);
        if (!stats) return CommandAnswer(stats.error());
        return CommandAnswer(toJson(*stats));
      };
    case Command::WriteReportFiles:
      return [package = a.path("packagePath"), txt = a.text("reportTxt"), json = a.text("reportJson")] {
        return nothingOr(writeReportFiles(package, txt, json));
      };
    case Command::WriteSessionLog:
      return [package = a.path("packagePath"), log = a.text("logTxt")] {
        return nothingOr(writeSessionLog(package, log));
      };
    case Command::RevealInFinder:
      return [&platform, path = a.text("path")] { return nothingOr(platform.revealFolder(path)); };
    case Command::OpenExternalUrl:
      return [&platform, url = a.text("url")] {
        // The scheme is checked at run time and answered as a refusal, not as an argument error;
        // for example, mailto: links are refused here.
        if (!isWebUrl(url)) return CommandAnswer(makeError(ErrorCode::refused, "Only HTTP(S) URLs can be opened."));
        return nothingOr(platform.openExternalUrl(url));
      };
  }
  // Reached only if command holds a value that no case covers.
  return [] { return CommandAnswer(makeError(ErrorCode::invalidInput, "Unknown command.")); };
}

}  // namespace

std::optional<Command> commandNamed(std::string_view name) {
  for (const auto& [known, command] : kCommandNames) {
    if (known == name) return command;
  }
  return std::nullopt;
}

bool needsWindowThread(Command command) {
  // Only the two dialog commands need the window thread; answerCommand sends every other command
  // to a worker.
  return command == Command::ChooseBackupDestination || command == Command::ChooseSaveFile;
}

CommandAnswer runCommand(Command command, const nlohmann::json& args, Platform& platform) {
  Arguments arguments(command, args);
  const Run run = prepare(command, arguments, platform);
  // The complaint is checked before run, so an invalid call never touches the file system or the
  // platform.
  if (arguments.refusal()) return makeError(ErrorCode::invalidInput, *arguments.refusal());
  return run();
}

}  // namespace vexmoor::host
