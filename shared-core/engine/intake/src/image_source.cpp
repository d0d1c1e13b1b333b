/*
 * Turns a picked disk image into a list of scanned files: the image itself first, then each file
 * of its volume. readDiskImage parses the bytes, and each volume file is read from the sector
 * area, scanned as if picked under a folder named after the image, and tagged with an ImageEntry
 * holding its warnings. The image's own record is then relabelled as a confirmed disk image whose
 * note sums up geometry, file count and damage. imageEntryBytes later re-reads one entry's bytes
 * from the image by its volume path.
 */
#include "vexmoor/intake/image_source.hpp"

#include <algorithm>

#include "vexmoor/disk_image/disk_image.hpp"

namespace vexmoor {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  // Months are shifted so that the year starts in March, which puts the leap day at its end;
  // January and February count toward the previous year. Tracing the epoch day gives era 4,
  // yearOfEra 369, dayOfYear 306 and dayOfEra 135080, and 4 * 146097 + 135080 - 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  // Floor division by 400 for negative years keeps era and yearOfEra correct before year zero.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// A directory time stamp has no time zone: it is taken as UTC, so the same
// image gives the same records everywhere.
std::int64_t millisOf(const DosDateTime& at) {
  const std::int64_t seconds = daysFromCivil(at.year, at.month, at.day) * 86400 + at.hour * 3600 + at.minute * 60 +
                               at.second;
  return seconds * 1000;
}

constexpr const char* kRecoveredText =
    "Deleted on the disk: recovered from the contiguous clusters its directory entry points to; it may be incomplete "
    "or hold another file's bytes.";

// With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is returned.
std::string lastComponent(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string geometryText(const DiskImage& image) {
  const VolumeGeometry& g = image.volume.geometry;
  // Widened to 64 bits before multiplying. 2880 sectors of 512 bytes give 1440 KB; with 18 sectors
  // per track and 2 heads, 2880 / 36 = 80 cylinders.
  const std::uint64_t kilobytes = std::uint64_t{g.totalSectors} * g.bytesPerSector / 1024;
  std::string text = std::to_string(kilobytes) + " KB";
  // Zero sectors per track or zero heads would divide by zero, so the cylinder part is left out.
  if (g.sectorsPerTrack != 0 && g.heads != 0) {
    text += ", " + std::to_string(g.totalSectors / (g.sectorsPerTrack * g.heads)) + " cylinders, " +
            std::to_string(g.heads) + " sides, " + std::to_string(g.sectorsPerTrack) + " sectors per track";
  }
  if (!g.fromBootSector) text += " (standard geometry for the image size)";
  return text;
}

std::string filesText(std::size_t count) { return count == 1 ? "1 file" : std::to_string(count) + " files"; }

std::string volumeText(const DiskImage& image, std::size_t damaged, std::size_t recovered) {
  const std::string label = image.volume.label.empty() ? "without a label" : "\"" + image.volume.label + "\"";
  const char* from = image.format == ImageFormat::hfe ? "decoded from the HFE image's MFM tracks" : "read from the image";
  std::string text = "FAT12 volume " + label + " " + from + ": " + geometryText(image) + "; " +
                     filesText(image.volume.files.size()) + ".";
  if (recovered > 0) text += " " + filesText(recovered) + " recovered from deleted entries, under \"_recovered\".";
  if (damaged > 0) text += " " + filesText(damaged) + " could not be read intact.";
  return text;
}

ImageEntry entryOf(const VolumeFile& file) {
  ImageEntry entry{file.path, file.shortName, {}};
  if (file.recovered) entry.warnings.push_back({kRecoveredCode, kRecoveredText});
  for (const FileDamage damage : file.damage) entry.warnings.push_back({damageCode(damage), damageText(damage)});
  return entry;
}

}  // namespace

std::string imageFolderName(std::string_view imageName) {
  return (imageName.empty() ? std::string("image") : std::string(imageName)) + "_files";
}

ImageSourceScan scanImageSource(const PickedFile& image, ByteView bytes, DigestService digest) {
  // The image's own record is scanned without a digest and stays first. When the bytes are not a
  // readable disk image, it is the only record.
  ImageSourceScan scan{describeImageSource(image), {readScannedFile(image, bytes, DigestService::unavailable)}};
  const std::optional<DiskImage> disk = readDiskImage(bytes);
  if (!disk) return scan;

  const ByteView sectors = sectorBytes(*disk, bytes);
  const std::string folder = imageFolderName(image.name);
  std::size_t damaged = 0;
  std::size_t recovered = 0;
  for (const VolumeFile& file : disk->volume.files) {
    const Bytes content = readVolumeFile(sectors, disk->volume, file);
    const PickedFile picked{lastComponent(file.path), content.size(),
                            file.modified ? millisOf(*file.modified) : 0, folder + "/" + file.path};
    ScannedFile scanned = readScannedFile(picked, content, digest);
    scanned.imageEntry = entryOf(file);
    // These counts feed the volume note; a recovered file that also has damage is counted in both.
    damaged += file.damage.empty() ? 0 : 1;
    recovered += file.recovered ? 1 : 0;
    scan.files.push_back(std::move(scanned));
  }

  const std::string text = volumeText(*disk, damaged, recovered);
  // The count includes the image's own record, so a volume with 3 files gives 4.
  scan.source.fileCount = scan.files.size();
  scan.source.note = text;
  Detection& detection = scan.files.front().detection;
  // Overwrites whatever detectFileType gave the image's own record, now that its volume is known
  // to parse.
  detection = Detection{DetectionType::diskImage, "Disk Image", DetectionConfidence::confirmed, {text}, false,
                        SupportedExport::rawPreservation, std::nullopt};
  return scan;
}

std::optional<Bytes> imageEntryBytes(ByteView imageBytes, const ScannedFile& file) {
  if (!file.imageEntry) return std::nullopt;
  const std::optional<DiskImage> disk = readDiskImage(imageBytes);
  if (!disk) return std::nullopt;
  const auto& files = disk->volume.files;
  const auto found = std::find_if(files.begin(), files.end(),
                                  [&](const VolumeFile& f) { return f.path == file.imageEntry->volumePath; });
  if (found == files.end()) return std::nullopt;
  Bytes bytes = readVolumeFile(sectorBytes(*disk, imageBytes), disk->volume, *found);
  // The bytes are not returned when their length differs from the size recorded at scan time.
  if (bytes.size() != file.size) return std::nullopt;
  return bytes;
}

}  // namespace vexmoor
