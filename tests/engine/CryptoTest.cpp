/*
 * Checks the engine's hashes, AES-256 in CBC mode, Base64 and random UUIDs, mostly against
 * published test vectors. The vectors are written as hex; FromHex turns the AES ones into bytes,
 * while digests are compared as lower-case text. Encryption, decryption and Base64 decoding return
 * a result that may hold a failure, so the tests check it before they read the value. Next to the
 * known answers stand round trips and inputs that must be refused, such as wrong lengths and bad
 * padding.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Base64.h"
#include "engine/Crypto.h"

using engine::Base64;
using engine::Bytes;
using engine::Crypto;

namespace {

// Reads two digits a byte, so "603d" becomes 0x60, 0x3d. The i + 1 in the condition ignores an odd
// last digit and, unlike size() - 1, cannot wrap round on empty text.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

}  // namespace

// The last case has 80 characters, more than MD5's 64-byte block, so it also covers carrying the
// state from one block to the next.
TEST(Crypto, Md5MatchesRfc1321) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [text, digest] : cases) EXPECT_EQ(Crypto::Md5Hex(text), digest) << text;
}

TEST(Crypto, Sha256MatchesFips180) {
    EXPECT_EQ(Crypto::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes fit one 64-byte block, but the end marker and the 8-byte length no longer do,
    // so the padding spills into a second block.
    EXPECT_EQ(Crypto::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt. The vector has no padding, so PKCS#7 adds one
// whole block after its four.
TEST(Crypto, AesCbcMatchesSp800_38a) {
    const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes cipher = FromHex(
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

    auto encrypted = Crypto::AesCbcEncrypt(key, iv, plain);
    ASSERT_TRUE(encrypted) << encrypted.error();
    // 64 bytes of text and 16 of padding make 80. Only the first 64 are in the vector, so the
    // comparison below stops there.
    ASSERT_EQ(encrypted->size(), 80u);
    EXPECT_EQ(Bytes(encrypted->begin(), encrypted->begin() + 64), cipher);
    auto decrypted = Crypto::AesCbcDecrypt(key, iv, *encrypted);
    ASSERT_TRUE(decrypted) << decrypted.error();
    EXPECT_EQ(*decrypted, plain);

    // The bare vector ends in a block whose last byte is 0x10 but whose other bytes are not: no
    // valid padding.
    auto unpadded = Crypto::AesCbcDecrypt(key, iv, cipher);
    EXPECT_FALSE(unpadded);
    // Read alone, the last byte 0x10 would announce 16 bytes of padding, and the whole fourth
    // block would be dropped without notice. The decryptor has to compare all the padding bytes.
    EXPECT_NE(unpadded.error().find("padding"), std::string::npos);

    auto empty = Crypto::AesCbcEncrypt(key, iv, {});
    ASSERT_TRUE(empty);
    // Even empty text gets a full block of padding. Decrypting it gives a successful result that
    // is empty, which is not the same as a failure.
    EXPECT_EQ(empty->size(), 16u);
    auto emptyBack = Crypto::AesCbcDecrypt(key, iv, *empty);
    ASSERT_TRUE(emptyBack);
    EXPECT_TRUE(emptyBack->empty());
}

TEST(Crypto, AesRefusesBadInput) {
    const Bytes key(32, 1), iv(16, 2);
    EXPECT_FALSE(Crypto::AesCbcEncrypt(Bytes(31, 1), iv, engine::AsBytes("x")));
    // A 16-byte key is valid for AES-128, but this interface takes 32-byte keys only.
    EXPECT_FALSE(Crypto::AesCbcEncrypt(Bytes(16, 1), iv, engine::AsBytes("x")));
    EXPECT_FALSE(Crypto::AesCbcEncrypt(key, Bytes(15, 2), engine::AsBytes("x")));
    // Ciphertext has to be a multiple of 16 bytes. None at all is refused too, since even an empty
    // message encrypts to one block.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, Bytes(17, 0)));
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, Bytes{}));
    auto text = Crypto::AesCbcEncrypt(key, iv, engine::AsBytes("a secret of some length"));
    ASSERT_TRUE(text);
    EXPECT_EQ(engine::BytesToString(Crypto::AesCbcDecrypt(key, iv, *text).value()),
              "a secret of some length");
}

TEST(Base64, MatchesRfc4648AndRefusesBadText) {
    // The lengths 0 to 6 go through the padding cases twice: one byte left over gives "==", two
    // give "=", and a full group of three gives none.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(engine::BytesToString(*decoded), plain);
    }
    // Holds a zero byte, which would end a C string, and bytes above 0x7F, which are negative
    // where char is signed.
    const Bytes binary = {0x00, 0xFF, 0xFE, 0x80, 0x7F};
    EXPECT_EQ(Base64::Decode(Base64::Encode(binary)).value(), binary);
    EXPECT_EQ(engine::BytesToString(Base64::Decode("Zm9v\r\nYmFy").value()), "foobar");
    // In order: missing padding, a foreign character, data after padding, too much padding,
    // padding in front, a length that is no multiple of four, and the '-' of the URL alphabet.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Zg=a", "Z===", "=Zg=", "Zm9vY", "Zm-v"}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

TEST(Crypto, UuidsAreVersion4AndDistinct) {
    // xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx with y one of 8, 9, a, b.
    auto wellFormed = [](const std::string& id) {
        // The length is tested first; the || then stops before id[14] or id[19] is read from a
        // shorter text.
        if (id.size() != 36 || id[14] != '4' ||
            std::string_view("89ab").find(id[19]) == std::string_view::npos)
            return false;
        for (size_t i = 0; i < id.size(); ++i) {
            bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            bool hex = (id[i] >= '0' && id[i] <= '9') || (id[i] >= 'a' && id[i] <= 'f');
            // The four dash positions must hold a dash and the others a lower-case hex digit, so
            // upper-case letters fail.
            if (dash ? id[i] != '-' : !hex) return false;
        }
        return true;
    };
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string id = Crypto::NewUuid();
        EXPECT_TRUE(wellFormed(id)) << id;
        seen.insert(id);
    }
    // The set drops duplicates, so 200 entries mean that no id came twice.
    EXPECT_EQ(seen.size(), 200u);
}
