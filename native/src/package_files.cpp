/*
 * Writes files for the host and for packages. Plain writes and copies use the standard streams:
 * they create missing parent folders and then truncate any existing target. New package files go
 * through createNewFile, which makes a temporary file beside the target exclusively, fills it
 * through a producer and closes it. It then gives the file its final name with
 * linkWithoutReplacing and removes the temporary name in every case. writeNewFile and
 * copyToNewFile differ only in the producer that fills the file.
 */
#include "vexmoor/native/package_files.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

#include "file_primitives.hpp"
#include "vexmoor/native/utf8_path.hpp"

namespace vexmoor::native {
namespace {

namespace fs = std::filesystem;

// 1 MiB per read, so a copy holds at most one block of the source in memory at a time.
constexpr std::size_t kCopyBlock = 1 << 20;

// The standard streams leave their reason in errno.
std::string streamError() { return std::strerror(errno); }

Error failed(ErrorCode code, const std::string& what, const std::string& reason) {
  return makeError(code, what + ": " + reason);
}

Result<void> createParents(const fs::path& path) {
  const fs::path parent = path.parent_path();
  if (parent.empty()) return {};
  const Result<void> created = system::createFolders(parent);
  if (!created) return failed(created.error().code, "Could not create folder " + parent.string(), created.errorText());
  return {};
}

Result<void> writeAll(const fs::path& path, const char* data, std::size_t size) {
  if (Result<void> parents = createParents(path); !parents) return parents;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return failed(ErrorCode::io, "Could not open " + path.string() + " for writing", streamError());
  out.write(data, static_cast<std::streamsize>(size));
  // Closing flushes the buffer, and a failure there shows in the stream state checked next.
  out.close();
  if (!out) return failed(ErrorCode::io, "Could not write " + path.string(), streamError());
  return {};
}

// Fills the new file; answers the failure, if any.
using Producer = std::function<Result<void>(system::File& file)>;

// A name beside the target that no other writer of this process or another
// one picks at the same moment.
fs::path temporaryBeside(const fs::path& target) {
  // Shared by every thread of the process; together with the process tag it keeps two concurrent
  // writers from choosing the same name.
  static std::atomic<unsigned long> counter{0};
  std::string name = target.filename().string();
  // Cut at a character: Windows names are UTF-16, and half a character is none.
  std::size_t cut = std::min<std::size_t>(name.size(), 180);
  while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  // Example: a 200-byte name whose byte 180 continues a two-byte character that began at byte 179
  // moves cut from 180 to 179, so that character is dropped whole. A name of 180 bytes or fewer is
  // kept as it is.
  name.resize(cut);
  // The leading dot and the ".partial-", process and counter suffix keep it apart from the final
  // name, for example ".song.mid.partial-412-3".
  return target.parent_path() /
         utf8Path("." + name + ".partial-" + system::processTag() + "-" + std::to_string(++counter));
}

// Writes a new file: a temporary file made exclusively (no link followed),
// filled, then linked under its final name, which fails rather than replace
// anything there.
Result<void> createNewFile(const fs::path& target, const Producer& produce) {
  if (Result<void> parents = createParents(target); !parents) return parents;
  const fs::path temporary = temporaryBeside(target);
  // Made before anything is written, so a name already in use, or a link placed there, fails here
  // instead of being written through.
  Result<system::File> file = system::createExclusive(temporary);
  if (!file) return failed(file.error().code, "Could not create " + target.string(), file.errorText());
  Result<void> written = produce(*file);
  // The file is closed before it is named, so a failure reported only on closing still stops the
  // naming. A producer's own failure is kept in place of a close failure.
  const Result<void> closed = file->close();
  if (written && !closed) written = failed(closed.error().code, "Could not write " + target.string(), closed.errorText());
  if (written) {
    const Result<void> named = system::linkWithoutReplacing(temporary, target);
    // refused means the target name was already taken; its system message is replaced by a plain
    // reason.
    if (!named && named.error().code == ErrorCode::refused) {
      written = failed(ErrorCode::refused, "Could not write " + target.string(), "a file of that name is already there");
    } else if (!named) {
      written = failed(named.error().code, "Could not write " + target.string(), named.errorText());
    }
  }
  // This also runs on success. On POSIX the target holds a second link and only the temporary name
  // is removed; on Windows the move already took the temporary name, so nothing is found.
  system::removeFile(temporary);
  return written;
}

Result<void> writeTo(system::File& file, const std::uint8_t* data, std::size_t size, const fs::path& shownAs) {
  const Result<void> wrote = file.writeAll(data, size);
  if (!wrote) return failed(wrote.error().code, "Could not write " + shownAs.string(), wrote.errorText());
  return {};
}

}  // namespace

Result<void> writeNewFile(const fs::path& path, ByteView bytes) {
  return createNewFile(path, [&](system::File& file) { return writeTo(file, bytes.data(), bytes.size(), path); });
}

Result<void> copyToNewFile(const fs::path& source, const fs::path& target) {
  // The source is opened before any temporary file exists, so a missing source leaves nothing
  // behind.
  Result<system::File> in = system::openToRead(source);
  if (!in) return failed(in.error().code, "Could not open " + source.string() + " for reading", in.errorText());
  std::vector<std::uint8_t> block(kCopyBlock);
  return createNewFile(target, [&](system::File& out) -> Result<void> {
    for (;;) {
      const Result<std::size_t> got = in->read(block.data(), block.size());
      if (!got) return failed(got.error().code, "Could not read " + source.string(), got.errorText());
      if (*got == 0) return {};
      if (Result<void> wrote = writeTo(out, block.data(), *got, target); !wrote) return wrote;
    }
  });
}

Result<void> writeTextFile(const fs::path& path, const std::string& contents) {
  return writeAll(path, contents.data(), contents.size());
}

Result<void> writeBinaryFile(const fs::path& path, ByteView bytes) {
  return writeAll(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Result<void> copyFileBytes(const fs::path& source, const fs::path& target) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return failed(ErrorCode::io, "Could not open " + source.string() + " for reading", streamError());
  if (Result<void> parents = createParents(target); !parents) return parents;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) return failed(ErrorCode::io, "Could not open " + target.string() + " for writing", streamError());
  std::vector<char> block(kCopyBlock);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const std::streamsize got = in.gcount();
    // The last read fills only part of the block and ends the stream, but gcount still counts what
    // it got, so that tail is written too.
    if (got > 0) out.write(block.data(), got);
    if (!out) return failed(ErrorCode::io, "Could not write " + target.string(), streamError());
  }
  // bad() is set by a real read error, not by reaching the end, which only sets eof and fail.
  if (in.bad()) return failed(ErrorCode::io, "Could not read " + source.string(), streamError());
  out.close();
  if (!out) return failed(ErrorCode::io, "Could not write " + target.string(), streamError());
  return {};
}

Result<Bytes> readFileBytes(const fs::path& path) {
  // ate opens the file at its end, so tellg answers the size before the position goes back to 0.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return failed(ErrorCode::io, "Could not open " + path.string() + " for reading", streamError());
  const std::streamoff size = in.tellg();
  in.seekg(0);
  Bytes bytes(static_cast<std::size_t>(size < 0 ? 0 : size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // When there is nothing to read, the stream state is not checked, so an empty file answers an
  // empty list.
  if (!in && !bytes.empty()) return failed(ErrorCode::io, "Could not read " + path.string(), streamError());
  return bytes;
}

}  // namespace vexmoor::native
