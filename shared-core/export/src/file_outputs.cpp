/*
 * Plans the package outputs of one source entry: a voice bank, a Kxx sequence, a decoded song or a
 * KSEQ candidate. Each plan runs its conversion, then picks a sanitized name so that every related
 * path fits kMaxNameBytes and is free in the shared PackagePathRegistry. It then claims those
 * paths and records a PackagePathChange wherever a written path differs from its natural safe
 * form. The registry is the state shared across calls, so the order in which entries are planned
 * decides which one keeps a contested name.
 */
#include "vexmoor/export/file_outputs.hpp"

#include <algorithm>

#include "package_step_queue.hpp"
#include "vexmoor/common/json_text.hpp"
#include "vexmoor/export/package_naming.hpp"
#include "vexmoor/sequence/song_midi.hpp"
#include "vexmoor/song/song_debug_record.hpp"
#include "vexmoor/sysex/voice_export_files.hpp"
#include "vexmoor/sysex/voice_names.hpp"

namespace vexmoor {
namespace {

// The package paths of bank B: the bank, then its manifest and debug files.
std::vector<std::string> bankPaths(const std::string& bank) {
  // The order bank, manifest, JSON debug, text debug matters: planVoiceBankOutputs reads given[0]
  // through given[3] by these roles.
  const VoiceExportFileNames side = voiceExportFileNames(bank);
  const std::string debugFolder = std::string(kVoiceDebugFolder) + "/";
  return {std::string(kVoiceBankFolder) + "/" + bank, debugFolder + side.manifest, debugFolder + side.debugJson,
          debugFolder + side.debugText};
}

// Callers take index 0 as the MIDI path, 1 as the JSON debug path and 2 as the text debug path.
std::vector<std::string> kxxPaths(const std::string& midiName) {
  const KxxDebugNames debug = kxxDebugNamesFor(midiName);
  return {"midi/" + midiName, "debug/" + debug.json, "debug/" + debug.text};
}

// Returns the bytes after the last slash, or the whole length when there is none. For example,
// "debug/a.json" gives 6.
std::size_t lastComponentBytes(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path.size() : path.size() - slash - 1;
}

// How many bytes a name may take so that every file named after it fits
// the file system too: the side files add to the name.
template <typename PathsOf>
std::size_t roomFor(const std::string& name, PathsOf pathsOf) {
  // Starts from the full limit and builds the first numbered form of the name. The room shrinks by
  // however far the longest resulting component overshoots, and the names are built again to
  // check.
  std::size_t room = kMaxNameBytes;
  for (;;) {
    std::size_t longest = 0;
    for (const std::string& path : pathsOf(PackagePathRegistry::numberedName(name, 1, room))) {
      longest = std::max(longest, lastComponentBytes(path));
    }
    // A room of 0 also ends the loop, so a name whose side files can never fit returns 0 instead
    // of looping forever.
    if (longest <= kMaxNameBytes || room == 0) return room;
    // std::min keeps the unsigned room from wrapping below zero when the overshoot exceeds it.
    room -= std::min(room, longest - kMaxNameBytes);
  }
}

// The first numbered form of `name` (itself first) within `room` bytes
// whose paths are all free.
template <typename PathsOf>
std::string freeName(const std::string& name, std::size_t room, const PackagePathRegistry& paths, PathsOf pathsOf) {
  // Tries n = 1, 2, and so on. A candidate is taken only when every one of its paths, once made
  // safe, is free in the registry; nothing else bounds the loop.
  for (int n = 1;; ++n) {
    const std::string candidate = PackagePathRegistry::numberedName(name, n, room);
    bool free = true;
    for (const std::string& path : pathsOf(candidate)) {
      free = free && paths.isFree(PackagePathRegistry::safePath(path));
    }
    if (free) return candidate;
  }
}

struct MidiNames {
  std::string midiName;
  std::string midiPath;
  std::string jsonPath;
  std::string textPath;
};

// A decoded file's MIDI name, made safe and short enough for its debug
// files too, numbered when taken; its MIDI file and both debug files
// claimed. A move is noted for the debug files, and for the MIDI file when
// one is written.
MidiNames claimMidiNames(const std::string& sourcePath, const std::string& naturalName, bool writesMidi,
                         PackagePathRegistry& paths, std::vector<PackagePathChange>& changes);

}  // namespace

// A change is recorded only when the written path differs from the natural path made safe, so
// sanitizing alone never counts as a move.
void notePathChange(std::vector<PackagePathChange>& changes, const std::string& source, const std::string& natural,
                    const std::string& written) {
  const std::string naturalSafe = PackagePathRegistry::safePath(natural);
  if (written != naturalSafe) changes.push_back({source, naturalSafe, written});
}

VoiceBankOutputs planVoiceBankOutputs(const std::string& sourcePath, const std::string& fileName, ByteView bytes,
                                      const std::string& naturalName, PackagePathRegistry& paths) {
  VoiceBankOutputs out;
  // The bank is converted before naming. Its status later decides whether a bank file is written,
  // yet all four paths are claimed either way.
  out.result = exportVoiceBank(fileName, bytes);
  // The name is made safe before anything is claimed or written under it,
  // so the records inside the bank's side files name the files as written.
  const std::string safe = sanitizeName(naturalName);
  // Room is measured over bankPaths, so the bank name leaves space for the longer manifest and
  // debug names built from it.
  const std::size_t room = roomFor(safe, bankPaths);
  // This is the name the entry would get with no collision; changes are measured against its
  // paths.
  const std::string natural = PackagePathRegistry::numberedName(safe, 1, room);
  const std::string bank = freeName(natural, room, paths, bankPaths);
  const std::vector<std::string> naturalPaths = bankPaths(natural);
  const std::vector<std::string> given = bankPaths(bank);
  // naturalPaths and given line up index by index, so each claimed path is compared with the
  // natural path of the same role.
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string claimed = paths.claim(given[i]);
    notePathChange(out.changes, sourcePath, naturalPaths[i], claimed);
  }
  out.bankPath = PackagePathRegistry::safePath(given[0]);
  out.manifestPath = PackagePathRegistry::safePath(given[1]);
  out.debugPaths = {PackagePathRegistry::safePath(given[2]), PackagePathRegistry::safePath(given[3])};
  // A bank is written only with both a writing status and actual SysEx bytes.
  out.hasBank = writesBank(out.result.status) && out.result.sysexBytes;
  // The file at the bank path keeps its bytes. Every other file, such as the manifest and debug
  // files, carries its content as a string.
  for (VoiceExportFile& file : voiceExportFiles(out.result, bank)) {
    const std::string path = PackagePathRegistry::safePath(file.relativePath);
    if (path == out.bankPath) {
      out.files.push_back({path, std::move(file.content)});
    } else {
      out.files.push_back({path, std::string(file.content.begin(), file.content.end())});
    }
  }
  return out;
}

