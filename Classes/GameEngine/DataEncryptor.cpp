/*
 * Turns texts into printable codes and back in three independent ways. encrypt() and decrypt()
 * pack the bytes into words, run XXTEA over them under a key and use Base64 as the outer form.
 * toHash() and fromHash() carry hex digits through Hashids with a salt. toHashDigit() and
 * fromHashDigit() turn a digit string into a letter and shuffled digits under two small secrets. A
 * reverse method undoes the steps in opposite order and needs the same key, salt or secrets, so
 * the two sides of a pair must change together.
 */
#include "GameEngine/DataEncryptor.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GameEngine/Hashids.h"
#include "engine/Base64.h"
#include "engine/Log.h"
#include "engine/StringUtils.h"

namespace {
constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr size_t kHexChunkDigits = 12;
constexpr size_t kHashMinLength = 8;
constexpr const char* kHashAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A zeroed block of n words; small blocks (every saved number, most saved texts) stay on
// the stack.
class WordBlock {
public:
    // packWords() ORs bytes into the words, so they must start at zero. In encrypt(), a text of up
    // to 60 bytes plus its length word fits the 16 words of small_.
    explicit WordBlock(size_t n) : n_(n) {
        if (n > kSmall) large_.resize(n);
        std::memset(data(), 0, n * sizeof(uint32_t));
    }
    uint32_t* data() { return n_ > kSmall ? large_.data() : small_; }
    uint32_t& operator[](size_t i) { return data()[i]; }

private:
    static constexpr size_t kSmall = 16;
    size_t n_;
    uint32_t small_[kSmall];
    std::vector<uint32_t> large_;
};

// Only the first 16 bytes of the key count; a shorter key is filled up with zeros. The top byte is
// cast before its shift because 128 or more shifted by 24 does not fit a signed int.
void keyWords(const std::string& key, uint32_t out[4]) {
    unsigned char bytes[16] = {};
    std::memcpy(bytes, key.data(), key.size() < 16 ? key.size() : 16);
    for (int i = 0; i < 4; ++i)
        out[i] = bytes[4 * i] | (bytes[4 * i + 1] << 8) | (bytes[4 * i + 2] << 16) |
                 (static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
}

inline uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, uint32_t p, uint32_t e, const uint32_t key[4]) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// XXTEA (Corrected Block TEA) over n words; a block of one word is left as it is.
void encipher(uint32_t* v, uint32_t n, const uint32_t key[4]) {
    if (n < 2) return;
    // Short blocks get more rounds: 32 for two words, 9 for sixteen, 6 from fifty-three on.
    // decipher() must count the same way.
    uint32_t rounds = 6 + 52 / n;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    do {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p = 0;
        for (; p < n - 1; ++p) {
            const uint32_t y = v[p + 1];
            // z carries the word just written and y the one after it. The last word takes v[0],
            // already changed in this round, as its y.
            z = v[p] += mix(y, z, sum, p, e, key);
        }
        const uint32_t y = v[0];
        z = v[n - 1] += mix(y, z, sum, p, e, key);
    } while (--rounds);
}

void decipher(uint32_t* v, uint32_t n, const uint32_t key[4]) {
    if (n < 2) return;
    uint32_t rounds = 6 + 52 / n;
    // Starts from the sum encipher() ended with, modulo 2^32, and goes from the last word to the
    // first, so mix() sees the same neighbours as it did there.
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    do {
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p = n - 1;
        for (; p > 0; --p) {
            const uint32_t z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, key);
        }
        const uint32_t z = v[n - 1];
        y = v[0] -= mix(y, z, sum, p, e, key);
        sum -= kDelta;
    } while (--rounds);
}

// Bytes to little-endian words; a short last word is zero-filled.
void packWords(const char* bytes, size_t size, uint32_t* words) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) words[i / 4] |= static_cast<uint32_t>(in[i]) << (8 * (i % 4));
}

void unpackWords(const uint32_t* words, size_t size, char* bytes) {
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xFF);
}

