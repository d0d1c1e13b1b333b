#pragma once

#include <filesystem>
#include <string>

#include "vexmoor/native/bytes.hpp"
#include "vexmoor/native/host_answer.hpp"

// The host's file writes: missing parent folders are created and an existing
// file at the path is replaced. Package actions never hand the same path
// twice within one package.
namespace vexmoor::native {

// The text written as it is (UTF-8).
HostFailure writeTextFile(const std::filesystem::path& path, const std::string& contents);

// The bytes written unchanged; an empty list makes an empty file.
HostFailure writeBinaryFile(const std::filesystem::path& path, ByteView bytes);

// The bytes of the file at `source` written unchanged to `target`, streamed
// so a large file is never held whole.
HostFailure copyFileBytes(const std::filesystem::path& source, const std::filesystem::path& target);

// The whole content of a file.
HostAnswer<Bytes> readFileBytes(const std::filesystem::path& path);

}  // namespace vexmoor::native
