#pragma once
#include <memory>
#include <string>

#include "GameEngine/Language.h"
#include "engine/Geometry.h"

namespace engine {
class Label;
class Sprite;
}

/// The look every screen shares: the chosen language (LocaleManager::chosenLanguage), the
/// folder of its localized images and the fonts of the labels. A language change shows in
/// the next label or image made. Main thread only.
class ScreenStyle {
public:
    /// The languages a player can choose, in the order of the language buttons.
    static constexpr int kLanguageCount = kChoosableLanguageCount;
    /// The language the player chose.
    static Language selectedLanguage();
    /// The button index (0..2) of the chosen language.
    static int selectedLanguageIndex();
    /// The player's choice of language button `k` (LocaleManager::chooseLanguage): saved,
    /// its document loaded, the listeners told; false (and nothing changed) for an index
    /// outside 0..2.
    static bool chooseLanguage(int k);
    /// The language's code followed by "/", or "" for Japanese: the folder of localized images.
    static std::string imagePrefix();
    /// `name` inside the language's image folder.
    static std::string localizedImage(const std::string& name);
    /// The labels' font: "fonts/HiraPro W3.otf" for Japanese, else the Chinese collection.
    static std::string bodyFont();
    /// The chat header's heavier face for Japanese, else the Chinese collection.
    static std::string headlineFont();
    /// A TrueType label in `font` (the body font when not given) with `color` (white when not
    /// given), in `box` (empty: sized to the text).
    static std::shared_ptr<engine::Label> label(const std::string& text, float size,
                                                engine::Color3 color = engine::Color3::white(),
                                                engine::Size box = engine::Size(),
                                                const std::string& font = bodyFont());
    /// The light full-screen page ("other/bg.jpg", one pixel stretched over the screen) at
    /// the screen's centre; the caller names it and adds it at its own z-order.
    static std::shared_ptr<engine::Sprite> pageBacking();
};
