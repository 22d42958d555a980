/*
 * Turns lists of numbers into short codes and back. The constructor splits the alphabet into three
 * disjoint sets: digits for the numbers, separators between them and guards that fence off
 * padding. encode() derives a lottery character from the numbers and reshuffles a local copy of
 * the digits before each number; decode() reads that character first and repeats the same
 * shuffles, so the two must keep identical steps. Changing the salt, the alphabet or a shuffle can
 * make existing codes decode to other numbers.
 */
#include "GameEngine/Hashids.h"

#include <cmath>
#include <utility>

namespace {
constexpr const char* kSeparators = "cfhistuCFHISTU";
constexpr double kSeparatorRatio = 3.5;
constexpr double kGuardRatio = 12.0;

// The reference's deterministic shuffle of `alphabet` driven by the bytes of `salt`.
void consistentShuffle(std::string& alphabet, const std::string& salt) {
    // The size test also keeps size() - 1 below from wrapping around on an empty alphabet.
    if (salt.empty() || alphabet.size() < 2) return;
    size_t p = 0;
    for (size_t i = alphabet.size() - 1, v = 0; i > 0; --i, ++v) {
        v %= salt.size();
        const size_t integer = static_cast<unsigned char>(salt[v]);
        p += integer;
        // "abc" with the salt "A" (65) first gives j = 130 % 2 = 0 and "cba", then j = 195 % 1 = 0
        // and "bca".
        const size_t j = (integer + v + p) % i;
        std::swap(alphabet[i], alphabet[j]);
    }
}

std::string hashNumber(uint64_t number, const std::string& alphabet) {
    std::string out;
    const uint64_t base = alphabet.size();
    // The test comes last so that 0 still gets one digit. Over "abc", 5 gives 'c' for the
    // remainder 2, then 'b' in front of it: "bc".
    do {
        out.insert(out.begin(), alphabet[number % base]);
        number /= base;
    } while (number > 0);
    return out;
}

uint64_t unhash(const std::string& piece, const std::string& alphabet) {
    uint64_t number = 0;
    const uint64_t base = alphabet.size();
    for (char c : piece) {
        // A character outside the alphabet reads as position -1, as in the reference;
        // unsigned arithmetic keeps the result defined.
        const size_t position = alphabet.find(c);
        number = number * base + static_cast<uint64_t>(position == std::string::npos ? -1 : position);
    }
    return number;
}

std::vector<std::string> splitAt(const std::string& text, const std::string& delimiters) {
    // Starting with one piece means n delimiters give n + 1 pieces, empty ones included; decode()
    // counts guards by this.
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (delimiters.find(c) != std::string::npos)
            pieces.emplace_back();
        else
            pieces.back().push_back(c);
    }
    return pieces;
}
}  // namespace

Hashids::Hashids(std::string salt, size_t minLength, const std::string& alphabet)
    : salt_(std::move(salt)), minLength_(minLength) {
    for (char c : alphabet)
        if (alphabet_.find(c) == std::string::npos) alphabet_.push_back(c);

    // Separators are the reference's letters that the alphabet holds, taken out of it.
    for (const char* s = kSeparators; *s; ++s) {
        const size_t at = alphabet_.find(*s);
        if (at == std::string::npos) continue;
        separators_.push_back(*s);
        alphabet_.erase(at, 1);
    }
    consistentShuffle(separators_, salt_);

    // The default alphabet leaves 48 characters and 14 separators, about 3.43 to 1, so nothing
    // moves. "0123456789abcdef" leaves 14 and 2, so 4 separators are wanted and 2 characters move
    // over.
    if (separators_.empty() || static_cast<double>(alphabet_.size()) / separators_.size() > kSeparatorRatio) {
        size_t wanted = static_cast<size_t>(std::ceil(alphabet_.size() / kSeparatorRatio));
        if (wanted == 1) wanted = 2;
        if (wanted > separators_.size()) {
            const size_t missing = std::min(wanted - separators_.size(), alphabet_.size());
            separators_ += alphabet_.substr(0, missing);
            alphabet_.erase(0, missing);
        } else {
            separators_.resize(wanted);
        }
    }
    consistentShuffle(alphabet_, salt_);

    // With the default alphabet, 48 characters give 4 guards and leave 44 digits. Guards are cut
    // out of the set they come from, so no digit or padding character can be mistaken for one.
    const size_t guardCount = static_cast<size_t>(std::ceil(alphabet_.size() / kGuardRatio));
    if (alphabet_.size() < 3) {
        guards_ = separators_.substr(0, guardCount);
        separators_.erase(0, std::min(guardCount, separators_.size()));
    } else {
        guards_ = alphabet_.substr(0, guardCount);
        alphabet_.erase(0, guardCount);
    }
}

