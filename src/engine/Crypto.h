#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace engine {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
inline std::string BytesToString(ByteView bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Hashes, AES and random identifiers through OpenSSL. Bad input (a wrong key size, a broken
// padding) is a Failure, never an exception.
class Crypto {
public:
    static std::array<uint8_t, 16> Md5(ByteView data);
    static std::array<uint8_t, 32> Sha256(ByteView data);
    // 32 or 64 lower-case hexadecimal digits of the digest of the text's bytes.
    static std::string Md5Hex(std::string_view text);
    static std::string Sha256Hex(std::string_view text);

    // AES-256 in CBC mode with PKCS#7 padding. The key is 32 bytes, the vector 16.
    static Result<Bytes> AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain);
    // Fails on a wrong key or vector size, a length that is not a positive multiple of 16, or a
    // broken padding.
    static Result<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

    // Cryptographically strong random bytes.
    static Bytes RandomBytes(size_t count);
    // A random (version 4) UUID in its lower-case text form "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    static std::string NewUuid();

    static std::string ToHex(ByteView bytes);
};

}  // namespace engine
