#pragma once
#include <string>

/// The time shown beside a chat bubble. Stamps are stored as "%04d%02d%02d%02d%02d%02d"
/// (local wall-clock time); the chat shows their hour and minute as "HH : MM".
class ChatClock {
public:
    /// The stamp every missing time falls back to; it shows "12 : 00".
    static constexpr const char* kDefaultStamp = "200010011200";
    /// "HH : MM" from characters 8 to 11 of `stamp`. A stamp too short to hold them (one
    /// that did not decipher loads as "") shows the default stamp's time instead.
    static std::string hourMinute(const std::string& stamp);
};
