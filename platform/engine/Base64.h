#pragma once
#include <string>
#include <vector>

namespace engine {

/// Standard Base64 (RFC 4648 alphabet, '=' padding). Any thread.
class Base64 {
public:
    static std::string encode(const void* data, size_t size);
    static std::string encode(const std::string& bytes) { return encode(bytes.data(), bytes.size()); }

    /// Decodes `text` into `out`. Returns false on a character outside the alphabet, a bad
    /// length or misplaced padding; `out` is then empty.
    static bool decode(const std::string& text, std::string& out);
};

}  // namespace engine
