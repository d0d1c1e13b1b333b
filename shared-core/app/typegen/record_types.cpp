#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "typescript_types.hpp"
#include "vexmoor/app/loaded_source.hpp"
#include "vexmoor/app/make_image.hpp"
#include "vexmoor/app/messages.hpp"
#include "vexmoor/app/package_records.hpp"
#include "vexmoor/app/reports.hpp"
#include "vexmoor/app/results.hpp"
#include "vexmoor/app/source_facts.hpp"
#include "vexmoor/containers/node_details.hpp"
#include "vexmoor/containers/result_tree.hpp"
#include "vexmoor/containers/result_view.hpp"
#include "vexmoor/export/disk_summary.hpp"
#include "vexmoor/export/package_action.hpp"
#include "vexmoor/export/progress_state.hpp"
#include "vexmoor/export/report_record.hpp"
#include "vexmoor/intake/image_source.hpp"
#include "vexmoor/intake/scanned_file.hpp"

// Writes the page's record types (records.generated.ts) from the engine's
// field lists: `vexmoor-record-types FILE` writes them, `--check FILE`
// fails when FILE differs from what would be written.
namespace vexmoor::typegen {
namespace {

// The vocabularies and records in the order they are written; each names
// itself first, so they may refer to each other in any order.
std::string recordTypes() {
  RecordTypes types;
  types.vocabulary<SourceKind>("SourceKind")
      .vocabulary<DetectionType>("DetectionType")
      .vocabulary<DetectionConfidence>("DetectionConfidence")
      .vocabulary<SupportedExport>("SupportedExport")
      .vocabulary<FutureDecoder>("FutureDecoder")
      .vocabulary<SongContainer>("SongContainer")
      .vocabulary<NodeKind>("NodeKind")
      .vocabulary<ExportState>("ExportState")
      .vocabulary<ProgressPhase>("ProgressPhase")
      .vocabulary<FileBackupStatus>("FileBackupStatus")
      .vocabulary<RawImageStatus>("RawImageStatus")
      .vocabulary<PackageAction>("PackageAction")
      .vocabulary<BackupMode>("BackupMode")
      .vocabulary<KxxConfidence>("KxxConfidence")
      .vocabulary<KxxDecodeMode>("KxxDecodeMode")
      .vocabulary<KxxExportStatus>("KxxExportStatus")
      .vocabulary<SysexStatus>("SysexStatus")
      .vocabulary<FullExportStatus>("FullExportStatus")
      .vocabulary<DiskState>("DiskState")
      .vocabulary<BlockType>("BlockType")
      .vocabulary<BlockStatus>("BlockStatus")
      .record<PickedFile>("PickedFile")
      .record<SourceRecord>("SourceRecord")
      .record<Detection>("Detection")
      .record<ContainerMarker>("ContainerMarker")
      .record<ContainerBlock>("ContainerBlock")
      .record<ContainerAnalysis>("ContainerAnalysis")
      .record<SongFacts>("SongFacts")
      .record<ImageWarning>("ImageWarning")
      .record<ImageEntry>("ImageEntry")
      .record<ScannedFile>("ScannedFile")
      .record<ImageSourceScan>("ImageScan")
      .record<LocalDateTime>("LocalDateTime")
      .record<ResultNode>("ResultNode")
      .record<CategoryItem>("CategoryItem")
      .record<NodeDetails>("NodeDetails")
      .record<RowSummary>("RowSummary")
      .record<RowCells>("RowCells")
      .record<app::ResultRow>("VisibleRow")
      .record<app::TableRow>("TableRow")
      .record<DiskSummary>("DiskSummary")
      .record<ExportedBankRecord>("ExportedBankRecord")
      .record<SysexReportRecord>("SysexExportReport")
      .record<SysexSummary>("SysexSummary")
      .record<KxxExportedFile>("KxxExportedFile")
      .record<KxxFailedFile>("KxxFailedFile")
      .record<MidiDecodeSummary>("MidiDecodeSummary")
      .record<SongExportedFile>("SongExportedFile")
      .record<SongDecodeSummary>("SongDecodeSummary")
      .record<PackagePathChange>("PackagePathChange")
      .record<CounterFileRecord>("CounterFileRecord")
      .record<CountersRecord>("CountersRecord")
      .record<FullExportSysex>("FullExportSysex")
      .record<FullExportRaw>("FullExportRaw")
      .record<FullExportDebug>("FullExportDebug")
      .record<FullExportSummary>("FullExportSummary")
      .record<PackageResult>("PackageResult")
      .record<FileBackupRecord>("FileBackupRecord")
      .record<RawImageRecord>("RawImageRecord")
      .record<ExportsRecord>("ExportsRecord")
      .record<KseqRecord>("KseqRecord")
      .record<BackupRecord>("BackupRecord")
      .record<ReportRecord>("ReportRecord")
      .record<ProgressState>("ProgressState")
      .record<app::Message>("LogMessage")
      .alias<app::MessageValue, decltype(app::MessageValue::value)>("MessageValue")
      .record<app::PackageRequestRecord>("PackageRequest")
      .alias<app::StepRecord>("PackageStep")
      .record<app::ReadEntryStep>("ReadEntryStep")
      .record<app::WriteTextStep>("WriteTextStep")
      .record<app::WriteBytesStep>("WriteBytesStep")
      .record<app::WriteEntryStep>("WriteEntryStep")
      .record<app::WriteImageStep>("WriteImageStep")
      .record<app::ProgressStep>("ProgressStep")
      .record<app::FinishedStep>("FinishedStep")
      .record<app::FailedStep>("FailedStep")
      .record<app::OutcomeRecord>("StepOutcome")
      .vocabulary<app::LcdStatus>("LoadLcdStatus")
      .record<app::SourceFacts>("SourceFacts")
      .record<app::LoadedReport>("LoadedReport")
      .vocabulary<app::ImageFormat>("ImageFormat")
      .record<app::ImageFileRequest>("ImageFileRequest")
      .record<app::ImageRequest>("ImageRequest")
      .record<app::ImagePlacement>("ImagePlacement")
      .record<app::ImageRecord>("ImageRecord");
  return "// The engine's records as the page reads them, written from the engine's field lists by\n"
         "// vexmoor-record-types (`make record-types`). Do not edit: a test fails when this file is stale.\n" +
         types.text();
}

}  // namespace
}  // namespace vexmoor::typegen

int main(int argc, char** argv) {
  std::string text;
  try {
    text = vexmoor::typegen::recordTypes();
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (argc == 3 && first == "--check") {
    std::ifstream in(argv[2], std::ios::binary);
    const std::string committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (committed == text) return 0;
    std::cerr << argv[2] << " is stale: run `make record-types` and commit it\n";
    return 1;
  }
  if (argc != 2) {
    std::cerr << "usage: vexmoor-record-types FILE | --check FILE\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << text;
  return out ? 0 : 1;
}
