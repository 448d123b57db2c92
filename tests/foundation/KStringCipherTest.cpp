/*
 * Checks the three text codings of KStringCipher: a scramble of hexadecimal digits, the shortening
 * of ids through base 62, and AES text encryption written as Base64. The id functions rest on the
 * base conversions, which use BigInteger because a 32-digit id needs 128 bits. Failures come back
 * as engine::Result values, which the tests unwrap with Ok. The AES tests share the key and IV
 * held in KGameSettings, so their fixture sets both before a test and resets them after it.
 */
#include "foundation/KStringCipher.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Base64.h"
#include "engine/Crypto.h"
#include "engine/Log.h"
#include "foundation/KGameSettings.h"

namespace {

// Reports a failed result without stopping the test and hands on an empty string, so calls can be
// nested without reading a value that is not there. The error text is read just when the check
// fails.
std::string Ok(const engine::Result<std::string>& r) {
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? *r : std::string();
}

}  // namespace

// Digits gives a character its value by position, so a repeated character would make two values
// read alike; the set would then hold fewer than 62. Since the first 16 are the usual hexadecimal
// digits, base 16 and base 62 can share the one alphabet.
TEST(KStringCipherTest, TablesAreInverseAndTheAlphabetStartsWithHex) {
    EXPECT_EQ(KStringCipher::Digits.size(), 62u);
    EXPECT_EQ(KStringCipher::Digits.substr(0, 16), "0123456789abcdef");
    EXPECT_EQ(std::set<char>(KStringCipher::Digits.begin(), KStringCipher::Digits.end()).size(), 62u);
    ASSERT_EQ(KStringCipher::encryptHash().size(), 16u);
    ASSERT_EQ(KStringCipher::decryptHash().size(), 16u);
    // With 16 entries on both sides and each one leading back to its start, no two digits can
    // share a substitute.
    for (auto [from, to] : KStringCipher::encryptHash()) EXPECT_EQ(KStringCipher::decryptHash().at(to), from);
}

TEST(KStringCipherTest, ScrambleRoundTripsAndRotatesOnlyLongTexts) {
    const auto& e = KStringCipher::encryptHash();
    // Three characters or fewer: substitution and reversal only.
    std::string short3 = {e.at('f'), e.at('a'), e.at('0')};
    // "0af" reversed is "fa0", hence the order f, a, 0 above. The expected text is built from the
    // table itself, so the test checks the order of characters and not a particular substitution.
    EXPECT_EQ(Ok(KStringCipher::Encrypt("0af")), short3);
    // "0123456" (7): rotate left by 2 gives "2345601", reversed "1065432".
    std::string expected;
    // Rotation and reversal are done by hand and the table is applied last, one character at a
    // time.
    for (char c : std::string("1065432")) expected += e.at(c);
    EXPECT_EQ(Ok(KStringCipher::Encrypt("0123456")), expected);

    // The lengths are 0, 1, 4, 16 and 21. Four is the first length that is rotated, and Decrypt
    // has to undo the steps in the opposite order for each of them.
    for (std::string plain : {"", "7", "abcd", "0123456789abcdef", "deadbeef00000000ffff1"}) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Ok(KStringCipher::Decrypt(Ok(KStringCipher::Encrypt(plain)))), plain);
    }
}

// A character without an entry in the table fails the whole call; it is neither dropped nor passed
// through. The capital "G" and the dash have no entry for Encrypt, and "!" has none for Decrypt.
TEST(KStringCipherTest, ScrambleRefusesCharactersOutsideTheAlphabet) {
    EXPECT_FALSE(KStringCipher::Encrypt("abcG").ok());
    EXPECT_FALSE(KStringCipher::Encrypt("12-34").ok());
    EXPECT_FALSE(KStringCipher::Decrypt("!!!!").ok());
}

// Wider than the name suggests: x, y and z pass, and so does an empty text. A caller that needs
// real base 16 digits has to rely on FromArbitraryToDecimal, which refuses "fg" in base 16.
TEST(KStringCipherTest, IsHexAcceptsDigitsAndTheWholeLowerCaseAlphabet) {
    EXPECT_TRUE(KStringCipher::IsHex(""));
    EXPECT_TRUE(KStringCipher::IsHex("0123456789abcdefxyz"));
    EXPECT_FALSE(KStringCipher::IsHex("ABC"));
    EXPECT_FALSE(KStringCipher::IsHex("ab-cd"));
}

