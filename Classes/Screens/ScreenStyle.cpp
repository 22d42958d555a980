#include "Screens/ScreenStyle.h"

#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "engine/Label.h"

namespace {
constexpr const char* kKeySelectLanguage = "SelectLanguage";
constexpr const char* kLanguageCodes[ScreenStyle::kLanguageCount] = {"", "sh", "zh"};
constexpr const char* kJapaneseBodyFont = "fonts/HiraPro W3.otf";
constexpr const char* kJapaneseHeadlineFont = "fonts/Hiragino Kaku Gothic ProN W6.otf";
constexpr const char* kChineseFont = "fonts/Hiragino Sans GB W3.ttc";
}  // namespace

std::string ScreenStyle::selectedLanguage() {
    return DataManager::getInstance()->loadData(kKeySelectLanguage, std::string(), true);
}

int ScreenStyle::selectedLanguageIndex() {
    const std::string code = selectedLanguage();
    for (int k = 0; k < kLanguageCount; ++k)
        if (code == kLanguageCodes[k]) return k;
    return 0;
}

bool ScreenStyle::chooseLanguage(int k) {
    if (k < 0 || k >= kLanguageCount) return false;
    DataManager::getInstance()->saveData(kKeySelectLanguage, std::string(kLanguageCodes[k]), true);
    LocaleManager::getInstance()->changeLanguage();
    return true;
}

std::string ScreenStyle::imagePrefix() {
    const std::string code = selectedLanguage();
    return code.empty() ? std::string() : code + "/";
}

std::string ScreenStyle::localizedImage(const std::string& name) { return imagePrefix() + name; }

std::string ScreenStyle::bodyFont() { return selectedLanguage().empty() ? kJapaneseBodyFont : kChineseFont; }

std::string ScreenStyle::headlineFont() {
    return selectedLanguage().empty() ? kJapaneseHeadlineFont : kChineseFont;
}

std::shared_ptr<engine::Label> ScreenStyle::label(const std::string& text, float size, engine::Color3 color,
                                                  engine::Size box) {
    auto made = engine::Label::createWithTTF(text, bodyFont(), size, box);
    if (made) made->setTextColor(color);
    return made;
}
