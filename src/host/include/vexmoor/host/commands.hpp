#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vexmoor/host/platform.hpp"
#include "vexmoor/common/result.hpp"

// The named commands the page calls: JSON arguments in, a JSON result or
// one failure text out.
namespace vexmoor::host {

enum class Command {
  ChooseBackupDestination,
  DefaultOutputFolder,
  ChooseSaveFile,
  CreateExportPackage,
  CreateDiskPackage,
  EnsurePackageStructure,
  WriteTextFile,
  WriteBinaryFile,
  CopyFileToPackage,
  CopyDirectoryToOriginalFiles,
  WriteReportFiles,
  WriteSessionLog,
  RevealInFinder,
  OpenExternalUrl,
};

using CommandAnswer = Result<nlohmann::ordered_json>;

// Nothing for a name that is not a command.
std::optional<Command> commandNamed(std::string_view name);

// Dialogs belong to the thread that owns the windows; everything else may
// run beside it.
bool needsWindowThread(Command command);

// Runs one command. A missing or ill-typed argument is refused before the
// command starts, naming the argument.
CommandAnswer runCommand(Command command, const nlohmann::json& args, Platform& platform);

}  // namespace vexmoor::host