namespace {

MidiNames claimMidiNames(const std::string& sourcePath, const std::string& naturalName, bool writesMidi,
                         PackagePathRegistry& paths, std::vector<PackagePathChange>& changes) {
  // The name is sized over kxxPaths so that the debug names derived from it still fit.
  const std::string safe = sanitizeName(naturalName);
  const std::size_t room = roomFor(safe, kxxPaths);
  const std::string natural = PackagePathRegistry::numberedName(safe, 1, room);
  MidiNames names;
  names.midiName = freeName(natural, room, paths, kxxPaths);
  const std::vector<std::string> naturalPaths = kxxPaths(natural);
  const std::vector<std::string> given = kxxPaths(names.midiName);
  // All three paths are claimed whether or not a MIDI file follows.
  names.midiPath = paths.claim(given[0]);
  names.jsonPath = paths.claim(given[1]);
  names.textPath = paths.claim(given[2]);
  notePathChange(changes, sourcePath, naturalPaths[1], names.jsonPath);
  notePathChange(changes, sourcePath, naturalPaths[2], names.textPath);
  // The debug files are written in every case, but the MIDI move is noted only when a MIDI file is
  // written.
  if (writesMidi) notePathChange(changes, sourcePath, naturalPaths[0], names.midiPath);
  return names;
}

}  // namespace

