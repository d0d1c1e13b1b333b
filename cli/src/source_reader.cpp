#include "source_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>
#include <numeric>
#include <system_error>

#include "digest.hpp"
#include "file_time.hpp"
#include "path_order.hpp"
#include "vexmoor/app/intake.hpp"
#include "vexmoor/native/utf8_path.hpp"

namespace vexmoor::cli {
namespace {

namespace fs = std::filesystem;

// A picked file and where its bytes are.
struct FoundFile {
  PickedFile picked;
  fs::path location;
};

[[noreturn]] void fail(const std::string& what, const fs::path& path, const std::error_code& error) {
  throw SourceReadError(what + " " + path.string() + ": " + error.message());
}

std::ifstream openOrFail(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) fail("cannot read", path, std::error_code(errno, std::generic_category()));
  return file;
}

Bytes readWholeFile(const fs::path& path) {
  std::ifstream file = openOrFail(path);
  Bytes bytes;
  // Room for the whole file at once: growing by doubling would, for a
  // moment, hold a large file's bytes twice.
  std::error_code sizeError;
  const std::uintmax_t expected = fs::file_size(path, sizeError);
  if (!sizeError) bytes.reserve(static_cast<std::size_t>(expected));
  char buffer[1 << 16];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + file.gcount());
  }
  if (file.bad()) fail("cannot read", path, std::error_code(errno, std::generic_category()));
  return bytes;
}

PickedFile pickedFile(const fs::path& location, std::string relativePath) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(location, error);
  if (error) fail("cannot read", location, error);
  const std::int64_t lastModified = lastWriteMillis(location, error);
  if (error) fail("cannot read", location, error);
  return {location.filename().string(), size, lastModified, std::move(relativePath)};
}

// The folder's own name, as a folder picker shows it ("." and "disk/" too).
std::string folderName(const fs::path& folder) {
  fs::path normal = fs::absolute(folder).lexically_normal();
  if (!normal.has_filename()) normal = normal.parent_path();
  return normal.filename().string();
}

// Every regular file below the folder. Symbolic links are neither followed
// nor read, so nothing outside the folder is picked up; sockets, pipes and
// devices are skipped. Folders are walked one by one so that a folder that
// cannot be read is the one named.
std::vector<FoundFile> filesBelow(const fs::path& folder) {
  const std::string name = folderName(folder);
  std::vector<FoundFile> found;
  std::vector<fs::path> folders{folder};
  while (!folders.empty()) {
    const fs::path current = std::move(folders.back());
    folders.pop_back();
    std::error_code error;
    fs::directory_iterator entry(current, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
      const fs::file_status status = entry->symlink_status(error);
      if (error) fail("cannot read", entry->path(), error);
      if (fs::is_directory(status)) {
        folders.push_back(entry->path());
      } else if (fs::is_regular_file(status)) {
        const std::string relative = entry->path().lexically_relative(folder).generic_string();
        found.push_back({pickedFile(entry->path(), name + "/" + relative), entry->path()});
      }
    }
    if (error) fail("cannot read folder", current, error);
  }
  // The walk order is the file system's; a fixed order keeps the output stable.
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
    return a.picked.relativePath < b.picked.relativePath;
  });
  return found;
}

// The answer of the interface, or a failure naming what could not be read.
template <class T>
T answered(Result<T> result, const std::string& what) {
  if (!result) throw SourceReadError(what + ": " + result.error().text);
  return std::move(*result);
}

Bytes readFileOrFail(const fs::path& path) {
  try {
    return readWholeFile(path);
  } catch (const std::bad_alloc&) {
    throw SourceReadError("not enough memory to read " + path.string());
  }
}

// The order records are listed in: by path, equal paths as they came.
template <class Item, class PathOf>
void sortByPath(std::vector<Item>& items, PathOf pathOf) {
  std::stable_sort(items.begin(), items.end(),
                   [&pathOf](const Item& a, const Item& b) { return pathComesBefore(pathOf(a), pathOf(b)); });
}

