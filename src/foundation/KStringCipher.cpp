/*
 * Holds three separate text codecs that share only their way of reporting bad input as a Failure.
 * The AES pair turns text to ASCII, encrypts it and wraps it in Base64, and undoes this in reverse
 * order. The hexadecimal pair substitutes characters through two mirrored maps and then moves them
 * about. The id pair reads digits into a BigInteger in one radix and writes them out in the other,
 * part by part when the id has dashes.
 */
#include "foundation/KStringCipher.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "engine/Base64.h"
#include "engine/Crypto.h"
#include "foundation/KGameSettings.h"

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
// Paired with kHexDigits by position. Both need the same length and no repeated character, or the
// reverse map could not restore the text.
constexpr std::string_view kSubstitutes = "q7Mz2Kx9RbT4wLp6";

// Empty parts are kept: "a--b" gives "a", "" and "b". The parts are views into the caller's text,
// which must outlive them.
std::vector<std::string_view> SplitAtDashes(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t dash = text.find('-', start);
        parts.push_back(
            text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) return parts;
        start = dash + 1;
    }
}

// One "?" for every character outside ASCII (and for every broken UTF-8 byte).
std::string ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // The lead byte's top bits give the sequence length: 110 means 2 bytes, 1110 means 3 and
        // 11110 means 4. Anything else counts as a single broken byte.
        size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        size_t k = 1;
        while (k < length && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80)
            ++k;
        // A complete sequence is skipped whole, a broken one by its lead byte only. So C3 A9 gives
        // one "?", while C3 followed by "a" gives "?" and then "a".
        i += k == length ? length : 1;
        out.push_back('?');
    }
    return out;
}

struct CipherKey {
    std::string key;
    std::string iv;
};

engine::Result<CipherKey> ConfiguredKey() {
    CipherKey k{KGameSettings::stringCipherKey(), KGameSettings::stringCipherIV()};
    // AES-256 takes a 32-byte key, and CBC a vector of one 16-byte block, so other sizes stop here
    // before any cipher call.
    if (k.key.size() != 32 || k.iv.size() != 16) {
        return engine::Failure{
            "KStringCipher: the cipher key (32 characters) and vector (16) are not configured"};
    }
    return k;
}

std::unordered_map<char, char> BuildHash(std::string_view from, std::string_view to) {
    std::unordered_map<char, char> map;
    for (size_t i = 0; i < from.size(); ++i) map[from[i]] = to[i];
    return map;
}

}  // namespace

const std::unordered_map<char, char>& KStringCipher::encryptHash() {
    static const auto map = BuildHash(kHexDigits, kSubstitutes);
    return map;
}

const std::unordered_map<char, char>& KStringCipher::decryptHash() {
    static const auto map = BuildHash(kSubstitutes, kHexDigits);
    return map;
}

engine::Result<std::string> KStringCipher::EncryptString(std::string_view plainText) {
    auto key = ConfiguredKey();
    if (!key) return engine::Failure{key.error()};
    std::string ascii = ToAscii(plainText);
    auto cipher = engine::Crypto::AesCbcEncrypt(engine::AsBytes(key->key), engine::AsBytes(key->iv),
                                                engine::AsBytes(ascii));
    if (!cipher) return engine::Failure{"KStringCipher: encryption failed"};
    return engine::Base64::Encode(engine::ByteView(*cipher));
}

engine::Result<std::string> KStringCipher::DecryptString(std::string_view cipherText) {
    auto key = ConfiguredKey();
    if (!key) return engine::Failure{key.error()};
    auto bytes = engine::Base64::Decode(cipherText);
    if (!bytes) return engine::Failure{"KStringCipher: the cipher text is not Base64"};
    auto plain = engine::Crypto::AesCbcDecrypt(engine::AsBytes(key->key), engine::AsBytes(key->iv),
                                               engine::ByteView(*bytes));
    if (!plain) return engine::Failure{"KStringCipher: the cipher text does not decrypt with this key"};
    std::string text = engine::BytesToString(engine::ByteView(*plain));
    for (char& c : text) {
        // Keeps the result ASCII whatever was encrypted; text from EncryptString passes unchanged.
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return text;
}

engine::Result<std::string> KStringCipher::Substitute(std::string_view text,
                                                      const std::unordered_map<char, char>& map) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto it = map.find(text[i]);
        if (it == map.end()) {
            // The message gives the position alone, so the text itself stays out of it.
            return engine::Failure{"KStringCipher: character " + std::to_string(i) +
                                   " is not in the alphabet"};
        }
        out.push_back(it->second);
    }
    return out;
}

