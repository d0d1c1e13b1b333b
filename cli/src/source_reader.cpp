#include "source_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>
#include <numeric>
#include <system_error>

#include <nlohmann/json.hpp>

#include "digest.hpp"
#include "path_order.hpp"
#include "vexmoor/app/intake.hpp"
#include "vexmoor/native/utf8_path.hpp"

namespace vexmoor::cli {
namespace {

namespace fs = std::filesystem;

// A file as a picker delivers it, without its content.
struct PickedFile {
  std::string name;
  std::uint64_t size = 0;
  std::int64_t lastModified = 0;
  std::string relativePath;
};

// A picked file and where its bytes are.
struct FoundFile {
  PickedFile picked;
  fs::path location;
};

[[noreturn]] void fail(const std::string& what, const fs::path& path, const std::error_code& error) {
  throw SourceReadError(what + " " + path.string() + ": " + error.message());
}

Bytes readWholeFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) fail("cannot read", path, std::error_code(errno, std::generic_category()));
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

std::int64_t millisSince1970(fs::file_time_type time) {
  const auto since1970 = std::chrono::file_clock::to_sys(time).time_since_epoch();
  return std::chrono::floor<std::chrono::milliseconds>(since1970).count();
}

PickedFile pickedFile(const fs::path& location, std::string relativePath) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(location, error);
  if (error) fail("cannot read", location, error);
  const fs::file_time_type time = fs::last_write_time(location, error);
  if (error) fail("cannot read", location, error);
  return {location.filename().string(), size, millisSince1970(time), std::move(relativePath)};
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

using Json = nlohmann::ordered_json;

Json pickedJson(const PickedFile& file) {
  return Json{{"name", file.name}, {"size", file.size}, {"lastModified", file.lastModified},
              {"relativePath", file.relativePath}};
}

std::string dumpJson(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The answer of the interface, or a failure naming what could not be read.
std::string answered(const app::Reply& reply, const std::string& what) {
  if (!reply.ok) throw SourceReadError(what + ": " + reply.error);
  return reply.json;
}

// Reads the files a scan keeps and sorts the records by path.
SourceRead scanFound(std::string source, const std::vector<FoundFile>& found, bool recursive) {
  Json picked = Json::array();
  for (const FoundFile& file : found) picked.push_back(pickedJson(file.picked));
  const Json toRead = Json::parse(answered(app::filesToScan(dumpJson(picked), recursive), "cannot scan"));

  // One file's bytes at a time: read, analysed, dropped. The package
  // actions read an original again when they copy it.
  std::vector<std::string> files;
  std::vector<std::string> paths;
  std::vector<SourceContent> contents;
  for (const Json& index : toRead) {
    const FoundFile& file = found[index.get<std::size_t>()];
    Bytes bytes;
    try {
      bytes = readWholeFile(file.location);
    } catch (const std::bad_alloc&) {
      throw SourceReadError("not enough memory to read " + file.location.string());
    }
    files.push_back(answered(app::scanFile(dumpJson(pickedJson(file.picked)), bytes, sha256Hex(bytes)),
                             "cannot scan " + file.location.string()));
    paths.push_back(Json::parse(files.back()).at("path").get<std::string>());
    contents.push_back(SourceContent{file.location, {}, false});
  }

  std::vector<std::size_t> order(files.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&paths](std::size_t a, std::size_t b) { return pathComesBefore(paths[a], paths[b]); });
  SourceRead read{std::move(source), {}, {}, {}};
  for (const std::size_t index : order) {
    read.files.push_back(std::move(files[index]));
    read.contents.push_back(std::move(contents[index]));
  }
  return read;
}

// The image's own record and the files of its volume, sorted by path.
SourceRead readImage(const fs::path& path, const std::string& source) {
  const PickedFile picked = pickedFile(path, "");
  // A lone file still passes the ignore rules ("._X.IMG" is left out).
  const Json pickedList = Json::array({pickedJson(picked)});
  if (Json::parse(answered(app::filesToScan(dumpJson(pickedList), true), "cannot scan")).empty()) {
    return SourceRead{answered(app::describeImageSource(dumpJson(pickedJson(picked))), "cannot read " + source), {},
                      {}, path};
  }
  Bytes bytes;
  try {
    bytes = readWholeFile(path);
  } catch (const std::bad_alloc&) {
    throw SourceReadError("not enough memory to read " + path.string());
  }
  const Json scan =
      Json::parse(answered(app::scanImage(dumpJson(pickedJson(picked)), bytes, sha256Hex(bytes)), "cannot read " + source));
  std::vector<std::string> files;
  std::vector<std::string> paths;
  for (const Json& file : scan.at("files")) {
    files.push_back(dumpJson(file));
    paths.push_back(file.at("path").get<std::string>());
  }
  std::vector<std::size_t> order(files.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&paths](std::size_t a, std::size_t b) { return pathComesBefore(paths[a], paths[b]); });
  SourceRead read{dumpJson(scan.at("source")), {}, {}, path};
  for (const std::size_t index : order) {
    read.files.push_back(std::move(files[index]));
    // Record 0 is the image itself; the others lie inside it.
    read.contents.push_back(SourceContent{path, {}, index != 0});
  }
  return read;
}

SourceRead readMockDisk() {
  SourceRead read{app::describeMockSource(), {}, {}, {}};
  for (const Json& file : Json::parse(app::mockDiskFiles(mockDiskFirstFileTime()))) {
    read.files.push_back(dumpJson(file));
    const app::BytesReply bytes = app::mockEntryBytes(read.files.back());
    read.contents.push_back(SourceContent{{}, bytes.bytes, false});
  }
  return read;
}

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

std::string SourceRead::filesJson() const {
  std::string list = "[";
  for (const std::string& file : files) {
    if (list.size() > 1) list += ",";
    list += file;
  }
  return list + "]";
}

SourceRead readSource(const std::string& source, bool recursive) {
  if (source == "--mock") return readMockDisk();
  const fs::path path = native::utf8Path(source);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    throw SourceReadError("no such file or folder: " + source);
  }
  if (error) fail("cannot read", path, error);
  if (fs::is_directory(status)) {
    const std::vector<FoundFile> found = filesBelow(path);
    Json picked = Json::array();
    for (const FoundFile& file : found) picked.push_back(pickedJson(file.picked));
    return scanFound(answered(app::describeFolderSource(dumpJson(picked)), "cannot read folder " + source), found,
                     recursive);
  }
  if (fs::is_regular_file(status)) return readImage(path, source);
  throw SourceReadError("not a file or folder: " + source);
}

}  // namespace vexmoor::cli
