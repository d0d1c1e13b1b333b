#include "vexmoor/native/package_files.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace vexmoor::native {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyBlock = 1 << 20;

std::string systemError() { return std::strerror(errno); }

HostFailure createParents(const fs::path& path) {
  const fs::path parent = path.parent_path();
  if (parent.empty()) return std::nullopt;
  std::error_code error;
  fs::create_directories(parent, error);
  if (error) return "Could not create folder " + parent.string() + ": " + error.message();
  return std::nullopt;
}

HostFailure writeAll(const fs::path& path, const char* data, std::size_t size) {
  if (auto failure = createParents(path)) return failure;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return "Could not open " + path.string() + " for writing: " + systemError();
  out.write(data, static_cast<std::streamsize>(size));
  out.close();
  if (!out) return "Could not write " + path.string() + ": " + systemError();
  return std::nullopt;
}

}  // namespace

HostFailure writeTextFile(const fs::path& path, const std::string& contents) {
  return writeAll(path, contents.data(), contents.size());
}

HostFailure writeBinaryFile(const fs::path& path, ByteView bytes) {
  return writeAll(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

HostFailure copyFileBytes(const fs::path& source, const fs::path& target) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return "Could not open " + source.string() + " for reading: " + systemError();
  if (auto failure = createParents(target)) return failure;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) return "Could not open " + target.string() + " for writing: " + systemError();
  std::vector<char> block(kCopyBlock);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const std::streamsize got = in.gcount();
    if (got > 0) out.write(block.data(), got);
    if (!out) return "Could not write " + target.string() + ": " + systemError();
  }
  if (in.bad()) return "Could not read " + source.string() + ": " + systemError();
  out.close();
  if (!out) return "Could not write " + target.string() + ": " + systemError();
  return std::nullopt;
}

HostAnswer<Bytes> readFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return HostAnswer<Bytes>::failed("Could not open " + path.string() + " for reading: " + systemError());
  const std::streamoff size = in.tellg();
  in.seekg(0);
  Bytes bytes(static_cast<std::size_t>(size < 0 ? 0 : size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in && !bytes.empty()) return HostAnswer<Bytes>::failed("Could not read " + path.string() + ": " + systemError());
  return HostAnswer<Bytes>::ok(std::move(bytes));
}

}  // namespace vexmoor::native
