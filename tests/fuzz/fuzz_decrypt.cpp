// Saved values come back from a file the player can edit: deciphering any text must
// neither crash nor read out of bounds, and what encrypt() makes must decipher to the
// original under every key.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BuildSettings.h"
#include "GameEngine/DataEncryptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    DataEncryptor& cipher = *DataEncryptor::getInstance();

    (void)cipher.decrypt(input, settings::kCipherKey);

    // The first bytes (up to 20, so keys beyond 16 bytes are covered) are a key for the rest.
    const size_t keyLength = size == 0 ? 0 : data[0] % 21;
    const std::string key = input.substr(size > 0 ? 1 : 0, keyLength);
    const std::string plain = input.size() > keyLength + 1 ? input.substr(keyLength + 1) : std::string();
    (void)cipher.decrypt(plain, key);
    if (cipher.decrypt(cipher.encrypt(plain, key), key) != plain) std::abort();
    return 0;
}
