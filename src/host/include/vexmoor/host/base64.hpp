#pragma once

#include <string_view>

#include "vexmoor/common/result.hpp"
#include "vexmoor/native/bytes.hpp"

namespace vexmoor::host {

// Bytes from their base64 text (RFC 4648: the standard alphabet, padded to
// four characters, no line breaks), the compact form the page sends them
// in. Anything else is refused whole.
Result<native::Bytes> decodeBase64(std::string_view text);

}  // namespace vexmoor::host
