/*
 * Encodes a value byte by byte for a web form, so a multi-byte character becomes several escapes:
 * UTF-8 "é" (C3 A9) gives "%C3%A9".
 */
#include "GameEngine/UrlFormEncoder.h"

std::string UrlFormEncoder::encode(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        // char may be signed; without the cast, bytes from 0x80 up could give a negative index
        // into kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            out.push_back(c);
        } else if (byte == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}
