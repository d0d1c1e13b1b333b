#include <algorithm>
#include <chrono>
#include <iostream>
#include <stdexcept>

#include "commands.hpp"
#include "source_arguments.hpp"
#include "source_reader.hpp"
#include "vexmoor/common/utc_time.hpp"
#include "vexmoor/export/report_record.hpp"
#include "vexmoor/export/report_text.hpp"

namespace vexmoor::cli {
namespace {

UnixMillis now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The disk report of a freshly loaded source: no package yet, so no backup
// record, and no warnings.
int runReport(const Arguments& args) {
  try {
    Arguments sourceArgs = args;
    const auto jsonFlag = std::find(sourceArgs.begin(), sourceArgs.end(), "--json");
    const bool asJson = jsonFlag != sourceArgs.end();
    if (asJson) sourceArgs.erase(jsonFlag);
    const SourceArguments parsed = parseSourceArguments(sourceArgs);
    SourceRead read = readSource(parsed.source, parsed.options);
    const ReportRecord report =
        buildReport(std::move(read.source), std::move(read.files), {}, std::nullopt, isoUtcText(now()));
    std::cout << (asJson ? reportJson(report) : reportText(report)) << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli report: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace vexmoor::cli
