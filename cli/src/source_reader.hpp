#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Reading a SOURCE argument the way the page reads picked files.
namespace vexmoor::cli {

using Bytes = std::vector<std::uint8_t>;

// Where a scanned file's bytes are: the file on disk, a file inside the
// disk image at `location`, or (for the mock disk) the synthetic bytes the
// package actions copy.
struct SourceContent {
  std::filesystem::path location;  // empty for the mock disk
  Bytes bytes;
  bool insideImage = false;
};

// A source after intake: what was picked (a SourceRecord) and every
// scanned file (ScannedFile records, JSON) with where its bytes are.
// contents[i] belongs to files[i].
struct SourceRead {
  std::string source;              // JSON
  std::vector<std::string> files;  // JSON, sorted by path; the mock disk keeps its own order
  std::vector<SourceContent> contents;
  std::filesystem::path imageFile;  // the picked file of an image source

  bool isImage() const { return !imageFile.empty(); }
  // The files as one JSON list.
  std::string filesJson() const;
};

// Why a source could not be read: a missing path, an unreadable file or
// folder. what() is one line naming the path.
struct SourceReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// SOURCE is "--mock", a folder (relative paths begin with the folder's own
// name) or a single file (an image source, with the files of its FAT12
// volume when it holds one). Every regular file below a
// folder is picked; symbolic links and special files inside it are not
// followed or read. Digests are computed for real files. Only reads.
// Throws SourceReadError.
SourceRead readSource(const std::string& source, bool recursive);

// The moment the mock disk's first file is dated, in this machine's local time.
std::int64_t mockDiskFirstFileTime();

}  // namespace vexmoor::cli
