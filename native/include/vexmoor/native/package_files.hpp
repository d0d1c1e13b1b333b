#pragma once

#include <filesystem>
#include <string>

#include "vexmoor/common/result.hpp"
#include "vexmoor/native/bytes.hpp"

// The host's file writes: missing parent folders are created.
namespace vexmoor::native {

// The text written as it is (UTF-8); an existing file at the path is
// replaced (a path the user picked in a save dialog).
Result<void> writeTextFile(const std::filesystem::path& path, const std::string& contents);

// The bytes written unchanged, replacing an existing file; an empty list
// makes an empty file.
Result<void> writeBinaryFile(const std::filesystem::path& path, ByteView bytes);

// A new file inside a package: created exclusively and never through a
// symbolic link, written under a temporary name in the same folder and
// given its name only once it is whole, so a write that fails leaves
// nothing under the final name and nothing already there is replaced
// (ErrorCode::refused).
Result<void> writeNewFile(const std::filesystem::path& path, ByteView bytes);

// The same for the bytes of the file at `source`, streamed so a large file
// is never held whole.
Result<void> copyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target);

// The bytes of the file at `source` written unchanged to `target`
// (replacing it), streamed.
Result<void> copyFileBytes(const std::filesystem::path& source, const std::filesystem::path& target);

// The whole content of a file.
Result<Bytes> readFileBytes(const std::filesystem::path& path);

}  // namespace vexmoor::native