// A folder's files: ordered by the path each record will carry, and each
// opened once, before any is read; then read, analysed and handed on one at
// a time. The package actions read an original again when they copy it.
void readFolder(const fs::path& path, bool recursive, SourceSink& sink) {
  const std::vector<FoundFile> found = filesBelow(path);
  std::vector<PickedFile> picked;
  picked.reserve(found.size());
  for (const FoundFile& file : found) picked.push_back(file.picked);

  ScanOptions options;
  options.recursive = recursive;
  std::vector<std::size_t> toRead = app::filesToScan(picked, options);
  std::vector<std::string> paths(found.size());
  for (const std::size_t index : toRead) paths[index] = app::pathOf(picked[index]);
  sortByPath(toRead, [&paths](std::size_t index) -> const std::string& { return paths[index]; });

  // A file that cannot be opened fails the source before the sink hears of
  // it: a listing printed as it goes is then not left unfinished.
  for (const std::size_t index : toRead) openOrFail(found[index].location);
  sink.source(app::describeFolderSource(picked), {});
  for (const std::size_t index : toRead) {
    const FoundFile& file = found[index];
    const Bytes bytes = readFileOrFail(file.location);
    sink.file(answered(app::scanFile(file.picked, bytes, sha256Hex(bytes)), "cannot scan " + file.location.string()),
              SourceContent{file.location, {}, false});
  }
}

// The image's own record and the files of its volume, sorted by path.
void readImage(const fs::path& path, const std::string& source, SourceSink& sink) {
  const PickedFile picked = pickedFile(path, "");
  // A lone file still passes the ignore rules ("._X.IMG" is left out).
  if (app::filesToScan(std::vector<PickedFile>{picked}, ScanOptions{}).empty()) {
    sink.source(app::describeImageSource(picked), path);
    return;
  }
  const Bytes bytes = readFileOrFail(path);
  ImageSourceScan scan = answered(app::scanImage(picked, bytes, sha256Hex(bytes)), "cannot read " + source);
  std::vector<std::size_t> order(scan.files.size());
  std::iota(order.begin(), order.end(), 0);
  sortByPath(order, [&scan](std::size_t index) -> const std::string& { return scan.files[index].path; });
  sink.source(scan.source, path);
  for (const std::size_t index : order) {
    // Record 0 is the image itself; the others lie inside it.
    sink.file(std::move(scan.files[index]), SourceContent{path, {}, index != 0});
  }
}

void readMockDisk(SourceSink& sink) {
  sink.source(app::describeMockSource(), {});
  for (ScannedFile& file : app::mockDiskFiles(mockDiskFirstFileTime())) {
    Bytes bytes = app::mockEntryBytes(file);
    sink.file(std::move(file), SourceContent{{}, std::move(bytes), false});
  }
}

// Holds the whole source.
class Collected final : public SourceSink {
 public:
  void source(const SourceRecord& source, const fs::path& imageFile) override {
    read.source = source;
    read.imageFile = imageFile;
  }
  void file(ScannedFile file, SourceContent content) override {
    read.files.push_back(std::move(file));
    read.contents.push_back(std::move(content));
  }

  SourceRead read;
};

}  // namespace

std::int64_t mockDiskFirstFileTime() {
  const app::LocalDateTime date = app::mockDiskFirstFileDate();
  std::tm local{};
  local.tm_year = date.year - 1900;
  local.tm_mon = date.month - 1;
  local.tm_mday = date.day;
  local.tm_hour = date.hour;
  local.tm_min = date.minute;
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

void readSource(const std::string& source, bool recursive, SourceSink& sink) {
  if (source == "--mock") return readMockDisk(sink);
  const fs::path path = native::utf8Path(source);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    throw SourceReadError("no such file or folder: " + source);
  }
  if (error) fail("cannot read", path, error);
  if (fs::is_directory(status)) return readFolder(path, recursive, sink);
  if (fs::is_regular_file(status)) return readImage(path, source, sink);
  throw SourceReadError("not a file or folder: " + source);
}

SourceRead readSource(const std::string& source, bool recursive) {
  Collected collected;
  readSource(source, recursive, collected);
  return std::move(collected.read);
}

}  // namespace vexmoor::cli
