/*
 * Plans and builds floppy disk images from loaded files. filesForImage picks the indices to offer,
 * imageRequest turns chosen indices into path, name, size and time records, imageRefusal asks the
 * floppy layer whether those sizes and the label are accepted, and makeImage checks the given
 * contents against the records, builds the sector volume and, for the HFE formats, turns its
 * sectors into a flux image. imageFileName derives a download name from the label. Files pair with
 * contents by position at every step.
 */
#include "vexmoor/app/make_image.hpp"

#include <cstdio>
#include <string>
#include <utility>

#include "vexmoor/disk_image/floppy_image_writer.hpp"
#include "vexmoor/disk_image/hfe_image.hpp"
#include "vexmoor/intake/file_classes.hpp"

namespace vexmoor::app {
namespace {

FloppyFormat floppyOf(ImageFormat format) {
  // Only the two 1440k formats map to high density; every other format is treated as 720k double
  // density.
  return format == ImageFormat::sector1440k || format == ImageFormat::hfe1440k ? FloppyFormat::highDensity1440k
                                                                                : FloppyFormat::doubleDensity720k;
}

bool isHfe(ImageFormat format) { return format == ImageFormat::hfe720k || format == ImageFormat::hfe1440k; }

// "2026-05-17T00:30:05.123Z" as the directory keeps it; anything else as
// the earliest time it can hold.
DosDateTime dosTimeOf(const std::optional<std::string>& iso) {
  DosDateTime at;
  if (!iso) return at;
  DosDateTime read;
  // sscanf reads the six leading fields and ignores the rest, so fractional seconds and the zone
  // letter are dropped; a text yielding fewer than six fields keeps the default.
  if (std::sscanf(iso->c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &read.year, &read.month, &read.day, &read.hour,
                  &read.minute, &read.second) == 6) {
    at = read;
  }
  return at;
}

}  // namespace

std::vector<std::size_t> filesForImage(SourceKind source, std::span<const ScannedFile> files, bool all) {
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The picked image's own record is the one without an image entry.
    if (source == SourceKind::image && !files[i].imageEntry) continue;
    // Without all, only files that isInstrumentFile accepts are offered. The indices point into
    // the full file list, so they stay valid for imageRequest.
    if (all || isInstrumentFile(files[i])) chosen.push_back(i);
  }
  return chosen;
}

Result<ImageRequest> imageRequest(ImageFormat format, std::string label, std::span<const ScannedFile> files,
                                  std::span<const std::size_t> indices) {
  ImageRequest request{format, std::move(label), {}};
  for (const std::size_t index : indices) {
    // One bad index fails the whole request, e.g. index 5 with 3 loaded files.
    if (index >= files.size()) {
      return makeError(ErrorCode::invalidInput, "file " + std::to_string(index) + " is not among the " +
                                                    std::to_string(files.size()) + " loaded files");
    }
    const ScannedFile& file = files[index];
    request.files.push_back({file.path, file.name, file.size, file.modified});
  }
  return request;
}

std::optional<Error> imageRefusal(const ImageRequest& request) {
  std::vector<FloppyFileSize> sizes;
  for (const ImageFileRequest& file : request.files) sizes.push_back({file.path, file.size});
  return floppyRefusal(floppyOf(request.format), sizes, request.label);
}

Result<MadeImage> makeImage(const ImageRequest& request, std::span<const ByteSpan> contents) {
  // Contents pair with request files by position, so their counts must match exactly.
  if (contents.size() != request.files.size()) {
    return makeError(ErrorCode::invalidInput, std::to_string(request.files.size()) + " files but " +
                                                  std::to_string(contents.size()) + " contents");
  }
  // A size that disagrees would make the room check and the image differ.
  for (std::size_t i = 0; i < contents.size(); ++i) {
    if (contents[i].size() != request.files[i].size) {
      return makeError(ErrorCode::invalidInput, request.files[i].path + " is " + std::to_string(contents[i].size()) +
                                                    " bytes, not the " + std::to_string(request.files[i].size) +
                                                    " its record says");
    }
  }
  // The refusal is checked only now, with each size confirmed, before any volume is built.
  if (auto refusal = imageRefusal(request)) return std::move(*refusal);
  std::vector<FloppyFile> files;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    files.push_back({request.files[i].name, contents[i], dosTimeOf(request.files[i].modified)});
  }
  Result<FloppyImage> volume = makeFloppyImage(floppyOf(request.format), files, request.label);
  if (!volume) return volume.error();

  MadeImage made;
  made.record.format = request.format;
  made.record.label = volume->label;
  for (const PlacedFile& placed : volume->files) {
    // placed.index points back into the request's files, so the record gives each file's source
    // path beside the short name it got on the disk.
    made.record.files.push_back({request.files[placed.index].path, placed.shortName, placed.size});
  }
  if (isHfe(request.format)) {
    Result<Bytes> flux = makeHfeImage(volume->format, volume->sectors);
    if (!flux) return flux.error();
    made.bytes = std::move(*flux);
  } else {
    // The sector formats hand out the volume's sectors unchanged.
    made.bytes = std::move(volume->sectors);
  }
  // byteSize is taken after the format choice, so for HFE it is the flux image's size, not the
  // sector count times sector size.
  made.record.byteSize = made.bytes.size();
  return made;
}

std::string imageFileName(const ImageRequest& request) {
  std::string stem;
  for (const char c : request.label) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    // Any byte other than an ASCII letter, digit, '-' or '_' becomes '_', e.g. the label "MY DISK"
    // gives "MY_DISK.img".
    stem += plain ? c : '_';
  }
  // Each label byte yields exactly one stem byte, so only an empty label leaves the stem empty.
  if (stem.empty()) stem = "VEXMOOR";
  return stem + (isHfe(request.format) ? ".hfe" : ".img");
}

}  // namespace vexmoor::app
