/*
 * Runs the report command. It strips one --json flag, reads the source whole, and builds a plain
 * report record stamped with the current ISO time. It then prints that record as text or JSON. Any
 * std::exception becomes one escaped line on standard error and exit code 2.
 */
#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "clock.hpp"
#include "commands.hpp"
#include "vexmoor/app/messages.hpp"
#include "source_arguments.hpp"
#include "source_reader.hpp"
#include "vexmoor/app/reports.hpp"
#include "vexmoor/app/time_text.hpp"

namespace vexmoor::cli {

// The disk report of a freshly loaded source: no package yet, so no backup
// record, and no warnings.
int runReport(const Arguments& args) {
  try {
    Arguments sourceArgs = args;
    // Only the first --json is erased, so a second one is still found by the next search and
    // rejected, instead of reaching the source parser as an unknown option.
    const auto jsonFlag = std::find(sourceArgs.begin(), sourceArgs.end(), "--json");
    const bool asJson = jsonFlag != sourceArgs.end();
    if (asJson) sourceArgs.erase(jsonFlag);
    if (std::find(sourceArgs.begin(), sourceArgs.end(), "--json") != sourceArgs.end()) {
      throw std::invalid_argument("--json is given twice");
    }
    const SourceArguments parsed = parseSourceArguments(sourceArgs);
    SourceRead read = readSource(parsed.source, parsed.recursive);
    const ReportRecord record =
        app::plainReportRecord(std::move(read.source), std::move(read.files), app::isoTimeText(nowMillis()));
    std::cout << (asJson ? app::reportJsonText(record) : app::reportText(record)) << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli report: " << app::shownText(error.what()) << "\n";
    return 2;
  }
}

}  // namespace vexmoor::cli
