/*
 * Turns the chosen language into what the screens draw with: image folder, fonts, labels and the
 * page behind them. The language is not stored here but read from LocaleManager whenever it is
 * needed, so nodes made earlier keep their old look.
 */
#include "Screens/ScreenStyle.h"

#include "Screens/MailHeaderSheet.h"

#include "GameEngine/LocaleManager.h"
#include "GameEngine/ScreenMetrics.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {
constexpr const char* kJapaneseBodyFont = "fonts/HiraPro W3.otf";
constexpr const char* kJapaneseHeadlineFont = "fonts/Hiragino Kaku Gothic ProN W6.otf";
constexpr const char* kChineseFont = "fonts/Hiragino Sans GB W3.ttc";

// The Japanese look: no image folder of its own and the Japanese faces.
bool japaneseLook() { return ScreenStyle::selectedLanguage() == Language::Japanese; }
}  // namespace

Language ScreenStyle::selectedLanguage() { return LocaleManager::getInstance()->chosenLanguage(); }

int ScreenStyle::selectedLanguageIndex() {
    const Language chosen = selectedLanguage();
    // A language missing from the choosable list reports the first button.
    for (int k = 0; k < kLanguageCount; ++k)
        if (kChoosableLanguages[k] == chosen) return k;
    return 0;
}

bool ScreenStyle::chooseLanguage(int k) {
    if (k < 0 || k >= kLanguageCount) return false;
    if (!LocaleManager::getInstance()->chooseLanguage(kChoosableLanguages[k])) return false;
    // Reached only once LocaleManager has accepted the choice, so a refused one leaves the header
    // sheets as they were.
    MailHeaderSheet::useLanguage(kChoosableLanguages[k]);
    return true;
}

std::string ScreenStyle::imagePrefix() {
    const std::string code = languageCode(selectedLanguage());
    // The slash is added only to a non-empty code; otherwise an unprefixed name would begin with
    // "/".
    return code.empty() ? std::string() : code + "/";
}

std::string ScreenStyle::localizedImage(const std::string& name) { return imagePrefix() + name; }

std::string ScreenStyle::bodyFont() { return japaneseLook() ? kJapaneseBodyFont : kChineseFont; }

std::string ScreenStyle::headlineFont() { return japaneseLook() ? kJapaneseHeadlineFont : kChineseFont; }

std::shared_ptr<engine::Label> ScreenStyle::label(const std::string& text, float size, engine::Color3 color,
                                                  engine::Size box, const std::string& font) {
    auto made = engine::Label::createWithTTF(text, font, size, box);
    // A label that could not be made is returned as null, so callers check before use.
    if (made) made->setTextColor(color);
    return made;
}

std::shared_ptr<engine::Sprite> ScreenStyle::pageBacking() {
    auto page = engine::Sprite::create("other/bg.jpg");
    page->setPosition(ScreenMetrics::current().center);
    // The picture is one pixel, so the screen size serves directly as the scale: 640 by 960 gives
    // scales 640 and 960.
    page->setScale(ScreenMetrics::current().size.x, ScreenMetrics::current().size.y);
    return page;
}
