#include "vexmoor/disk_image/floppy_format.hpp"

namespace vexmoor {

const FloppyFacts& floppyFacts(FloppyFormat format) {
  // Bytes per sector, sectors per cluster, reserved sectors, tables, root
  // entries, sectors, sectors per table, sectors per track, heads.
  static const FloppyFacts doubleDensity{{512, 2, 1, 2, 112, 1440, 3, 9, 2, false}, 0xF9, 80, 250, 300, 84};
  static const FloppyFacts highDensity{{512, 1, 1, 2, 224, 2880, 9, 18, 2, false}, 0xF0, 80, 500, 300, 108};
  return format == FloppyFormat::highDensity1440k ? highDensity : doubleDensity;
}

}  // namespace vexmoor