// In C++ the remainder takes the sign of the dividend: -3 % 10 is -3, and this returns 7.
int positiveModulo(long long value, int modulus) {
    const long long r = value % modulus;
    return static_cast<int>(r < 0 ? r + modulus : r);
}

// The digit part read as a 32-bit signed number: longer parts wrap, as the code's domain
// ends at nine payload digits.
int32_t readInt32(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Corrects the caller's variables, so both directions fall back alike: a secretNumber of 12 acts
// as 0 in each.
void checkSecrets(int& secretLetter, int& secretNumber) {
    if (secretLetter < 0 || secretLetter > 25) {
        engine::Log::write("DataEncryptor: Warning! HashDigit should use 0-25 secretLetter, set to 0");
        secretLetter = 0;
    }
    if (secretNumber < 0 || secretNumber > 9) {
        engine::Log::write("DataEncryptor: Warning! HashDigit should use 0-9 secretNumber, set to 0");
        secretNumber = 0;
    }
}

// A character's code as the byte it is (0..255): char is signed on x86 and unsigned on ARM,
// and a text outside the code's digits must give the same result on both.
int codeOf(char c) { return static_cast<unsigned char>(c); }

// Its own inverse, so both directions use it; with an odd count the last value stays in place.
void swapNeighbours(std::vector<int>& values) {
    for (size_t i = 0; i + 1 < values.size(); i += 2) std::swap(values[i], values[i + 1]);
}
}  // namespace

DataEncryptor* DataEncryptor::getInstance() {
    static DataEncryptor instance;
    return &instance;
}

std::string DataEncryptor::encrypt(const std::string& data, const std::string& key) const {
    const size_t length = data.size();
    // Rounds the bytes up to whole words and adds one for the length: 5 bytes need 2 + 1 = 3
    // words.
    const size_t n = (length + 3) / 4 + 1;
    WordBlock block(n);
    packWords(data.data(), length, block.data());
    block[n - 1] = static_cast<uint32_t>(length);

    uint32_t k[4];
    keyWords(key, k);
    encipher(block.data(), static_cast<uint32_t>(n), k);

    std::string bytes(4 * n, '\0');
    unpackWords(block.data(), bytes.size(), &bytes[0]);
    return engine::Base64::encode(bytes);
}

std::string DataEncryptor::decrypt(const std::string& data, const std::string& key) const {
    // The text ends at its first NUL byte, as a C string would.
    const size_t end = data.find('\0');
    std::string bytes;
    // An empty result means failure here, but an encrypted empty text also decrypts to one, so
    // callers cannot tell them apart.
    if (!engine::Base64::decode(end == std::string::npos ? data : data.substr(0, end), bytes) || bytes.empty())
        return std::string();

    const size_t n = (bytes.size() + 3) / 4;
    WordBlock block(n);
    packWords(bytes.data(), bytes.size(), block.data());

    uint32_t k[4];
    keyWords(key, k);
    decipher(block.data(), static_cast<uint32_t>(n), k);

    // The length word must leave between 0 and 3 unused bytes in the data words.
    const long long stated = block[n - 1];
    // With n = 3 the capacity is 12 and lengths 5 to 8 pass, the same ones for which encrypt()
    // builds three words. The arithmetic is signed because n = 1 puts the lower bound at -3.
    const long long capacity = 4 * static_cast<long long>(n);
    if (stated < capacity - 7 || stated > capacity - 4) return std::string();
    std::string plain(static_cast<size_t>(stated), '\0');
    unpackWords(block.data(), plain.size(), plain.empty() ? nullptr : &plain[0]);
    return plain;
}

