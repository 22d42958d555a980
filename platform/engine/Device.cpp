/*
 * Works out language and country from a locale text. The text is read from the environment and
 * split into two parts, which are then mapped to a LanguageType or returned as codes. Nothing is
 * cached, so a changed environment variable takes effect at the next call.
 */
#include "engine/Device.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {
std::string localeText() {
    // The first variable that is set and not empty wins, so LC_ALL overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "en_US";
}

// Splits "ll_CC.codeset@modifier" into language and country.
void splitLocale(const std::string& locale, std::string& language, std::string& country) {
    // "zh_TW.UTF-8" gives "zh" and "TW"; "C.UTF-8" gives "c" and an empty country, as the scan
    // stops at the dot.
    language.clear();
    country.clear();
    size_t i = 0;
    // The casts matter: isalpha() is undefined for negative values, which plain char can hold.
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++]))));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
            country.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++]))));
    }
}
}  // namespace

LanguageType Device::languageFromLocale(const std::string& locale) {
    std::string language, country;
    splitLocale(locale, language, country);
    if (language == "zh") {
        // A bare "zh" has no country and so counts as Chinese, not simplified.
        return (country == "CN" || country == "SG" || country == "MY") ? LanguageType::ChineseSimplified
                                                                       : LanguageType::Chinese;
    }
    static const struct { const char* code; LanguageType type; } kTable[] = {
        {"en", LanguageType::English}, {"fr", LanguageType::French},  {"it", LanguageType::Italian},
        {"de", LanguageType::German},  {"es", LanguageType::Spanish}, {"nl", LanguageType::Dutch},
        {"ru", LanguageType::Russian}, {"ko", LanguageType::Korean},  {"ja", LanguageType::Japanese},
    };
    for (const auto& entry : kTable)
        if (language == entry.code) return entry.type;
    // The "C" and "POSIX" locales name no language; they arrive here in lower case after the
    // split.
    if (language == "c" || language == "posix" || language.empty()) return LanguageType::English;
    return LanguageType::Other;
}

LanguageType Device::language() { return languageFromLocale(localeText()); }

std::string Device::languageCode() {
    std::string language, country;
    splitLocale(localeText(), language, country);
    // Languages without a LanguageType of their own keep their code: "pt_BR" gives "pt" here but
    // Other from language().
    return (language.empty() || language == "c" || language == "posix") ? "en" : language;
}

std::string Device::countryCode() {
    std::string language, country;
    splitLocale(localeText(), language, country);
    return country;
}

}  // namespace engine
