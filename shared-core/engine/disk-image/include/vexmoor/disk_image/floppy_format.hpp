#pragma once

#include <array>
#include <cstdint>

#include "vexmoor/disk_image/fat_volume.hpp"

// The two MS-DOS floppies the instruments read: the SY-77 and TG77 3.5-inch
// double density, the SY-99 also high density.
namespace vexmoor {

enum class FloppyFormat { doubleDensity720k, highDensity1440k };

inline constexpr std::array<FloppyFormat, 2> kFloppyFormats = {FloppyFormat::doubleDensity720k,
                                                               FloppyFormat::highDensity1440k};

struct FloppyFacts {
  VolumeGeometry geometry;  // the standard boot-sector parameters
  std::uint8_t media = 0;   // the media byte
  std::uint32_t cylinders = 0;
  std::uint32_t dataRateKbps = 0;   // MFM data bits per second, in thousands
  std::uint32_t rpm = 0;
  std::uint32_t gapBetweenSectors = 0;  // MFM gap 3, in bytes
  std::uint32_t imageBytes() const { return geometry.totalSectors * geometry.bytesPerSector; }
};

const FloppyFacts& floppyFacts(FloppyFormat format);

}  // namespace vexmoor
