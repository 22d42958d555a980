#pragma once
#include <iterator>
#include <string>

/// The languages of the game's documents, numbered as the engine numbers device languages;
/// that number is what "KEY_LANGUAGE" saves. The player chooses one of the first three of
/// kChoosableLanguages on a language panel; English is reached only by a device language.
enum class Language : int {
    English = 0,
    TraditionalChinese = 1,
    SimplifiedChinese = 2,
    Japanese = 10,
};

/// The languages of the language panels, in the order of their buttons.
inline constexpr Language kChoosableLanguages[] = {Language::Japanese, Language::SimplifiedChinese,
                                                   Language::TraditionalChinese};
inline constexpr int kChoosableLanguageCount = static_cast<int>(std::size(kChoosableLanguages));

/// The code a choice is saved as ("SelectLanguage") and its localized images' folder is named
/// after: "" for Japanese, "sh", "zh"; "" for English, which no panel offers.
inline const char* languageCode(Language language) {
    switch (language) {
        case Language::SimplifiedChinese: return "sh";
        case Language::TraditionalChinese: return "zh";
        case Language::Japanese:
        case Language::English: break;
    }
    return "";
}

/// The language a saved code names: "sh" and "zh" the Chinese ones, anything else Japanese
/// (whose code is empty, and whose document serves every code without one of its own).
inline Language languageOfCode(const std::string& code) {
    if (code == "sh") return Language::SimplifiedChinese;
    if (code == "zh") return Language::TraditionalChinese;
    return Language::Japanese;
}