// "ff" is 15 * 16 + 15 = 255. In base 62 the value 61 is the last digit, "Z", and 62 carries over
// to "10". Zero gives an empty text and not "0", so a caller that needs a visible digit must add
// it.
TEST(KStringCipherTest, BaseConversions) {
    auto n = KStringCipher::FromArbitraryToDecimal("ff", 16);
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(n->ToString(), "255");
    EXPECT_EQ(KStringCipher::FromDecimalToArbitrary(BigInteger(61), 62), "Z");
    EXPECT_EQ(KStringCipher::FromDecimalToArbitrary(BigInteger(62), 62), "10");
    EXPECT_EQ(KStringCipher::FromDecimalToArbitrary(BigInteger(0), 62), "");

    // Far beyond 64 bits.
    auto big = KStringCipher::FromArbitraryToDecimal("ffffffffffffffffffffffffffffffff", 16);
    ASSERT_TRUE(big.ok());
    // Thirty-two f digits are 2^128 - 1, and the way back must not lose a digit.
    EXPECT_EQ(big->ToString(), "340282366920938463463374607431768211455");
    EXPECT_EQ(KStringCipher::FromDecimalToArbitrary(*big, 16), "ffffffffffffffffffffffffffffffff");

    // "g" is a known character but its value, 16, is too large for base 16; "_" is no digit in any
    // base; and base 63 needs more digits than the alphabet has.
    EXPECT_FALSE(KStringCipher::FromArbitraryToDecimal("fg", 16).ok());
    EXPECT_FALSE(KStringCipher::FromArbitraryToDecimal("a_b", 62).ok());
    EXPECT_FALSE(KStringCipher::FromArbitraryToDecimal("1", 63).ok());
}

