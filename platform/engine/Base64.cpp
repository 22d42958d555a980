/*
 * Converts bytes to text and back by way of a 24-bit word: three bytes on one side, four 6-bit
 * characters on the other. The decoding table is derived from the encoding alphabet at compile
 * time, so the two cannot drift apart.
 */
#include "engine/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeReverse() {
    std::array<int8_t, 256> table{};
    // -1 marks bytes outside the alphabet. With 256 entries, any unsigned char is a valid index.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kReverse = makeReverse();
}  // namespace

std::string Base64::encode(const void* data, size_t size) {
    const auto* in = static_cast<const unsigned char*>(data);
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        // "Man" gives the 6-bit values 19, 22, 5 and 46, written as "TWFu".
        const uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    // One byte fills only two characters, the second padded with zero bits: "M" becomes "TQ==".
    if (size - i == 1) {
        const uint32_t v = in[i] << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out += "==";
    } else if (size - i == 2) {
        const uint32_t v = (in[i] << 16) | (in[i + 1] << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

bool Base64::decode(const std::string& text, std::string& out) {
    // text and out must be different strings, since out is emptied before text is read. An empty
    // text succeeds with an empty result.
    out.clear();
    if (text.size() % 4 != 0) return false;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            // Padding counts only in the last two places of the final group. Anywhere else '='
            // fails the table lookup below.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            // A character after padding is refused too, as in "TQ=A".
            if (padding > 0 || kReverse[c] < 0) {
                out.clear();
                return false;
            }
            v[k] = kReverse[c];
        }
        const uint32_t word = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<char>((word >> 16) & 0xFF));
        // Each '=' drops one byte, so "TQ==" yields one and not three.
        if (padding < 2) out.push_back(static_cast<char>((word >> 8) & 0xFF));
        if (padding < 1) out.push_back(static_cast<char>(word & 0xFF));
    }
    return true;
}

}  // namespace engine