std::string Hashids::encode(const std::vector<uint64_t>& numbers) const {
    if (numbers.empty() || alphabet_.empty() || separators_.empty() || guards_.empty()) return std::string();

    uint64_t numbersId = 0;
    for (size_t i = 0; i < numbers.size(); ++i) numbersId += numbers[i] % (i + 100);

    std::string alphabet = alphabet_;
    const char lottery = alphabet[numbersId % alphabet.size()];
    std::string code(1, lottery);
    for (size_t i = 0; i < numbers.size(); ++i) {
        const std::string buffer = std::string(1, lottery) + salt_ + alphabet;
        // The shuffle is driven by the lottery character, salt_ and the alphabet as the previous
        // number left it, cut to the alphabet's length. Each number's digits therefore depend on
        // the shuffles before it, and numbers must be decoded in order.
        consistentShuffle(alphabet, buffer.substr(0, alphabet.size()));
        const std::string last = hashNumber(numbers[i], alphabet);
        code += last;
        if (i + 1 < numbers.size()) {
            const uint64_t number = numbers[i] % (static_cast<unsigned char>(last[0]) + i);
            code.push_back(separators_[number % separators_.size()]);
        }
    }

    if (code.size() < minLength_) {
        const size_t guardIndex = (numbersId + static_cast<unsigned char>(code[0])) % guards_.size();
        code.insert(code.begin(), guards_[guardIndex]);
        if (code.size() < minLength_) {
            // The first guard now stands in front, so code[1] is the lottery character and code[2]
            // the first digit of the first number.
            const size_t second = (numbersId + static_cast<unsigned char>(code[2])) % guards_.size();
            code.push_back(guards_[second]);
        }
    }

    const size_t half = alphabet.size() / 2;
    while (code.size() < minLength_) {
        // A copy is needed because the shuffle reads the salt while it swaps characters of the
        // alphabet.
        const std::string salt = alphabet;
        consistentShuffle(alphabet, salt);
        code = alphabet.substr(half) + code + alphabet.substr(0, half);
        if (code.size() > minLength_) {
            const size_t excess = code.size() - minLength_;
            code = code.substr(excess / 2, minLength_);
        }
    }
    return code;
}

std::vector<uint64_t> Hashids::decode(const std::string& code) const {
    std::vector<uint64_t> numbers;
    if (alphabet_.empty()) return numbers;

    const std::vector<std::string> byGuards = splitAt(code, guards_);
    // A guard in front gives two pieces and guards on both sides give three; the core is the
    // second either way. A code without guards is one piece, the core itself.
    const std::string& core = byGuards[(byGuards.size() == 2 || byGuards.size() == 3) ? 1 : 0];
    if (core.empty()) return numbers;

    const char lottery = core[0];
    std::string alphabet = alphabet_;
    for (const std::string& piece : splitAt(core.substr(1), separators_)) {
        const std::string buffer = std::string(1, lottery) + salt_ + alphabet;
        consistentShuffle(alphabet, buffer.substr(0, alphabet.size()));
        numbers.push_back(unhash(piece, alphabet));
    }
    return numbers;
}
