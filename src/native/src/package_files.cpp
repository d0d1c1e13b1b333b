/*
 * Writes package files in two ways. writeTextFile, writeBinaryFile and copyFileBytes open the
 * target with truncation, so they replace whatever is there. writeNewFile and copyToNewFile go
 * through createNewFile instead: it fills an exclusively created temporary file beside the target
 * and links it under the final name. Those two therefore fail rather than replace, and the target
 * name appears only once its content is complete. Every writer creates missing parent folders
 * first and reports problems as failure text.
 */
#include "vexmoor/native/package_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <system_error>
#include <vector>

namespace vexmoor::native {
namespace {

namespace fs = std::filesystem;

// Copies move data through a buffer of 1 << 20 = 1048576 bytes.
constexpr std::size_t kCopyBlock = 1 << 20;

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
std::string systemError() { return std::strerror(errno); }

HostFailure createParents(const fs::path& path) {
  const fs::path parent = path.parent_path();
  // A bare file name has no parent folder to create.
  if (parent.empty()) return std::nullopt;
  std::error_code error;
  fs::create_directories(parent, error);
  if (error) return "Could not create folder " + parent.string() + ": " + error.message();
  return std::nullopt;
}

HostFailure writeAll(const fs::path& path, const char* data, std::size_t size) {
  if (auto failure = createParents(path)) return failure;
  // Truncation replaces an existing file. The stream check after close catches both write and
  // flush failures.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return "Could not open " + path.string() + " for writing: " + systemError();
  out.write(data, static_cast<std::streamsize>(size));
  out.close();
  if (!out) return "Could not write " + path.string() + ": " + systemError();
  return std::nullopt;
}

// Fills the open file; answers the failure, if any.
using Producer = std::function<HostFailure(int fd)>;

HostFailure writeAllTo(int fd, const std::uint8_t* data, std::size_t size, const fs::path& shownAs) {
  while (size > 0) {
    // write may take fewer bytes than asked, so the loop advances by the amount taken. An EINTR
    // restarts the same call.
    const ssize_t wrote = ::write(fd, data, size);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return "Could not write " + shownAs.string() + ": " + systemError();
    }
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return std::nullopt;
}

// A name beside the target that no other writer of this process or another
// one picks at the same moment.
fs::path temporaryBeside(const fs::path& target) {
  // The process id tells processes apart and the counter tells calls within this process apart.
  // The name is cut to 180 characters so the dot prefix and the suffix still fit; for example,
  // "report.txt" becomes ".report.txt.partial-4242-1".
  static std::atomic<unsigned long> counter{0};
  return target.parent_path() / ("." + target.filename().string().substr(0, 180) + ".partial-" +
                                  std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

// Writes a new file: a temporary file made exclusively (O_EXCL, no link
// followed), filled, then linked under its final name, which fails rather
// than replace anything there.
HostFailure createNewFile(const fs::path& target, const Producer& produce) {
  if (auto failure = createParents(target)) return failure;
  const fs::path temporary = temporaryBeside(target);
  // O_EXCL fails if the temporary name already exists, and O_NOFOLLOW refuses a symbolic link at
  // that name.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return "Could not create " + target.string() + ": " + systemError();
  HostFailure failure = produce(fd);
  // A close error counts only when the producer had not already failed, so the first reason is the
  // one kept.
  if (::close(fd) != 0 && !failure) failure = "Could not write " + target.string() + ": " + systemError();
  // link, unlike rename, fails with EEXIST when the final name is taken, so nothing already there
  // is replaced.
  if (!failure && ::link(temporary.c_str(), target.c_str()) != 0) {
    failure = errno == EEXIST ? "Could not write " + target.string() + ": a file of that name is already there"
                              : "Could not write " + target.string() + ": " + systemError();
  }
  ::unlink(temporary.c_str());
  return failure;
}

}  // namespace

HostFailure writeNewFile(const fs::path& path, ByteView bytes) {
  return createNewFile(path, [&](int fd) { return writeAllTo(fd, bytes.data(), bytes.size(), path); });
}

HostFailure copyToNewFile(const fs::path& source, const fs::path& target) {
  // The source is opened before any folder or temporary file is made, so an unreadable source
  // leaves nothing behind.
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return "Could not open " + source.string() + " for reading: " + systemError();
  std::vector<std::uint8_t> block(kCopyBlock);
  const HostFailure failure = createNewFile(target, [&](int out) -> HostFailure {
    for (;;) {
      const ssize_t got = ::read(in, block.data(), block.size());
      if (got < 0) {
        if (errno == EINTR) continue;
        return "Could not read " + source.string() + ": " + systemError();
      }
      // A read of zero bytes is end of file and finishes the copy.
      if (got == 0) return std::nullopt;
      if (auto failed = writeAllTo(out, block.data(), static_cast<std::size_t>(got), target)) return failed;
    }
  });
  ::close(in);
  return failure;
}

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
  // A short final read sets eof and fail, but gcount is checked first, so the last partial block
  // is still written.
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const std::streamsize got = in.gcount();
    if (got > 0) out.write(block.data(), got);
    if (!out) return "Could not write " + target.string() + ": " + systemError();
  }
  // Only bad() marks a real read error; the eof and fail bits set at a normal end are expected.
  if (in.bad()) return "Could not read " + source.string() + ": " + systemError();
  out.close();
  if (!out) return "Could not write " + target.string() + ": " + systemError();
  return std::nullopt;
}

HostAnswer<Bytes> readFileBytes(const fs::path& path) {
  // Opening at the end makes tellg give the size. A negative tellg yields an empty buffer.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return HostAnswer<Bytes>::failed("Could not open " + path.string() + " for reading: " + systemError());
  const std::streamoff size = in.tellg();
  in.seekg(0);
  Bytes bytes(static_cast<std::size_t>(size < 0 ? 0 : size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Reading zero bytes can leave the stream failed, so a failure counts only when bytes were
  // expected.
  if (!in && !bytes.empty()) return HostAnswer<Bytes>::failed("Could not read " + path.string() + ": " + systemError());
  return HostAnswer<Bytes>::ok(std::move(bytes));
}

}  // namespace vexmoor::native
