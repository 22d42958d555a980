#pragma once
#include <string>

/// Turns saved values into text a player can neither read nor edit in the key-value store,
/// and back: XXTEA over the bytes plus a length word, then Base64. Beside that pair it
/// offers two reversible codes for identifiers: Hashids for hexadecimal text and a
/// letter-and-digits code for short digit strings. Stateless; main thread.
class DataEncryptor {
public:
    static DataEncryptor* getInstance();

    /// Base64 text of `data` enciphered with the first 16 bytes of `key` (zero-padded).
    std::string encrypt(const std::string& data, const std::string& key) const;

    /// The plaintext of an encrypt() result, or an empty string when `data` is not Base64,
    /// is too short or fails the length check after deciphering.
    std::string decrypt(const std::string& data, const std::string& key) const;

    /// Hashids code of hexadecimal text (other characters skipped) cut into chunks of 12
    /// digits, each prefixed with "1"; at least 8 characters of 0-9A-Z.
    std::string toHash(const std::string& data, const std::string& salt) const;

    /// Lower-case hexadecimal text of a toHash() code. An invalid code yields whatever the
    /// decoding gives (possibly an empty string); nothing is checked.
    std::string fromHash(const std::string& data, const std::string& salt) const;

    /// A capital letter followed by digits for a digit string whose first two digits are an
    /// index 00-26; an empty string (and a log line) for fewer than 3 digits or an index
    /// above 26. Secrets out of range (letter 0-25, number 0-9) are logged and taken as 0.
    std::string toHashDigit(const std::string& data, int secretLetter, int secretNumber) const;

    /// The digit string of a toHashDigit() code, or an empty string for fewer than 3
    /// characters.
    std::string fromHashDigit(const std::string& data, int secretLetter, int secretNumber) const;

private:
    DataEncryptor() = default;
};
