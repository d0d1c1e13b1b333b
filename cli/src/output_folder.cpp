/*
 * Writes one file below an output folder and never replaces different content there. The text
 * overload only views the string's bytes and passes them to the byte overload.
 */
#include "output_folder.hpp"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "vexmoor/native/utf8_path.hpp"
namespace vexmoor::cli {

std::optional<std::string> writeOutputFile(const std::filesystem::path& dir, const std::string& relativePath,
                                           app::ByteSpan bytes) {
  namespace fs = std::filesystem;
  const fs::path target = dir / native::utf8Path(relativePath);
  std::error_code error;
  // An existing target counts as written when its bytes match exactly, so running the same
  // conversion twice succeeds; a read error or any difference is refused.
  if (fs::exists(target, error)) {
    std::ifstream existing(target, std::ios::binary);
    const std::vector<std::uint8_t> held{std::istreambuf_iterator<char>(existing), std::istreambuf_iterator<char>()};
    if (existing.bad() || !std::equal(held.begin(), held.end(), bytes.begin(), bytes.end())) {
      return "refusing to replace " + target.string() + ": it exists with different content";
    }
    return std::nullopt;
  }
  // create_directories reports no error when the parents already exist.
  fs::create_directories(target.parent_path(), error);
  if (error) return "cannot create " + target.parent_path().string() + ": " + error.message();
  std::ofstream out(target, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check makes any failure to flush the buffered bytes show in the stream
  // state.
  out.close();
  if (!out) return "cannot write " + target.string();
  return std::nullopt;
}

std::optional<std::string> writeOutputFile(const std::filesystem::path& dir, const std::string& relativePath,
                                           const std::string& text) {
  return writeOutputFile(dir, relativePath,
                         app::ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace vexmoor::cli
