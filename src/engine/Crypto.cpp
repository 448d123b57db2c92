/*
 * Computes digests, runs AES-256-CBC and makes random bytes and UUID text through OpenSSL. Both
 * digests share one template and both cipher directions share RunCipher, which reports trouble as
 * a Failure. A failing digest or random source throws instead.
 */
#include "engine/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace engine {

namespace {

// N must be the digest size of `md` in bytes; a mismatch with the length OpenSSL reports ends in
// the exception below.
template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, ByteView data) {
    std::array<uint8_t, N> out{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1 || length != N) {
        // Only a broken OpenSSL installation gets here.
        throw std::runtime_error("OpenSSL digest failed");
    }
    return out;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Result<Bytes> RunCipher(ByteView key, ByteView iv, ByteView input, bool encrypt) {
    if (key.size() != 32) return Failure{"AES-256 needs a 32-byte key, got " + std::to_string(key.size())};
    if (iv.size() != 16) return Failure{"AES-CBC needs a 16-byte vector, got " + std::to_string(iv.size())};
    // Checked for decryption alone: plain text may have any length, and an empty one encrypts to a
    // single block of padding.
    if (!encrypt && (input.empty() || input.size() % 16 != 0)) {
        return Failure{"AES-CBC cipher text must be a positive multiple of 16 bytes, got " +
                       std::to_string(input.size())};
    }
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1) {
        return Failure{"AES-CBC could not start"};
    }
    // Padding adds 1 to 16 bytes, so 16 bytes of plain text become 32. The spare block covers that
    // worst case.
    Bytes out(input.size() + 16);
    int written = 0;
    int final = 0;
    // OpenSSL takes the length as an int, and the margin keeps written + final inside an int as
    // well.
    if (input.size() > static_cast<size_t>(INT32_MAX - 32)) return Failure{"AES-CBC input too large"};
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) !=
        1) {
        return Failure{"AES-CBC failed"};
    }
    // The last block is held back until this call, so it goes after the bytes already written.
    // When decrypting, this is also where the padding is checked and removed.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &final) != 1) {
        return Failure{encrypt ? "AES-CBC failed" : "AES-CBC padding is broken (wrong key or damaged data)"};
    }
    out.resize(static_cast<size_t>(written + final));
    return out;
}

}  // namespace

std::array<uint8_t, 16> Crypto::Md5(ByteView data) {
    return Digest<16>(EVP_md5(), data);
}

std::array<uint8_t, 32> Crypto::Sha256(ByteView data) {
    return Digest<32>(EVP_sha256(), data);
}

std::string Crypto::Md5Hex(std::string_view text) {
    return ToHex(Md5(AsBytes(text)));
}

std::string Crypto::Sha256Hex(std::string_view text) {
    return ToHex(Sha256(AsBytes(text)));
}

Result<Bytes> Crypto::AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    return RunCipher(key, iv, plain, true);
}

Result<Bytes> Crypto::AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
    return RunCipher(key, iv, cipher, false);
}

Bytes Crypto::RandomBytes(size_t count) {
    Bytes out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("OpenSSL has no random source");
    }
    return out;
}

std::string Crypto::NewUuid() {
    Bytes b = RandomBytes(16);
    // The high half of byte 6 becomes 4, the version digit. Byte 8 gets the top bits 10, so its
    // first digit is 8, 9, a or b.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    std::string hex = ToHex(b);
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) +
           '-' + hex.substr(20);
}

std::string Crypto::ToHex(ByteView bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

}  // namespace engine
