/*
 * Turns bytes into Base64 text and back with OpenSSL's block functions. Decoding strips blanks
 * first, then checks length, characters and padding, so that OpenSSL is handed well-formed groups
 * of four.
 */
#include "engine/Base64.h"

#include <openssl/evp.h>

namespace engine {

namespace {

bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64::Encode(ByteView bytes) {
    // Each started group of 3 bytes takes 4 characters: 4 bytes give 4 * ((4 + 2) / 3) = 8. The
    // NUL that EVP_EncodeBlock adds lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return out;
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

Result<Bytes> Base64::Decode(std::string_view text) {
    // OpenSSL's block decoder is lax about padding and stray characters, so the text is checked
    // here first and only a clean text reaches it.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        clean += c;
    }
    if (clean.size() % 4 != 0) return Failure{"Base64 text length is not a multiple of 4"};
    size_t padding = 0;
    for (size_t i = 0; i < clean.size(); ++i) {
        char c = clean[i];
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0) return Failure{"Base64 padding in the middle of the text"};
        if (!InAlphabet(c))
            return Failure{std::string("Base64 text has an invalid character at ") + std::to_string(i)};
    }
    if (padding > 2) return Failure{"Base64 text has too much padding"};
    Bytes out(clean.size() / 4 * 3);
    if (clean.empty()) return out;
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0) return Failure{"Base64 text does not decode"};
    // OpenSSL counts 3 bytes for every 4 characters and decodes padding as zero bytes: "TQ=="
    // gives n = 3, and taking off 2 leaves the one real byte.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace engine
