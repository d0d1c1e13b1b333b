#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "vexmoor/app/intake.hpp"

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

// Takes a source as it is read: its SourceRecord first, then each scanned
// file in the order the source lists them (sorted by path; the mock disk
// keeps its own order), each as soon as it is read. What can be known
// before the first file is read (a missing or unreadable folder, a file
// that cannot be opened) fails before the SourceRecord; what can only
// happen later (a file gone or an I/O error since, too little memory)
// fails midway.
class SourceSink {
 public:
  virtual ~SourceSink() = default;
  virtual void source(const SourceRecord& source, const std::filesystem::path& imageFile) = 0;
  virtual void file(ScannedFile file, SourceContent content) = 0;
};

// A source after intake, held whole. contents[i] belongs to files[i].
struct SourceRead {
  SourceRecord source;
  std::vector<ScannedFile> files;
  std::vector<SourceContent> contents;
  std::filesystem::path imageFile;  // the picked file of an image source

  bool isImage() const { return !imageFile.empty(); }
};

// Why a source could not be read: a missing path, an unreadable file or
// folder. what() is one line naming the path.
struct SourceReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// SOURCE is "--mock", a folder (relative paths begin with the folder's own
// name) or a single file (an image source, with the files of its FAT12
// volume when it holds one). Every regular file below a folder is picked;
// symbolic links and special files inside it are not followed or read.
// Digests are computed for real files. Only reads; a folder's files are
// read one at a time and handed on, so only one file's bytes are held.
// Throws SourceReadError.
void readSource(const std::string& source, bool recursive, SourceSink& sink);
SourceRead readSource(const std::string& source, bool recursive);

// The moment the mock disk's first file is dated, in this machine's local time.
std::int64_t mockDiskFirstFileTime();

}  // namespace vexmoor::cli
