#include "vexmoor/export/song_decode_summary.hpp"

namespace vexmoor {

}  // namespace vexmoor