KxxOutputs planKxxOutputs(const std::string& sourcePath, const std::string& fileName, ByteView bytes,
                          const std::string& naturalName, PackagePathRegistry& paths) {
  KxxOutputs out;
  out.result = exportKxxToMidi(bytes, fileName);
  out.hasMidi = out.result.status == KxxExportStatus::success && out.result.midiBytes.has_value();
  const MidiNames names = claimMidiNames(sourcePath, naturalName, out.hasMidi, paths, out.changes);
  out.midiName = names.midiName;
  out.midiPath = names.midiPath;
  out.jsonPath = names.jsonPath;
  out.textPath = names.textPath;

  // The debug record is copied and stamped with the final MIDI name, so it names the file as
  // written, not the natural name.
  Json debugJson = out.result.debugJson;
  debugJson["cleanMidiFileName"] = out.midiName;
  out.files.push_back({out.jsonPath, jsonText(debugJson, 2) + "\n"});
  // Rewrites the debug text's first "Clean MIDI: " line to the final name as well.
  out.files.push_back({out.textPath, package_detail::replaceFirstLineStartingWith(
                                         out.result.debugText, "Clean MIDI: ", "Clean MIDI: " + out.midiName)});
  // The MIDI bytes are moved out, which leaves out.result.midiBytes moved-from.
  if (out.hasMidi) out.files.push_back({out.midiPath, std::move(*out.result.midiBytes)});
  return out;
}

SongOutputs planSongOutputs(const std::string& sourcePath, const std::string& fileName, SongBlockResult song,
                            const std::string& naturalName, PackagePathRegistry& paths) {
  SongOutputs out;
  out.song = std::move(song);
  // The song is written as MIDI before naming; when no bytes come back, hasMidi is false and
  // midi.error goes into the debug files.
  MidiBytesResult midi = writeSongMidi(out.song);
  out.hasMidi = midi.bytes.has_value();
  out.midiError = midi.error;
  const MidiNames names = claimMidiNames(sourcePath, naturalName, out.hasMidi, paths, out.changes);
  out.midiName = names.midiName;
  out.midiPath = names.midiPath;
  out.jsonPath = names.jsonPath;
  out.textPath = names.textPath;

  Json debugJson = toJson(out.song);
  debugJson["sourceFile"] = fileName;
  std::string debugText = songDebugText(out.song) + "\nSource: " + fileName;
  // The debug files name either the MIDI file or the reason it was not written.
  if (out.hasMidi) {
    debugJson["midiFileName"] = out.midiName;
    debugText += "\nMIDI file: " + out.midiName;
  } else {
    debugJson["midiError"] = out.midiError;
    debugText += "\nMIDI file: not written: " + out.midiError;
  }
  out.files.push_back({out.jsonPath, jsonText(debugJson, 2) + "\n"});
  out.files.push_back({out.textPath, debugText + "\n"});
  if (out.hasMidi) out.files.push_back({out.midiPath, std::move(*midi.bytes)});
  return out;
}

KseqOutputs planKseqOutputs(const std::string& sourcePath, const std::string& fileName, ByteView bytes,
                            PackagePathRegistry& paths) {
  KseqOutputs out;
  out.result = convertKseqCandidate(bytes);
  out.hasMidi = out.result.status == KseqStatus::success && out.result.midiBytes.has_value();
  // Unlike the Kxx and song plans, a candidate that did not convert claims no path and writes
  // nothing.
  if (!out.hasMidi) return out;
  // This path skips the room and side-file checks. The claim alone settles a collision, and claim
  // may return another path, which notePathChange then records.
  const std::string natural = "midi/" + midiOutputNameFor(fileName);
  out.midiPath = paths.claim(natural);
  notePathChange(out.changes, sourcePath, natural, out.midiPath);
  out.files.push_back({out.midiPath, std::move(*out.result.midiBytes)});
  return out;
}

}  // namespace vexmoor
