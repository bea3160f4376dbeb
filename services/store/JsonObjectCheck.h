#pragma once
// Whether a text is exactly one JSON object (RFC 8259, UTF-8, surrounding white space allowed)
// that the JSON reader can read back: no number past a double's range, no deeper nesting
// than engine::kMaxJsonDepth.
// The store checks every object it writes and reads; a full parse would cost more than the
// rest of a write bar the sync, so this only scans.
#include <string_view>

namespace services {

bool IsJsonObjectText(std::string_view text);

}  // namespace services
