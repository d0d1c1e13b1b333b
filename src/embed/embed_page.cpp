// Build step: packs the built page folder into a C++ source for the host to
// serve from memory, every file Brotli-compressed, or as it is with --stored
// (for a build with no Brotli decoder). It runs on the build machine, also
// for a cross build.
// Usage: vexmoor-embed-page [--stored] PAGE_FOLDER OUTPUT.cpp
#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/host/page_files.hpp"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::uint8_t> compress(const std::string& bytes) {
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16);
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                             reinterpret_cast<const std::uint8_t*>(bytes.data()), &size, out.data())) {
    return {};
  }
  out.resize(size);
  return out;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  const bool stored = argc == 4 && std::string_view(argv[1]) == "--stored";
  if (argc != 3 && !stored) {
    std::cerr << "usage: vexmoor-embed-page [--stored] PAGE_FOLDER OUTPUT.cpp\n";
    return 2;
  }
  char** const operands = argv + (stored ? 2 : 1);
  const fs::path folder = operands[0];
  if (!fs::is_regular_file(folder / "index.html")) {
    std::cerr << "vexmoor-embed-page: " << folder << " holds no index.html (build the page: make page)\n";
    return 1;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());

  std::ostringstream source;
  source << "// Made by vexmoor-embed-page from the built page; do not edit.\n"
            "#include \"vexmoor/host/page_files.hpp\"\n\nnamespace vexmoor::host {\nnamespace {\n\n";
  std::ostringstream table;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string bytes = readAll(files[i]);
    const std::vector<std::uint8_t> packed =
        stored ? std::vector<std::uint8_t>(bytes.begin(), bytes.end()) : compress(bytes);
    if (packed.empty() && !bytes.empty()) {
      std::cerr << "vexmoor-embed-page: cannot compress " << files[i] << "\n";
      return 1;
    }
    // An empty stored file has no array: C++ has no arrays of size zero.
    const std::string data = packed.empty() ? "{}" : "kFile" + std::to_string(i);
    if (!packed.empty()) {
      source << "const std::uint8_t " << data << "[] = {";
      for (std::size_t b = 0; b < packed.size(); ++b) source << (b % 32 == 0 ? "\n" : "") << int(packed[b]) << ',';
      source << "};\n";
    }
    const std::string path = fs::relative(files[i], folder).generic_string();
    table << "    {" << quoted(path) << ", " << quoted(std::string(vexmoor::host::mimeTypeFor(path))) << ", "
          << (stored ? "Packing::stored" : "Packing::brotli") << ", " << data << ", " << bytes.size() << "},\n";
  }
  source << "\nconst PageFile kFiles[] = {\n" << table.str() << "};\n\n}  // namespace\n\n"
         << "PageFiles embeddedPageFiles() { return kFiles; }\n\n}  // namespace vexmoor::host\n";

  const std::string text = source.str();
  const fs::path output = operands[1];
  if (fs::exists(output) && readAll(output) == text) return 0;
  std::ofstream(output, std::ios::binary) << text;
  return 0;
}
