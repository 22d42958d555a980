#include <gtest/gtest.h>

#include "GameEngine/Host.h"
#include "LocaleFixture.h"

namespace {

TEST_F(LocaleTest, FirstStartFollowsTheDeviceLanguage) {
    const struct {
        const char* locale;
        int language;
        const char* document;
    } cases[] = {
        {"ja_JP.UTF-8", 10, "ja"}, {"fr_FR.UTF-8", 0, "en"}, {"en_US", 0, "en"},  {"zh_TW.UTF-8", 1, "zh"},
        {"zh_HK", 1, "zh"},        {"zh_CN.UTF-8", 2, "sh"}, {"zh_SG", 2, "sh"},  {"ko_KR", 0, "en"},
    };
    for (const auto& c : cases) {
        setDeviceLocale(c.locale);
        LocaleManager::resetForTests();
        EXPECT_FALSE(locale().isSpecified()) << c.locale;
        EXPECT_EQ(locale().getLanguage(), c.language) << c.locale;
        EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), c.document) << c.locale;
    }
}

TEST_F(LocaleTest, ASavedLanguageWinsOverTheDevice) {
    setDeviceLocale("fr_FR");
    data().saveData("KEY_LANGUAGE", 2, true);
    EXPECT_TRUE(locale().isSpecified());
    EXPECT_EQ(locale().getLanguage(), 2);
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "sh");
}

TEST_F(LocaleTest, ASavedUnlistedLanguageReadsTheEnglishDocument) {
    data().saveData("KEY_LANGUAGE", 5, true);
    EXPECT_EQ(locale().getLanguage(), 5);
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "en");
}

TEST_F(LocaleTest, AMissingDocumentFallsBackToJapanese) {
    setDeviceLocale("fr_FR");
    useDocuments({{"localized_ja.json", "{\"DOCUMENT_CODE\":\"ja only\"}"}});
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "ja only");
    EXPECT_TRUE(logged("LocaleManager: file[localized_en.json] not exist, use [localized_ja.json] instead."));
}

TEST_F(LocaleTest, AMalformedOrMissingDocumentLeavesEveryLookupOnItsFallback) {
    const std::pair<const char*, std::string> broken[] = {
        {"localized_ja.json", "{\"TEXT_HELLO\": \"unterminated"},
        {"localized_ja.json", "[\"an array, not an object\"]"},
        {"other.json", "{}"},  // no Japanese document at all
    };
    for (const auto& document : broken) {
        useDocuments({document});
        LocaleManager::resetForTests();
        clearLog();
        EXPECT_EQ(locale().getString("TEXT_HELLO", ""), "TEXT_HELLO");
        EXPECT_EQ(locale().getString("TEXT_HELLO", "default"), "default");
        EXPECT_EQ(locale().getString("NESTED", {1, 0, 0}, ""), "NESTED");
        EXPECT_EQ(locale().getStringArraySize("LIST_THREE"), 0);
        EXPECT_EQ(locale().getRegionString(), "");
        EXPECT_EQ(locale().getLanguageString(), "");
        EXPECT_EQ(locale().getSprite("IMAGE_TITLE", false), nullptr);
        EXPECT_TRUE(logged("LocaleManager: getString error, the document is not an object."));
        EXPECT_TRUE(logged("LocaleManager: getStringSize error, the document is not an object."));
        EXPECT_TRUE(logged("LocaleManager: getSprite error, the document is not an object."));
    }
}

TEST_F(LocaleTest, DocumentFaultsAreLoggedWithTheFileAndWhere) {
    const struct {
        const char* document;  // nullptr: no file at all
        const char* line;
    } cases[] = {
        {"{oops", "LocaleManager: document parsing error. localized_ja.json at offset 1: Missing a name for object member."},
        {"{\"A\":\"1\",}", "LocaleManager: document parsing error. localized_ja.json at offset 9: Missing a name for object member."},
        {nullptr, "LocaleManager: file[localized_ja.json] cannot be read, every lookup gives its fallback."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LocaleManager::resetForTests();
        useDocuments({{"localized_ja.json", c.document ? c.document : ""}});
        if (!c.document) std::filesystem::remove(engine::FileSystem::resourceRoot() + "localized_ja.json");
        clearLog();
        EXPECT_EQ(locale().getString("TEXT_HELLO", ""), "TEXT_HELLO");
        EXPECT_TRUE(logged(c.line));
        // A missing file is not reported as a parse error.
        EXPECT_EQ(loggedContaining("parsing error"), c.document != nullptr);
    }
}

TEST_F(LocaleTest, AnUnknownSavedLanguageValueIsNamedAsSuch) {
    data().saveData("KEY_LANGUAGE", 7, true);
    locale();
    EXPECT_TRUE(logged("LocaleManager: saved language value [7] is not a known language, use [localized_en.json]."));
    EXPECT_EQ(locale().getLanguage(), 7);
    EXPECT_TRUE(locale().isSpecified());
}

TEST_F(LocaleTest, ChangeLanguageFollowsTheSelectedCode) {
    const struct {
        const char* code;
        int saved;
        const char* document;
        const char* missingLine;
    } cases[] = {
        {"sh", 2, "sh", nullptr},
        {"zh", 1, "zh", nullptr},
        {"", 10, "ja", "LocalizationManager: file[localized_.json] not exist, use [localized_ja.json] instead."},
        {"xx", 10, "ja", "LocalizationManager: file[localized_xx.json] not exist, use [localized_ja.json] instead."},
        {"en", 10, "en", nullptr},  // a document exists for it, but only the listed codes name a language
    };
    setDeviceLocale("fr_FR");
    for (const auto& c : cases) {
        clearLog();
        data().saveData("SelectLanguage", std::string(c.code), true);
        locale().changeLanguage();
        EXPECT_EQ(data().loadData("KEY_LANGUAGE", -1, true), c.saved) << c.code;
        EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), c.document) << c.code;
        if (c.missingLine) {
            EXPECT_TRUE(logged(c.missingLine)) << c.code;
        }
        // The language value and the flag stay until the next start.
        EXPECT_EQ(locale().getLanguage(), 0);
        EXPECT_FALSE(locale().isSpecified());
    }
}