engine::Result<std::string> KStringCipher::Encrypt(std::string_view plain) {
    auto text = Substitute(plain, encryptHash());
    if (!text) return text;
    std::string& s = *text;
    // Rotates left by a third, rounded down. Showing the moves alone, "abcdef" becomes "cdefab"
    // and the reversal makes it "bafedc".
    if (s.size() > 3) std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(s.size() / 3), s.end());
    std::reverse(s.begin(), s.end());
    return text;
}

engine::Result<std::string> KStringCipher::Decrypt(std::string_view ciphre) {
    // Undoes Encrypt's steps in reverse order: "bafedc" is reversed to "cdefab", then rotated
    // right by 2 to "abcdef". The length never changes, so both sides compute the same third.
    std::string s(ciphre.rbegin(), ciphre.rend());
    if (s.size() > 3) std::rotate(s.begin(), s.end() - static_cast<std::ptrdiff_t>(s.size() / 3), s.end());
    return Substitute(s, decryptHash());
}

bool KStringCipher::IsHex(std::string_view hexString) {
    return std::all_of(hexString.begin(), hexString.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

engine::Result<BigInteger> KStringCipher::FromArbitraryToDecimal(std::string_view text, int radix) {
    if (radix < 2 || radix > static_cast<int>(Digits.size())) {
        return engine::Failure{"KStringCipher: radix " + std::to_string(radix) + " is outside 2 to 62"};
    }
    BigInteger n;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t digit = Digits.find(text[i]);
        // Digits beyond the radix would silently give another number that cannot be restored.
        if (digit == std::string_view::npos || digit >= static_cast<size_t>(radix)) {
            return engine::Failure{"KStringCipher: character " + std::to_string(i) +
                                   " is not a digit of radix " + std::to_string(radix)};
        }
        // Shifts the number one digit up and adds the new one: "10a" in radix 16 goes 1, 16, 266.
        // Empty text stays 0 and is no failure.
        n.MultiplyAdd(static_cast<uint32_t>(radix), static_cast<uint32_t>(digit));
    }
    return n;
}

// A bad radix throws here, unlike in FromArbitraryToDecimal, as the return type has no room for a
// Failure.
std::string KStringCipher::FromDecimalToArbitrary(BigInteger number, int radix) {
    if (radix < 2 || radix > static_cast<int>(Digits.size())) {
        throw std::invalid_argument("KStringCipher: radix " + std::to_string(radix) + " is outside 2 to 62");
    }
    std::string out;
    while (!number.IsZero()) out.push_back(Digits[number.DivideBy(static_cast<uint32_t>(radix))]);
    // Division yields the lowest digit first: 266 in radix 62 gives "i" (18), then "4", which
    // reversed reads "4i".
    std::reverse(out.begin(), out.end());
    return out;
}

engine::Result<std::string> KStringCipher::Convert(std::string_view text, int fromRadix, int toRadix) {
    auto n = FromArbitraryToDecimal(text, fromRadix);
    if (!n) return engine::Failure{n.error()};
    return FromDecimalToArbitrary(std::move(n).value(), toRadix);
}

engine::Result<std::string> KStringCipher::EncrK(std::string_view plain) {
    // An undashed id is not lower-cased, so "FF" fails: "F" is digit 41, outside radix 16.
    if (plain.find('-') == std::string_view::npos) return Convert(plain, 16, 62);
    std::string lower(plain);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string out;
    bool first = true;
    for (std::string_view part : SplitAtDashes(lower)) {
        // "0A-ff" becomes "10a" and "1ff", that is 266 and 511, and so "4i-8f". An empty part
        // becomes "1" and survives as well.
        auto shortened = Convert("1" + std::string(part), 16, 62);
        if (!shortened) return shortened;
        if (!first) out += '-';
        out += *shortened;
        first = false;
    }
    return out;
}

engine::Result<std::string> KStringCipher::DecrK(std::string_view ciphre) {
    if (ciphre.find('-') == std::string_view::npos) return Convert(ciphre, 62, 16);
    std::string out;
    bool first = true;
    for (std::string_view part : SplitAtDashes(ciphre)) {
        // An empty part converts to empty text, which the check below rejects before looking at
        // the first character.
        auto hex = Convert(part, 62, 16);
        if (!hex) return hex;
        // Every part of a shortened dashed id starts with the "1" that kept its leading zeros.
        if (hex->empty() || (*hex)[0] != '1')
            return engine::Failure{"KStringCipher: not a shortened dashed id"};
        // Drops the marker, so "4i" goes through "10a" to "0A" with its zero intact.
        std::string upper = hex->substr(1);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (!first) out += '-';
        out += upper;
        first = false;
    }
    return out;
}
