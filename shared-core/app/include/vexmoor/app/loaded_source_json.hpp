#pragma once

#include <string>
#include <string_view>

#include "vexmoor/app/loaded_source.hpp"
#include "vexmoor/app/package_json.hpp"
#include "vexmoor/app/reply.hpp"

// A loaded source for a front end that speaks JSON (the page): the source
// and records arrive as text once, and every answer is JSON.
namespace vexmoor::app {

class LoadedSourceJson {
 public:
  // `sourceJson` is a SourceRecord or null, `filesJson` the ScannedFile
  // records in source order. Records that do not read give an empty load:
  // error() says why, the tree is empty and every answer below fails with
  // that reason.
  LoadedSourceJson(std::string_view sourceJson, std::string_view filesJson);

  const std::string& error() const { return error_; }
  const LoadedSource& loaded() const { return loaded_; }

  Reply facts() const;
  Reply loadMessages() const;
  Reply classificationMessages() const;
  Reply scanSummaryMessages() const;
  // {"backup": BackupRecord (optional), "packageName": text (optional),
  //  "generatedAt": ISO 8601 UTC}.
  Reply reportRecord(std::string_view reportJson) const;
  Reply plainReportRecord(std::string_view generatedAt) const;
  // A request as package_json.hpp writes it, without "source" and "files".
  PackageRunJson packageRun(std::string_view requestJson) const;

 private:
  std::string error_;  // before loaded_: reading the records sets it
  LoadedSource loaded_;
};

}  // namespace vexmoor::app
