/*
 * Checks the cipher that protects saved values, from plain text to Base64 and back. A text is
 * padded to whole four-byte words, a word with its length is appended, the words are enciphered
 * with XXTEA and the bytes are encoded as Base64. Deciphering reverses this and gives an empty
 * text when a step does not fit, so a caller cannot tell a damaged value from one saved empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "BuildSettings.h"
#include "GameEngine/DataEncryptor.h"
#include "engine/Base64.h"

namespace {

DataEncryptor& cipher() { return *DataEncryptor::getInstance(); }

// Rounds the text up to whole words, adds the length word, then applies the Base64 growth of four
// characters for three bytes. Five bytes make 2 + 1 = 3 words, so 12 bytes and 4 * (14 / 3) = 16
// characters; an empty text makes one word and 8 characters.
size_t expectedCipherTextLength(size_t plainLength) {
    const size_t bytes = 4 * ((plainLength + 3) / 4 + 1);
    return 4 * ((bytes + 2) / 3);
}

TEST(DataEncryptor, RoundTripsAndCipherTextLength) {
    const std::string key = settings::kCipherKey;
    // The lengths lie on both sides of a word boundary, with 3, 4 and 5 bytes. The text with a NUL
    // inside needs its explicit length of 10, or it would end after "nul".
    const std::string cases[] = {
        "",  "7", "ab", "abc", "abcd", "abcde", "-2147483648", "3.141593", "0123456789abcdef",
        "日本語のテキスト", std::string("nul\0inside", 10), std::string(1000, 'x'), std::string(4096, '\xff'),
    };
    for (const std::string& plain : cases) {
        const std::string stored = cipher().encrypt(plain, key);
        EXPECT_EQ(stored.size(), expectedCipherTextLength(plain.size())) << plain.size();
        EXPECT_EQ(cipher().decrypt(stored, key), plain) << plain.size();
        // Shorter texts are left out because one or two characters can turn up in Base64 by
        // chance.
        if (plain.size() >= 4) {
            EXPECT_EQ(stored.find(plain), std::string::npos);
        }
    }
}

// Cipher texts of the default key computed by a separate implementation of the block layout
// and XXTEA; saved data of every install depends on this format staying the same.
TEST(DataEncryptor, MatchesKnownCipherTexts) {
    // Fixed results catch what a round trip cannot: a change made to both directions alike would
    // still read its own output.
    const struct {
        const char* plain;
        const char* stored;
    } cases[] = {
        {"7", "mrXuTmNvTuk="},
        {"", "AAAAAA=="},
        {"3.141593", "K5Kr7o+lBN4bAc+1"},
        {"こんにちは", "P5xRYYrPIfeSDWG5W5nd5ut3WPk="},
        {"0123456789abcdefXYZ", "cxZb5F0jzKy7qCED6AHwv71pFKdA2NNp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cipher().encrypt(c.plain, "Nq4-wile!Rz8"), c.stored) << c.plain;
        EXPECT_EQ(cipher().decrypt(c.stored, "Nq4-wile!Rz8"), c.plain) << c.plain;
    }
}

TEST(DataEncryptor, EmptyTextIsTheBase64OfFourZeroBytes) {
    // An empty text has no data words, just a length word of zero. XXTEA needs at least two words,
    // so this one stays as it is and the key has no influence.
    EXPECT_EQ(cipher().encrypt("", "any key"), engine::Base64::encode(std::string(4, '\0')));
}

TEST(DataEncryptor, CipherTextIsStandardBase64OfWholeWords) {
    std::string bytes;
    ASSERT_TRUE(engine::Base64::decode(cipher().encrypt("hello", "k"), bytes));
    EXPECT_EQ(bytes.size(), 12u);  // two data words and the length word
}

TEST(DataEncryptor, OnlyTheFirstSixteenKeyBytesCount) {
    const std::string plain = "saved value";
    EXPECT_EQ(cipher().encrypt(plain, "0123456789abcdefXYZ"), cipher().encrypt(plain, "0123456789abcdefQQQQQ"));
    EXPECT_EQ(cipher().encrypt(plain, "0123456789abcdef"), cipher().encrypt(plain, "0123456789abcdefXYZ"));
    // The X is the sixteenth byte, the last one that counts, so this key must give a different
    // result.
    EXPECT_NE(cipher().encrypt(plain, "0123456789abcdeX"), cipher().encrypt(plain, "0123456789abcdef"));
    // A short key is padded with zero bytes.
    EXPECT_EQ(cipher().encrypt(plain, "abc"), cipher().encrypt(plain, std::string("abc\0\0", 5)));
}

TEST(DataEncryptor, DataEncipheredUnderOneKeyDoesNotReadUnderAnother) {
    const std::string stored = cipher().encrypt("progress", "first key");
    // A wrong key may give an empty text or other bytes; the test asks merely that the original
    // does not come back.
    EXPECT_NE(cipher().decrypt(stored, "second key"), "progress");
}

// The cases fail at successive steps: the Base64 itself, three bytes that are no whole word, a
// single word without data, and two words whose deciphered length does not fit.
TEST(DataEncryptor, TextsThatDoNotDecipherGiveEmpty) {
    const std::string key = settings::kCipherKey;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not Base64", "not base64!"},
        {"bad length", "abcde"},
        {"three bytes", "AAAA"},
        {"one word", "AAAAAA=="},
        {"length word too large", engine::Base64::encode(std::string(8, '\0'))},
        {"plain digit", "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(cipher().decrypt(c.text, key), "") << c.name;
}

TEST(DataEncryptor, LengthCheckRejectsTamperedCipherText) {
    const std::string key = settings::kCipherKey;
    std::string bytes;
    // Eight bytes make two data words and a length word, 12 bytes in all. Keeping 8 leaves room
    // for one data word, at most four bytes of text.
    ASSERT_TRUE(engine::Base64::decode(cipher().encrypt("12345678", key), bytes));
    // Dropping a word leaves a length word that claims more bytes than remain.
    EXPECT_EQ(cipher().decrypt(engine::Base64::encode(bytes.substr(0, 8)), key), "");
}

TEST(DataEncryptor, TextEndsAtItsFirstNulByte) {
    const std::string key = settings::kCipherKey;
    const std::string stored = cipher().encrypt("hello", key);
    // The explicit length of 9 keeps the leading NUL in the string; without it nothing would be
    // appended and the test would prove nothing.
    EXPECT_EQ(cipher().decrypt(stored + std::string("\0trailing", 9), key), "hello");
}

}  // namespace
