#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// The published Hashids code: a list of non-negative numbers to a short text over an
/// alphabet, shuffled by a salt, padded to a minimum length with guard characters.
/// Follows the reference encoding (separators "cfhistuCFHISTU", separator ratio 3.5, guard
/// ratio 12). Decoding does not re-encode to check the code: an invalid code gives
/// whatever numbers its pieces read as. Immutable once made; any thread.
class Hashids {
public:
    static constexpr const char* kDefaultAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

    /// `alphabet` should hold at least 16 distinct characters (duplicates are dropped).
    Hashids(std::string salt, size_t minLength, const std::string& alphabet = kDefaultAlphabet);

    std::string encode(const std::vector<uint64_t>& numbers) const;
    std::vector<uint64_t> decode(const std::string& code) const;

private:
    std::string salt_;
    size_t minLength_;
    std::string alphabet_;
    std::string separators_;
    std::string guards_;
};
