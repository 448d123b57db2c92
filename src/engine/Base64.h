#pragma once

#include <string>
#include <string_view>

#include "engine/Crypto.h"
#include "engine/Result.h"

namespace engine {

// Base64 with the standard alphabet and padding (RFC 4648, section 4).
class Base64 {
public:
    static std::string Encode(ByteView bytes);
    static std::string Encode(std::string_view text) { return Encode(AsBytes(text)); }
    // Blanks and line breaks are skipped; anything else outside the alphabet, a length that is
    // not a multiple of 4, or padding in the wrong place is a Failure.
    static Result<Bytes> Decode(std::string_view text);
};

}  // namespace engine
