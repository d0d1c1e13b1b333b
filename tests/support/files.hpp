#pragma once

// Reading and writing whole files in tests, and text as bytes.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "vexmoor/common/bytes.hpp"

namespace vexmoor::testing {

inline Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// An unreadable or missing file reads as empty.
inline Bytes fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file below the fixtures folder, by its path relative to it.
inline Bytes fixtureBytes(const std::string& relative) {
  return fileBytes(std::filesystem::path(VEXMOOR_FIXTURES) / relative);
}

// Writes the file, creating its folders first.
inline void writeFile(const std::filesystem::path& path, ByteView bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeTextFile(const std::filesystem::path& path, const std::string& text) {
  writeFile(path, bytesOf(text));
}

}  // namespace vexmoor::testing
