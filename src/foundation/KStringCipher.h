#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Result.h"
#include "foundation/BigInteger.h"

// Three independent text transformations: AES of a text to Base64 and back, a reversible
// scrambling of lower-case hexadecimal text, and a shortener of hexadecimal ids to base 62.
// Failures are values whose messages never carry the texts, the key or the vector.
class KStringCipher {
public:
    // The digits of the base conversions; the first sixteen are the hexadecimal ones.
    static constexpr std::string_view Digits =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // AES-256-CBC with PKCS#7 under the key and vector of the settings (KGameSettings
    // stringCipherKey, 32 characters, and stringCipherIV, 16). The text travels as ASCII: other
    // characters become "?". Fails when the key or vector is not configured.
    static engine::Result<std::string> EncryptString(std::string_view plainText);
    // Fails on broken Base64, a wrong padding or a missing key.
    static engine::Result<std::string> DecryptString(std::string_view cipherText);

    // Substitution, a rotation by a third of the length (texts longer than 3) and a reversal of
    // lower-case hexadecimal text; any other character is a failure.
    static engine::Result<std::string> Encrypt(std::string_view plain);
    static engine::Result<std::string> Decrypt(std::string_view ciphre);

    // Digits and lower-case letters only (the whole alphabet); true for the empty text.
    static bool IsHex(std::string_view hexString);

    // A hexadecimal id in base 62. A dashed id is lower-cased and each part gets a leading "1"
    // first, so its leading zeros survive; an undashed one loses them.
    static engine::Result<std::string> EncrK(std::string_view plain);
    // The id back: dashed ids upper-cased, undashed ones in lower case.
    static engine::Result<std::string> DecrK(std::string_view ciphre);

    // A character that is not a digit of the radix is a failure (radix 2 to 62).
    static engine::Result<BigInteger> FromArbitraryToDecimal(std::string_view text, int radix);
    // The empty text for 0.
    static std::string FromDecimalToArbitrary(BigInteger number, int radix);

    static const std::unordered_map<char, char>& encryptHash();
    static const std::unordered_map<char, char>& decryptHash();

private:
    static engine::Result<std::string> Substitute(std::string_view text,
                                                  const std::unordered_map<char, char>& map);
    static engine::Result<std::string> Convert(std::string_view text, int fromRadix, int toRadix);
};
