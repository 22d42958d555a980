#pragma once
#include <string>

namespace engine {

/// Languages as the engine numbers them. The game relies on English 0, Chinese (traditional)
/// 1, simplified Chinese 2 and Japanese 10; every other language maps to another value.
enum class LanguageType : int {
    English = 0,
    Chinese = 1,
    ChineseSimplified = 2,
    French = 3,
    Italian = 4,
    German = 5,
    Spanish = 6,
    Dutch = 7,
    Russian = 8,
    Korean = 9,
    Japanese = 10,
    Other = 11,
};

/// Facts about the device. On the desktop they come from the locale (LC_ALL, LC_MESSAGES,
/// LANG) and the system. Any thread.
class Device {
public:
    /// The device language: zh with country CN, SG or MY is simplified Chinese, any other zh
    /// is Chinese.
    static LanguageType language();

    /// Two-letter lower-case language code ("ja", "en"), "en" when unknown.
    static std::string languageCode();

    /// Upper-case country code ("JP"), empty when the locale names none.
    static std::string countryCode();

    /// Maps a locale text such as "zh_TW.UTF-8" to a language number.
    static LanguageType languageFromLocale(const std::string& locale);
};

}  // namespace engine
