/*
 * Checks three reversible codings: Hashids turns lists of numbers into text, toHash does so for
 * hexadecimal text, and toHashDigit turns a string of digits into a letter followed by digits.
 * Each is tested by encoding, looking at the form of the code and decoding it with the same salt
 * or secrets. The digit code reports bad input through the log and an empty result, so its tests
 * use the engine fixture, which captures log lines; the others need no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEngine/DataEncryptor.h"
#include "GameEngine/Hashids.h"
#include "TestEnvironment.h"

namespace {

DataEncryptor& cipher() { return *DataEncryptor::getInstance(); }

// Codes published with the reference implementation.
TEST(Hashids, MatchesThePublishedCodes) {
    const struct {
        const char* salt;
        size_t minLength;
        std::vector<uint64_t> numbers;
        const char* code;
        // Cases that name no alphabet take this default; only the last one sets its own.
        const char* alphabet = Hashids::kDefaultAlphabet;
    } cases[] = {
        {"this is my salt", 0, {12345}, "NkK9"},
        {"this is my salt", 0, {1, 2, 3}, "laHquq"},
        {"this is my salt", 8, {1}, "gB0NV05e"},
        {"", 0, {123}, "Mj3"},
        {"", 0, {1, 2, 3}, "o2fXhV"},
        {"", 16, {1}, "4q2VolejRejNmGQB"},
        // A custom alphabet with few separator letters takes more separators from the alphabet.
        {"this is my salt", 0, {1234567}, "b332db5", "0123456789abcdef"},
    };
    for (const auto& c : cases) {
        const Hashids hashids(c.salt, c.minLength, c.alphabet);
        EXPECT_EQ(hashids.encode(c.numbers), c.code) << c.code;
        EXPECT_EQ(hashids.decode(c.code), c.numbers) << c.code;
    }
}

// What comes back is the normalized input: letters in lower case and other characters dropped,
// while leading zeros survive, as "000a" shows.
TEST(HashCode, HexadecimalTextRoundTrips) {
    const struct {
        const char* hex;
        const char* back;
    } cases[] = {
        {"ff", "ff"},
        {"FF", "ff"},
        {"0", "0"},
        {"000a", "000a"},
        {"deadbeef", "deadbeef"},
        {"de-ad:be ef", "deadbeef"},
        {"0123456789ab", "0123456789ab"},                              // one full chunk
        {"0123456789abc", "0123456789abc"},                            // a chunk and one digit
        {"da39a3ee5e6b4b0d3255bfef95601890afd80709", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const char* salt : {"", "device salt"}) {
        for (const auto& c : cases) {
            const std::string code = cipher().toHash(c.hex, salt);
            // Even a single digit such as "0" gives a code of at least 8 characters.
            EXPECT_GE(code.size(), 8u) << c.hex;
            EXPECT_EQ(code.find_first_not_of(alphabet), std::string::npos) << code;
            EXPECT_EQ(cipher().fromHash(code, salt), c.back) << c.hex << " salt " << salt;
        }
    }
}

TEST(HashCode, SaltChangesTheCodeAndEmptyInputGivesEmpty) {
    EXPECT_NE(cipher().toHash("ff", "one"), cipher().toHash("ff", "two"));
    EXPECT_NE(cipher().fromHash(cipher().toHash("abcdef", "one"), "two"), "abcdef");
    EXPECT_EQ(cipher().toHash("", "salt"), "");
    // None of x, y and z is a hexadecimal digit, so nothing is left to encode and the text counts
    // as empty.
    EXPECT_EQ(cipher().toHash("xyz", "salt"), "");
    EXPECT_EQ(cipher().fromHash("", "salt"), "");
}

// Decoding text that toHash never made has no defined value, only a defined form. An empty result
// passes as well, since it holds no character outside the set.
TEST(HashCode, InvalidCodeDecodesToSomeHexadecimalText) {
    for (const char* code : {"!!!!!!!!", "AAAA", "ZZZZZZZZZZZZZZZZZZZZZZZZ", "0"}) {
        const std::string hex = cipher().fromHash(code, "salt");
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << code;
    }
}

class HashDigitCode : public vntest::EngineTest {};

// The first two digits are the index and become one letter, so a code is one character shorter
// than its input. The secrets here reach their upper ends, 25 and 9, and none of the cases may log
// a warning.
TEST_F(HashDigitCode, RoundTripsIndexAndPayload) {
    const struct {
        const char* digits;
        int letter;
        int number;
    } cases[] = {
        {"0012", 0, 0},        {"00123", 0, 0},       {"0598765", 3, 7},      {"25123456789", 25, 9},
        {"1000000000", 12, 5}, {"13999999999", 1, 1}, {"0745", 7, 4},
    };
    for (const auto& c : cases) {
        const std::string code = cipher().toHashDigit(c.digits, c.letter, c.number);
        // This stops the test before code[0] is read from an empty result.
        ASSERT_EQ(code.size(), std::string(c.digits).size() - 1) << c.digits;
        EXPECT_GE(code[0], 'A');
        EXPECT_LE(code[0], 'Z');
        EXPECT_EQ(code.find_first_not_of("0123456789", 1), std::string::npos) << code;
        EXPECT_EQ(cipher().fromHashDigit(code, c.letter, c.number), c.digits) << code;
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(HashDigitCode, WorkedExample) {
    // Index 05, payload 12345, secrets 3 and 7: shifted 80246, swapped 08426, plus the last
    // digit 64086; letter A + (5 + 3 + 64086) mod 26 = E.
    EXPECT_EQ(cipher().toHashDigit("0512345", 3, 7), "E64086");
    // Decoding runs the steps backwards: 64086 less its last digit is 08426, swapped 80246, and
    // less 7 and the place 12345. The letter E is 4, and 4 - 3 - 64086 mod 26 gives index 5.
    EXPECT_EQ(cipher().fromHashDigit("E64086", 3, 7), "0512345");
}

// A byte above ASCII counts as its value 0..255 whether char is signed (x86) or not (ARM).
TEST_F(HashDigitCode, AByteAboveAsciiCountsAsItsValueOnEveryProcessor) {
    // 0xB5 is 181, 133 above "0": the index 1331 is too large.
    EXPECT_EQ(cipher().toHashDigit("\xb5" "12", 0, 0), "");
    EXPECT_TRUE(logged("DataEncryptor: Error! HashDigit index char > 26"));
    // Digit values 133 and 5: 133 - 5 ends in 8, swapped 5 8, minus the place 5 7.
    EXPECT_EQ(cipher().fromHashDigit("A\xb5" "5", 0, 0), "0057");
}

// The letter secret moves only the first character, while the number secret changes the digits
// and, through their sum, usually the letter too. By the steps of the worked example, secrets 1
// and 2 give X64081, 2 and 2 give Y64081, and 1 and 3 give U86022.
TEST_F(HashDigitCode, SecretsChangeTheCode) {
    EXPECT_NE(cipher().toHashDigit("0512345", 1, 2), cipher().toHashDigit("0512345", 2, 2));
    EXPECT_NE(cipher().toHashDigit("0512345", 1, 2), cipher().toHashDigit("0512345", 1, 3));
}

// The letter is taken mod 26, so index 26 shares its letter with index 0 and decoding can only
// answer 00. Encoding accepts 26 and refuses from 27 on.
TEST_F(HashDigitCode, IndexTwentySixReadsBackAsZero) {
    const std::string code = cipher().toHashDigit("26123", 4, 2);
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(cipher().fromHashDigit(code, 4, 2), "00123");
}

TEST_F(HashDigitCode, OutOfRangeSecretsWarnAndCountAsZero) {
    EXPECT_EQ(cipher().toHashDigit("0512345", 30, 4), cipher().toHashDigit("0512345", 0, 4));
    EXPECT_TRUE(logged("DataEncryptor: Warning! HashDigit should use 0-25 secretLetter, set to 0"));
    clearLog();
    const std::string code = cipher().toHashDigit("0512345", 3, -1);
    EXPECT_TRUE(logged("DataEncryptor: Warning! HashDigit should use 0-9 secretNumber, set to 0"));
    EXPECT_EQ(code, cipher().toHashDigit("0512345", 3, 0));
    // Encoding has already logged this same warning, so the log is emptied to show that decoding
    // gives it as well. The 12 counts as 0, which matches the secret the code was made with.
    clearLog();
    EXPECT_EQ(cipher().fromHashDigit(code, 3, 12), "0512345");
    EXPECT_TRUE(logged("DataEncryptor: Warning! HashDigit should use 0-9 secretNumber, set to 0"));
}

// Both directions need at least three characters, and the length is what fails for "12" even
// though its index is in range. "991" is long enough, so it gets as far as the index check.
TEST_F(HashDigitCode, RejectsShortInputAndLargeIndex) {
    const struct {
        const char* name;
        bool encode;
        const char* input;
        const char* line;
    } cases[] = {
        {"encode two digits", true, "12", "DataEncryptor: Error! HashDigit input char < 3"},
        {"encode empty", true, "", "DataEncryptor: Error! HashDigit input char < 3"},
        {"decode two characters", false, "A1", "DataEncryptor: Error! HashDigit input char < 3"},
        {"encode index 27", true, "27123", "DataEncryptor: Error! HashDigit index char > 26"},
        {"encode index 99", true, "991", "DataEncryptor: Error! HashDigit index char > 26"},
    };
    for (const auto& c : cases) {
        clearLog();
        const std::string out = c.encode ? cipher().toHashDigit(c.input, 0, 0) : cipher().fromHashDigit(c.input, 0, 0);
        EXPECT_EQ(out, "") << c.name;
        EXPECT_TRUE(logged(c.line)) << c.name;
    }
}

// Three digits are the least that encoding takes, and they leave two characters: index 04 and
// payload 1 give F1. Decoding needs three, so it logs the short input line and returns an empty
// string.
TEST_F(HashDigitCode, OneDigitPayloadGivesACodeThatDoesNotDecode) {
    const std::string code = cipher().toHashDigit("041", 0, 0);
    EXPECT_EQ(code.size(), 2u);
    EXPECT_EQ(cipher().fromHashDigit(code, 0, 0), "");
    EXPECT_TRUE(logged("DataEncryptor: Error! HashDigit input char < 3"));
}

}  // namespace
