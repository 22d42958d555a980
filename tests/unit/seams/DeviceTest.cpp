/*
 * Checks how a locale name is mapped to an engine language, where the region decides between the
 * two forms of Chinese.
 */
#include <gtest/gtest.h>

#include "engine/Device.h"

using engine::Device;
using engine::LanguageType;

TEST(Device, MapsLocalesToTheEngineLanguageNumbers) {
    // CN, SG and MY give Simplified, while TW, HK and a bare "zh" give Chinese. The C locale
    // counts as English, and Portuguese falls to Other.
    const struct { const char* locale; LanguageType expected; } cases[] = {
        {"ja_JP.UTF-8", LanguageType::Japanese},     {"en_US.UTF-8", LanguageType::English},
        {"zh_CN.UTF-8", LanguageType::ChineseSimplified}, {"zh_SG", LanguageType::ChineseSimplified},
        {"zh_MY", LanguageType::ChineseSimplified},  {"zh_TW.UTF-8", LanguageType::Chinese},
        {"zh_HK", LanguageType::Chinese},            {"zh", LanguageType::Chinese},
        {"C.UTF-8", LanguageType::English},          {"pt_BR.UTF-8", LanguageType::Other},
        {"fr_FR", LanguageType::French},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::languageFromLocale(c.locale), c.expected) << c.locale;
    // Pins the number itself, so an enumerator inserted before Japanese would fail here.
    EXPECT_EQ(static_cast<int>(LanguageType::Japanese), 10);
}
