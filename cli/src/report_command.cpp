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
namespace {

std::string answered(const app::Reply& reply) {
  if (!reply.ok) throw std::runtime_error(reply.error);
  return reply.json;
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
    if (std::find(sourceArgs.begin(), sourceArgs.end(), "--json") != sourceArgs.end()) {
      throw std::invalid_argument("--json is given twice");
    }
    const SourceArguments parsed = parseSourceArguments(sourceArgs);
    const SourceRead read = readSource(parsed.source, parsed.recursive);
    const std::string record =
        answered(app::plainReportRecord(read.source, read.filesJson(), app::isoTimeText(nowMillis())));
    std::cout << answered(asJson ? app::reportJsonText(record) : app::reportText(record)) << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexmoor-cli report: " << app::shownText(error.what()) << "\n";
    return 2;
  }
}

}  // namespace vexmoor::cli
