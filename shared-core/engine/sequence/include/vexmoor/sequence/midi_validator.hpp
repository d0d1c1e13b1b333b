#pragma once

#include <string>

#include "vexmoor/common/bytes.hpp"
#include "vexmoor/common/record_fields.hpp"

// A presence check for the minimum shape of a Standard MIDI File; it does not
// read chunk lengths, header fields or events.
namespace vexmoor {

struct SmfValidation {
  bool valid = false;
  std::string reason;
};

SmfValidation validateSmf(ByteView bytes);

template <class V, FieldsOf<SmfValidation> R>
void fields(V& v, R& r) {
  v.field("valid", r.valid);
  v.field("reason", r.reason);
}

}  // namespace vexmoor