// The "1" put in front of a part keeps its leading zeros, which a plain number would drop. Going
// back, the "1" is removed and the hexadecimal digits come out in capitals, whatever case went in.
// An empty part, as in "-" or "abc-", becomes the lone marker and so survives too.
TEST(KStringCipherTest, DashedIdsComeBackUpperCasedWithTheirLeadingZeros) {
    struct Case {
        std::string id;
        std::string back;
    } cases[] = {
        {"0a1b2c3d-0000-4e5f-8a9b-00000000000f", "0A1B2C3D-0000-4E5F-8A9B-00000000000F"},
        {"00FF-ab", "00FF-AB"},
        {"-", "-"},
        {"abc-", "ABC-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::string shortId = Ok(KStringCipher::EncrK(c.id));
        // Dashes stay in place as separators, so the short id has as many as the long one.
        EXPECT_EQ(std::count(shortId.begin(), shortId.end(), '-'), std::count(c.id.begin(), c.id.end(), '-'));
        EXPECT_EQ(Ok(KStringCipher::DecrK(shortId)), c.back);
    }
    // Each part is "1" + the part, in base 62: 0x100 = 256 = 4 * 62 + 8 and 0x10 = 16 ("g").
    EXPECT_EQ(Ok(KStringCipher::EncrK("00-0")), "48-g");
    // With the marker, 8 hexadecimal digits need 6 in base 62, 4 need 3 and 12 need 9. That makes
    // 6 + 3 + 3 + 3 + 9 = 24, plus 4 dashes.
    EXPECT_EQ(Ok(KStringCipher::EncrK(cases[0].id)).size(), 28u);  // from 36
}

// Without a dash the whole id is converted as one number and gets no marker, so "00c0ffee" and
// "c0ffee" give the same short id. Unlike the dashed form, the digits come back in lower case.
// Code that compares a restored id with the first one must allow for both.
TEST(KStringCipherTest, UndashedIdsLoseTheirLeadingZeros) {
    std::string shortId = Ok(KStringCipher::EncrK("00c0ffee"));
    EXPECT_EQ(shortId, Ok(KStringCipher::EncrK("c0ffee")));
    EXPECT_EQ(Ok(KStringCipher::DecrK(shortId)), "c0ffee");
    EXPECT_EQ(Ok(KStringCipher::DecrK(Ok(KStringCipher::EncrK("0123456789abcdef0123456789abcdef")))),
              "123456789abcdef0123456789abcdef");
    // Upper-case hexadecimal is not lower-cased in this form, so it is refused rather than
    // shortened to an id that restores to other digits.
    EXPECT_FALSE(KStringCipher::EncrK("C0FFEE").ok());
}

// "_" is outside the alphabet. In "2-3" the parts read as hexadecimal 2 and 3, which do not start
// with the marker, whereas "48" reads as 100 and gives back "00".
TEST(KStringCipherTest, DecrKRefusesWhatEncrKCannotHaveWritten) {
    EXPECT_FALSE(KStringCipher::DecrK("ab_c").ok());
    EXPECT_FALSE(KStringCipher::DecrK("-").ok());    // empty parts hold no leading "1"
    EXPECT_FALSE(KStringCipher::DecrK("2-3").ok());  // parts without the leading "1"
}

namespace {

// The 32 characters of the key select AES-256 and the 16 of the IV fill one block. Both are
// initialised before the constructor body, although they are declared below it, so the body can
// copy them into the static settings.
class KStringCipherAesTest : public ::testing::Test {
protected:
    KStringCipherAesTest() {
        engine::Log::SetConsoleEnabled(false);
        KGameSettings::ResetForTests();
        KGameSettings::stringCipherKey() = key;
        KGameSettings::stringCipherIV() = iv;
    }
    ~KStringCipherAesTest() override { KGameSettings::ResetForTests(); }

    const std::string key = "0123456789abcdef0123456789ABCDEF";
    const std::string iv = "fedcba9876543210";
    engine::LogCapture log;
};

}  // namespace

// The expected bytes come from engine::Crypto called directly with the same key and IV, so this
// pins the format: raw AES-CBC output in Base64, with nothing put before or after it.
TEST_F(KStringCipherAesTest, MatchesAesCbcUnderTheConfiguredKey) {
    std::string cipher = Ok(KStringCipher::EncryptString("player-42"));
    auto expected = engine::Crypto::AesCbcEncrypt(engine::AsBytes(key), engine::AsBytes(iv),
                                                  engine::AsBytes("player-42"));
    ASSERT_TRUE(expected.ok());
    EXPECT_EQ(cipher, engine::Base64::Encode(engine::ByteView(*expected)));
    EXPECT_EQ(Ok(KStringCipher::DecryptString(cipher)), "player-42");

    // The empty text is one block of padding.
    std::string empty = Ok(KStringCipher::EncryptString(""));
    // Padding is added even when there is no text, so the shortest cipher text is 16 bytes and not
    // an empty string.
    EXPECT_EQ(engine::Base64::Decode(empty)->size(), 16u);
    EXPECT_EQ(Ok(KStringCipher::DecryptString(empty)), "");
}

// Encryption replaces each character outside ASCII by one "?", the four-byte emoji included, so
// such text cannot be restored.
TEST_F(KStringCipherAesTest, TextTravelsAsAscii) {
    EXPECT_EQ(Ok(KStringCipher::DecryptString(Ok(KStringCipher::EncryptString("Grüße 🙂!")))),
              "Gr??e ?!");
    // Bytes above ASCII in a foreign cipher text read as "?".
    auto foreign =
        engine::Crypto::AesCbcEncrypt(engine::AsBytes(key), engine::AsBytes(iv), engine::AsBytes("\xC3\xA9"));
    // Decryption works on bytes, so a single two-byte letter encrypted elsewhere shows as two
    // question marks, where EncryptString would have written one.
    EXPECT_EQ(Ok(KStringCipher::DecryptString(engine::Base64::Encode(engine::ByteView(*foreign)))), "??");
}

// The broken texts fail at different steps: the first is not Base64, the second decodes to 3
// bytes, and the third loses its last 4 characters and decodes to 15 bytes. Neither 3 nor 15 is a
// whole number of 16-byte blocks.
TEST_F(KStringCipherAesTest, FailuresNameNeitherTheTextNorTheKey) {
    std::string cipher = Ok(KStringCipher::EncryptString("secret-plain"));
    struct Case {
        std::string text;
    } broken[] = {{"not base64!"}, {"QUJD"}, {cipher.substr(0, cipher.size() - 4)}};
    for (const auto& c : broken) EXPECT_FALSE(KStringCipher::DecryptString(c.text).ok()) << c.text;

    // Differs from the fixture's key in the last character and keeps its length, so the key itself
    // is accepted and the mismatch can show up no earlier than in the decrypted bytes.
    KGameSettings::stringCipherKey() = "0123456789abcdef0123456789ABCDEX";  // another key
    auto wrong = KStringCipher::DecryptString(cipher);
    if (wrong.ok()) {
        EXPECT_NE(*wrong, "secret-plain");  // a wrong key may still unpad by chance
    }

    KGameSettings::stringCipherKey() = "";
    auto missing = KStringCipher::EncryptString("secret-plain");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("not configured"), std::string::npos);
    // Both directions are asked, and the messages are searched for part of the plain text, the
    // start of the key and the IV.
    for (const auto& message : {missing.error(), KStringCipher::DecryptString(cipher).error()}) {
        EXPECT_EQ(message.find("secret"), std::string::npos);
        EXPECT_EQ(message.find(key.substr(0, 8)), std::string::npos);
        EXPECT_EQ(message.find(iv), std::string::npos);
    }
    // Covers every failure above, as the capture has been running since the fixture was built:
    // errors are returned to the caller and not logged.
    EXPECT_TRUE(log.Entries().empty());
}
