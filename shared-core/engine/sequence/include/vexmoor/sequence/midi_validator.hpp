#pragma once

#include <string>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/json.hpp"

// A presence check for the minimum shape of a Standard MIDI File; it does not
// read chunk lengths, header fields or events.
namespace vexmoor {

struct SmfValidation {
  bool valid = false;
  std::string reason;
};

SmfValidation validateSmf(ByteView bytes);

Json toJson(const SmfValidation& validation);

}  // namespace vexmoor
