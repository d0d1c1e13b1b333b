#pragma once

// FAT12 floppy images made at test time by Debian's dosfstools and
// mtools, an independent writer: mkfs.fat formats, mmd makes folders and
// mcopy copies files in with their modification times, long names too.

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell_command.hpp"
#include "temp_folder.hpp"
#include "vexmoor/common/bytes.hpp"

namespace vexmoor::testing {

struct ImageFile {
  std::string path;  // inside the volume: "SONGS/My long song.T01"
  Bytes content;
  std::int64_t modifiedSeconds = 1700000000;  // UTC
};

namespace fat_detail {

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fat_detail

inline std::filesystem::path fatImagePath(const TempFolder& work, const std::string& kilobytes) {
  return work / ("disk-" + kilobytes + ".img");
}

// Runs an mtools or dosfstools command line; throws when it fails.
inline void runFatTool(const std::string& command) {
  const ShellRun done = runShell("TZ=UTC MTOOLS_SKIP_CHECK=1 MTOOLS_NO_VFAT=0 " + command + " 2>&1");
  if (done.exitCode != 0) throw std::runtime_error(command + ": " + done.out);
}

// Copies one file into an image whose folders on its path exist.
inline void copyIntoFatImage(const TempFolder& work, const std::filesystem::path& image, const ImageFile& file) {
  const std::filesystem::path source = work / "source.bin";
  fat_detail::writeBytes(source, file.content);
  struct utimbuf times{static_cast<time_t>(file.modifiedSeconds), static_cast<time_t>(file.modifiedSeconds)};
  utime(source.c_str(), &times);
  runFatTool("mcopy -m -i " + quoted(image.string()) + " " + quoted(source.string()) + " " + quoted("::/" + file.path));
}

// "720" or "1440" KB; returns the image's bytes. Throws when a tool fails.
inline Bytes makeFatImage(const TempFolder& work, const std::string& kilobytes, const std::vector<ImageFile>& files,
                          const std::string& label = "SYDISK") {
  const std::filesystem::path image = fatImagePath(work, kilobytes);
  std::filesystem::remove(image);
  runFatTool("/usr/sbin/mkfs.fat -C -F 12 -n " + quoted(label) + " " + quoted(image.string()) + " " + kilobytes);
  std::vector<std::string> folders;
  for (const ImageFile& file : files) {
    for (std::size_t slash = file.path.find('/'); slash != std::string::npos; slash = file.path.find('/', slash + 1)) {
      const std::string folder = file.path.substr(0, slash);
      if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
      folders.push_back(folder);
      runFatTool("mmd -i " + quoted(image.string()) + " " + quoted("::/" + folder));
    }
    copyIntoFatImage(work, image, file);
  }
  return fat_detail::readBytes(image);
}

// The image makeFatImage made, after mtools' mdel deleted `deleted` (their
// entries marked 0xE5, their clusters freed) and mcopy then copied
// `added` in (into folders that exist).
inline Bytes deleteThenCopy(const TempFolder& work, const std::string& kilobytes,
                            const std::vector<std::string>& deleted, const std::vector<ImageFile>& added) {
  const std::filesystem::path image = fatImagePath(work, kilobytes);
  for (const std::string& path : deleted) runFatTool("mdel -i " + quoted(image.string()) + " " + quoted("::/" + path));
  for (const ImageFile& file : added) copyIntoFatImage(work, image, file);
  return fat_detail::readBytes(image);
}

// Where the 32-byte directory entry with this 11-byte 8.3 name lies.
inline std::size_t directoryEntryAt(const Bytes& image, const std::string& name11) {
  for (std::size_t at = 0; at + 32 <= image.size(); at += 32) {
    if (std::equal(name11.begin(), name11.end(), image.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; }) &&
        image[at + 11] != 0x0F) {
      return at;
    }
  }
  throw std::runtime_error("no directory entry " + name11);
}

inline std::uint32_t firstClusterOf(const Bytes& image, const std::string& name11) {
  const std::size_t at = directoryEntryAt(image, name11);
  return image[at + 26] | (image[at + 27] << 8);
}

// Sets a cluster's entry in both copies of the table of a volume whose
// tables begin at sector 1 and are `sectorsPerFat` long.
inline void setFatEntry(Bytes& image, std::uint32_t sectorsPerFat, std::uint32_t cluster, std::uint32_t value) {
  for (std::uint32_t copy = 0; copy < 2; ++copy) {
    const std::size_t at = 512 + copy * sectorsPerFat * 512 + cluster * 3 / 2;
    if (cluster & 1) {
      image[at] = static_cast<std::uint8_t>((image[at] & 0x0F) | ((value & 0x0F) << 4));
      image[at + 1] = static_cast<std::uint8_t>(value >> 4);
    } else {
      image[at] = static_cast<std::uint8_t>(value);
      image[at + 1] = static_cast<std::uint8_t>((image[at + 1] & 0xF0) | ((value >> 8) & 0x0F));
    }
  }
}

}  // namespace vexmoor::testing