std::string DataEncryptor::toHash(const std::string& data, const std::string& salt) const {
    std::string digits;
    for (char c : data)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) digits.push_back(c);

    std::vector<uint64_t> numbers;
    for (size_t at = 0; at < digits.size(); at += kHexChunkDigits) {
        // The leading 1 preserves zeros at the front of a chunk: "00ab" becomes 0x100ab, and
        // fromHash() drops the 1 again. Even a full chunk then needs only 49 bits.
        const std::string chunk = "1" + digits.substr(at, kHexChunkDigits);
        numbers.push_back(std::strtoull(chunk.c_str(), nullptr, 16));
    }
    return Hashids(salt, kHashMinLength, kHashAlphabet).encode(numbers);
}

std::string DataEncryptor::fromHash(const std::string& data, const std::string& salt) const {
    std::string hex;
    for (uint64_t number : Hashids(salt, kHashMinLength, kHashAlphabet).decode(data)) {
        const std::string digits = engine::format("%llx", static_cast<unsigned long long>(number));
        hex += digits.substr(1);
    }
    return hex;
}

std::string DataEncryptor::toHashDigit(const std::string& data, int secretLetter, int secretNumber) const {
    checkSecrets(secretLetter, secretNumber);
    std::vector<int> values;
    values.reserve(data.size());
    for (char c : data) values.push_back(codeOf(c) - '0');
    if (values.size() < 3) {
        engine::Log::write("DataEncryptor: Error! HashDigit input char < 3");
        return std::string();
    }
    const int index = 10 * values[0] + values[1];
    if (index >= 27) {
        engine::Log::write("DataEncryptor: Error! HashDigit index char > 26");
        return std::string();
    }

    // For "05123" with secretLetter 1 and secretNumber 2, index is 5 and e is 1 2 3. Adding
    // secretNumber and position gives 3 5 7, swapping 5 3 7, and adding the last digit to the
    // others 2 0 7. The letter is (5 + 1 + 207) % 26 = 5, so the result is "F207".
    std::vector<int> e(values.begin() + 2, values.end());
    for (size_t i = 0; i < e.size(); ++i) e[i] = positiveModulo(static_cast<long long>(e[i]) + secretNumber + i, 10);
    swapNeighbours(e);
    const int last = e.back();
    for (size_t i = 0; i + 1 < e.size(); ++i) e[i] = (e[i] + last) % 10;

    std::string digitPart;
    for (int value : e) digitPart.push_back(static_cast<char>('0' + value));
    const int32_t number = readInt32(digitPart.c_str());
    const char letter = static_cast<char>('A' + positiveModulo(static_cast<long long>(index) + secretLetter + number, 26));
    return std::string(1, letter) + digitPart;
}

std::string DataEncryptor::fromHashDigit(const std::string& data, int secretLetter, int secretNumber) const {
    checkSecrets(secretLetter, secretNumber);
    if (data.size() < 3) {
        engine::Log::write("DataEncryptor: Error! HashDigit input char < 3");
        return std::string();
    }
    const int letterValue = codeOf(data[0]) - 'A';
    const int32_t number = readInt32(data.c_str() + 1);
    // Recomputes what was added to the index: "F207" with secretLetter 1 gives t = 208 % 26 = 0
    // and index 5.
    const int t = positiveModulo(static_cast<long long>(number) + secretLetter, 26);
    const int index = letterValue < t ? letterValue - t + 26 : letterValue - t;

    std::vector<int> e;
    e.reserve(data.size() - 1);
    for (size_t i = 1; i < data.size(); ++i) e.push_back(codeOf(data[i]) - '0');
    // The last digit was left unshifted by toHashDigit() so that it can be read here as the
    // offset: 207 becomes 537, then 357 after the swap.
    const int last = e.back();
    for (size_t i = 0; i + 1 < e.size(); ++i) e[i] = positiveModulo(e[i] - last, 10);
    swapNeighbours(e);

    std::string out = engine::format("%02d", index);
    // Taking off secretNumber 2 and the position turns 3 5 7 into 1 2 3. A difference below zero
    // wraps: 0 - 2 - 1 gives 7.
    for (size_t i = 0; i < e.size(); ++i)
        out.push_back(static_cast<char>('0' + positiveModulo(static_cast<long long>(e[i]) - secretNumber - i, 10)));
    return out;
}
