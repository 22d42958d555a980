/*
 * Checks the padded Base64 codec in both directions, and that malformed text is refused with the
 * output emptied.
 */
#include <gtest/gtest.h>

#include "engine/Base64.h"

using engine::Base64;

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const struct { const char* plain; const char* encoded; } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::encode(std::string(c.plain)), c.encoded);
        std::string decoded;
        EXPECT_TRUE(Base64::decode(c.encoded, decoded));
        EXPECT_EQ(decoded, c.plain);
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    // The input holds a zero byte and bytes above 127, so it fails if either direction stops at a
    // terminator or mishandles negative char values.
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    std::string decoded;
    ASSERT_TRUE(Base64::decode(Base64::encode(bytes), decoded));
    EXPECT_EQ(decoded, bytes);
}

TEST(Base64, RejectsMalformedText) {
    // These cover wrong padding lengths, a foreign character, text after the padding, padding at
    // the start and a space. The stale content shows that a failed decode clears its output.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zm 9v"}) {
        std::string out = "stale";
        EXPECT_FALSE(Base64::decode(bad, out)) << bad;
        EXPECT_TRUE(out.empty()) << bad;
    }
}
