#pragma once

#include <string>
#include <variant>
#include <vector>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/export/package_paths.hpp"
#include "vexmoor/sequence/kseq_converter.hpp"
#include "vexmoor/sequence/kxx_export.hpp"
#include "vexmoor/song/song_block.hpp"
#include "vexmoor/sysex/voice_export.hpp"

// What one source file turns into inside a package, with every path
// claimed in the package's registry before anything names it: the writes,
// the records and the log lines all use the claimed paths. The package
// actions and single-file conversion both plan through here.
namespace vexmoor {

struct FileOutput {
  std::string path;  // claimed, safe, "/"-separated
  std::variant<std::string, Bytes> content;
};

struct VoiceBankOutputs {
  VoiceExportResult result;
  bool hasBank = false;
  std::string bankPath;      // "sysex/{bank}"
  std::string manifestPath;  // "debug/zi2da77-safe/{bank}.manifest.json"
  std::vector<std::string> debugPaths;          // the debug record and text
  std::vector<FileOutput> files;                // in write order
  std::vector<PackagePathChange> changes;       // outputs that could not take their natural path
};

// A voice bank converted under `naturalName` (made safe, cut so that the
// bank and its side files fit the file system, then numbered when the bank
// or a side file would land on a path already claimed).
VoiceBankOutputs planVoiceBankOutputs(const std::string& sourcePath, const std::string& fileName, ByteView bytes,
                                      const std::string& naturalName, PackagePathRegistry& paths);

struct KxxOutputs {
  KxxExportResult result;
  bool hasMidi = false;
  std::string midiName;  // the MIDI file's name as written
  std::string midiPath;  // "midi/{name}", claimed even when no MIDI is written
  std::string jsonPath;  // the debug record
  std::string textPath;  // the debug text
  std::vector<FileOutput> files;  // the debug record, the debug text, then the MIDI file
  std::vector<PackagePathChange> changes;
};

// A Kxx file decoded and named `naturalName` (made safe, cut so that its
// MIDI and debug files fit the file system, then numbered when one of them
// would land on a path already claimed).
KxxOutputs planKxxOutputs(const std::string& sourcePath, const std::string& fileName, ByteView bytes,
                          const std::string& naturalName, PackagePathRegistry& paths);

struct SongOutputs {
  SongBlockResult song;
  bool hasMidi = false;
  std::string midiError;  // why no MIDI file was made; empty when it was
  std::string midiName;
  std::string midiPath;  // "midi/{name}", claimed even when no MIDI is written
  std::string jsonPath;  // the debug record
  std::string textPath;  // the debug text
  std::vector<FileOutput> files;  // the debug record, the debug text, then the MIDI file
  std::vector<PackagePathChange> changes;
};

// A decoded song named `naturalName`, at the paths a Kxx file of that name
// would take (made safe, then numbered when one is already claimed).
SongOutputs planSongOutputs(const std::string& sourcePath, const std::string& fileName, SongBlockResult song,
                            const std::string& naturalName, PackagePathRegistry& paths);

struct KseqOutputs {
  KseqConversionResult result;
  bool hasMidi = false;
  std::string midiPath;
  std::vector<FileOutput> files;  // the MIDI file, when made
  std::vector<PackagePathChange> changes;
};

KseqOutputs planKseqOutputs(const std::string& sourcePath, const std::string& fileName, ByteView bytes,
                            PackagePathRegistry& paths);

// The change record when `written` is not the safe form of `natural`.
void notePathChange(std::vector<PackagePathChange>& changes, const std::string& source, const std::string& natural,
                    const std::string& written);

}  // namespace vexmoor
