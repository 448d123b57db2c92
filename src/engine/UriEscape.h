#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes everything but the unreserved characters of RFC 3986 (letters, digits and
// "-._~"), byte by byte of the UTF-8 text, for a value put into a query or a path segment.
std::string EscapeDataString(std::string_view text);

}  // namespace engine