TEST_F(LocaleTest, ChangeLanguageReadsOnlyDocumentsBesideTheOthers) {
    // A folder among the assets and a document outside them that a crafted code could reach.
    useDocuments({{"localized_ja.json", "{\"DOCUMENT_CODE\":\"ja\"}"}});
    std::filesystem::create_directories(engine::FileSystem::resourceRoot() + "localized_x");
    engine::FileSystem::writeFile(writableDir() + "outside.json", "{\"DOCUMENT_CODE\":\"outside\"}");
    data().saveData("SelectLanguage", std::string("x/../../outside"), true);
    locale().changeLanguage();
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "ja");
    EXPECT_EQ(data().loadData("KEY_LANGUAGE", -1, true), 10);
    EXPECT_TRUE(logged("LocalizationManager: saved language code [x/../../outside] is not a language code, use "
                       "[localized_ja.json] instead."));
}

TEST_F(LocaleTest, ChangeLanguageLogsItsOwnParseError) {
    useDocuments({{"localized_ja.json", "{oops"}});
    locale().changeLanguage();
    EXPECT_TRUE(logged("LocalizationManager: document parsing error. localized_ja.json at offset 1: Missing a name "
                       "for object member."));
    EXPECT_EQ(locale().getString("TEXT_HELLO", ""), "TEXT_HELLO");
}

TEST_F(LocaleTest, SetLanguageAcceptsOnlyListedValues) {
    setDeviceLocale("fr_FR");
    EXPECT_FALSE(locale().setLanguage(5));
    EXPECT_EQ(locale().getLanguage(), 0);
    EXPECT_EQ(data().loadData("KEY_LANGUAGE", -1, true), -1);

    // Not yet specified: even the current value loads and saves.
    EXPECT_TRUE(locale().setLanguage(0));
    EXPECT_EQ(data().loadData("KEY_LANGUAGE", -1, true), 0);

    EXPECT_TRUE(locale().setLanguage(1));
    EXPECT_EQ(locale().getLanguage(), 1);
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "zh");
    EXPECT_EQ(data().loadData("KEY_LANGUAGE", -1, true), 1);
    EXPECT_FALSE(locale().isSpecified());
}

TEST_F(LocaleTest, SetLanguageToTheSpecifiedValueChangesNothing) {
    data().saveData("KEY_LANGUAGE", 2, true);
    EXPECT_FALSE(locale().setLanguage(2));
    EXPECT_TRUE(locale().setLanguage(10));
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "ja");
}

struct RegionHost : Host {
    int getRegion() override { return region; }
    int region = 2;
};

TEST_F(LocaleTest, RegionAndLanguageNames) {
    RegionHost host;
    Host::setInstance(&host);
    const struct {
        int region;
        const char* name;
    } regions[] = {{0, "Japan-ja"}, {1, "China-ja"}, {2, "World-ja"}, {7, "World-ja"}, {-1, "World-ja"}};
    for (const auto& r : regions) {
        host.region = r.region;
        EXPECT_EQ(locale().getRegion(), r.region);
        EXPECT_EQ(locale().getRegionString(), r.name) << r.region;
    }
    Host::setInstance(nullptr);

    const struct {
        int language;
        const char* name;
    } languages[] = {{0, "English-en"}, {1, "TraditionalChinese-zh"}, {2, "SimplifiedChinese-sh"},
                     {10, "Japanese-ja"}};
    for (const auto& l : languages) {
        ASSERT_TRUE(locale().setLanguage(l.language));
        EXPECT_EQ(locale().getLanguageString(), l.name) << l.language;
    }
}

TEST_F(LocaleTest, RegionAndLanguageNamesMissingFromTheDocumentAreEmpty) {
    RegionHost host;
    Host::setInstance(&host);
    useDocuments({{"localized_ja.json", "{\"TEXT_REGIONS\": []}"}});
    EXPECT_EQ(locale().getRegionString(), "");
    EXPECT_TRUE(logged("LocaleManager: getStringFromArray error, the value size [0] has no index [2]."));
    EXPECT_EQ(locale().getLanguageString(), "");
    EXPECT_TRUE(logged("LocaleManager: getString error, the document has no member [TEXT_LANGUAGES]."));
    Host::setInstance(nullptr);
}

}  // namespace
