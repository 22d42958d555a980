/*
 * Checks which language document LocaleManager loads and how a choice of language is saved and
 * passed on. At the start a saved KEY_LANGUAGE value comes first, then the device locale, and the
 * Japanese document steps in when the wanted file is missing. Later changes go through
 * changeLanguage(), which reads the saved SelectLanguage code, chooseLanguage(), which also tells
 * the listeners, or setLanguage(). Most tests read the member DOCUMENT_CODE to see which document
 * is loaded. The manager is built by the first locale() call, so documents, saved values and the
 * device locale that it should start from must be set before that call or before the next one
 * after resetForTests().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameEngine/Host.h"
#include "GameEngine/LanguageListener.h"
#include "LocaleFixture.h"

namespace {

// For Chinese the region decides: TW and HK give the traditional document, CN and SG the
// simplified one. Languages without a document of their own, here French and Korean, give English.
TEST_F(LocaleTest, FirstStartFollowsTheDeviceLanguage) {
    const struct {
        const char* locale;
        Language language;
        const char* document;
    } cases[] = {
        {"ja_JP.UTF-8", Language::Japanese, "ja"},       {"fr_FR.UTF-8", Language::English, "en"},
        {"en_US", Language::English, "en"},               {"zh_TW.UTF-8", Language::TraditionalChinese, "zh"},
        {"zh_HK", Language::TraditionalChinese, "zh"},    {"zh_CN.UTF-8", Language::SimplifiedChinese, "sh"},
        {"zh_SG", Language::SimplifiedChinese, "sh"},     {"ko_KR", Language::English, "en"},
    };
    for (const auto& c : cases) {
        setDeviceLocale(c.locale);
        // The device locale is read when the manager is built, so each row needs a new manager.
        // Without the reset the rows would all see the first row's language.
        LocaleManager::resetForTests();
        EXPECT_FALSE(locale().isSpecified()) << c.locale;
        EXPECT_EQ(locale().getLanguage(), c.language) << c.locale;
        EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), c.document) << c.locale;
    }
}

// The value is saved before the first locale() call, so the manager finds it when it is built. The
// device alone would have led to English, and isSpecified() tells that a saved value was found.
TEST_F(LocaleTest, ASavedLanguageWinsOverTheDevice) {
    setDeviceLocale("fr_FR");
    data().saveData("KEY_LANGUAGE", 2, true);
    EXPECT_TRUE(locale().isSpecified());
    EXPECT_EQ(locale().getLanguage(), Language::SimplifiedChinese);
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "sh");
}

TEST_F(LocaleTest, ASavedUnlistedLanguageReadsTheEnglishDocument) {
    data().saveData("KEY_LANGUAGE", 5, true);
    EXPECT_EQ(static_cast<int>(locale().getLanguage()), 5);  // kept as stored
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "en");
}

// The French device asks for the English document, which this resource root does not hold.
TEST_F(LocaleTest, AMissingDocumentFallsBackToJapanese) {
    setDeviceLocale("fr_FR");
    useDocuments({{"localized_ja.json", "{\"DOCUMENT_CODE\":\"ja only\"}"}});
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "ja only");
    EXPECT_TRUE(logged("LocaleManager: file[localized_en.json] not exist, use [localized_ja.json] instead."));
}

TEST_F(LocaleTest, AMalformedOrMissingDocumentLeavesEveryLookupOnItsFallback) {
    // The first text breaks off and does not parse, the second parses but has an array at its top,
    // and the third leaves no file to load. Lookups must treat the three alike.
    const std::pair<const char*, std::string> broken[] = {
        {"localized_ja.json", "{\"TEXT_HELLO\": \"unterminated"},
        {"localized_ja.json", "[\"an array, not an object\"]"},
        {"other.json", "{}"},  // no Japanese document at all
    };
    for (const auto& document : broken) {
        useDocuments({document});
        // The new manager loads this row's document, and clearing the log after the reset keeps an
        // earlier row's lines from satisfying the checks below.
        LocaleManager::resetForTests();
        clearLog();
        EXPECT_EQ(locale().getString("TEXT_HELLO", ""), "TEXT_HELLO");
        EXPECT_EQ(locale().getString("TEXT_HELLO", "default"), "default");
        EXPECT_EQ(locale().getString("NESTED", {1, 0, 0}, ""), "NESTED");
        EXPECT_EQ(locale().getStringArraySize("LIST_THREE"), 0);
        // Region and language names fall back to an empty text, where getString() would give the
        // key.
        EXPECT_EQ(locale().getRegionString(), "");
        EXPECT_EQ(locale().getLanguageString(), "");
        EXPECT_EQ(locale().getSprite("IMAGE_TITLE", false), nullptr);
        EXPECT_TRUE(logged("LocaleManager: getString error, the document is not an object."));
        EXPECT_TRUE(logged("LocaleManager: getStringSize error, the document is not an object."));
        EXPECT_TRUE(logged("LocaleManager: getSprite error, the document is not an object."));
    }
}

// Offsets count from 0 and point at the place where a member name was expected. In {"A":"1",} the
// comma is at offset 8, so the closing brace after it is reported at 9.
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
        // The rows share one folder and useDocuments() writes a file in any case, so the row
        // without a document has to remove it again.
        if (!c.document) std::filesystem::remove(engine::FileSystem::resourceRoot() + "localized_ja.json");
        clearLog();
        EXPECT_EQ(locale().getString("TEXT_HELLO", ""), "TEXT_HELLO");
        EXPECT_TRUE(logged(c.line));
        // A missing file is not reported as a parse error.
        EXPECT_EQ(loggedContaining("parsing error"), c.document != nullptr);
    }
}

// Like the saved value 5 above, 7 is kept as stored and still counts as specified, although the
// document used is the English one.
TEST_F(LocaleTest, AnUnknownSavedLanguageValueIsNamedAsSuch) {
    data().saveData("KEY_LANGUAGE", 7, true);
    locale();
    EXPECT_TRUE(logged("LocaleManager: saved language value [7] is not a known language, use [localized_en.json]."));
    EXPECT_EQ(static_cast<int>(locale().getLanguage()), 7);
    EXPECT_TRUE(locale().isSpecified());
}

// The loaded document and the saved language can differ. The code "en" loads the English document,
// yet 10, the value for Japanese, is saved, because that code is not among the listed ones.
TEST_F(LocaleTest, ChangeLanguageFollowsTheSelectedCode) {
    const struct {
        const char* code;
        int saved;
        const char* document;
        // The line expected when the code has no document, or nullptr where no file may be
        // reported missing.
        const char* missingLine;
        Language chosen;
    } cases[] = {
        {"sh", 2, "sh", nullptr, Language::SimplifiedChinese},
        {"zh", 1, "zh", nullptr, Language::TraditionalChinese},
        {"", 10, "ja", nullptr, Language::Japanese},  // Japanese: its document, and nothing said to be missing
        {"xx", 10, "ja", "LocalizationManager: file[localized_xx.json] not exist, use [localized_ja.json] instead.",
         Language::Japanese},
        // A document exists for it, but only the listed codes name a language.
        {"en", 10, "en", nullptr, Language::Japanese},
    };
    // A French device makes the start language English, which no row chooses, so the check that
    // getLanguage() stays unchanged cannot pass by coincidence.
    setDeviceLocale("fr_FR");
    for (const auto& c : cases) {
        clearLog();
        data().saveData("SelectLanguage", std::string(c.code), true);
        // Unlike chosenLanguage(), this call reads SelectLanguage again each time, so one manager
        // can serve all the rows.
        locale().changeLanguage();
        EXPECT_EQ(data().loadData("KEY_LANGUAGE", -1, true), c.saved) << c.code;
        EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), c.document) << c.code;
        if (c.missingLine) {
            EXPECT_TRUE(logged(c.missingLine)) << c.code;
        } else {
            EXPECT_FALSE(loggedContaining("not exist")) << c.code;
        }
        EXPECT_EQ(locale().chosenLanguage(), c.chosen) << c.code;
        // The language value and the flag stay until the next start.
        EXPECT_EQ(locale().getLanguage(), Language::English);
        EXPECT_FALSE(locale().isSpecified());
    }
}

// Keeps the languages it is told in the order they arrive, so a test can check both the number of
// calls and their order.
struct HeardLanguages : LanguageListener {
    std::vector<Language> heard;
    void onLanguageChanged(Language language) override { heard.push_back(language); }
};

TEST_F(LocaleTest, APlayersChoiceIsSavedReadOnceAndToldToTheListeners) {
    data().saveData("SelectLanguage", std::string("zh"), true);
    EXPECT_EQ(locale().chosenLanguage(), Language::TraditionalChinese);  // read when made
    auto listener = std::make_shared<HeardLanguages>();
    auto gone = std::make_shared<HeardLanguages>();
    locale().addLanguageListener(listener);
    locale().addLanguageListener(gone);
    // The test gives up its listener after adding it. The choices below must still go through and
    // reach the other one.
    gone.reset();

    ASSERT_TRUE(locale().chooseLanguage(Language::SimplifiedChinese));
    EXPECT_EQ(data().loadData("SelectLanguage", std::string("<none>"), true), "sh");
    EXPECT_EQ(locale().chosenLanguage(), Language::SimplifiedChinese);
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "sh");
    EXPECT_EQ(data().loadData("KEY_LANGUAGE", -1, true), 2);
    // The saved value is not read again: the manager owns the choice.
    data().saveData("SelectLanguage", std::string("zh"), true);
    EXPECT_EQ(locale().chosenLanguage(), Language::SimplifiedChinese);

    ASSERT_TRUE(locale().chooseLanguage(Language::Japanese));
    EXPECT_EQ(data().loadData("SelectLanguage", std::string("<none>"), true), "");
    // No panel offers English: refused, nothing saved or told.
    EXPECT_FALSE(locale().chooseLanguage(Language::English));
    EXPECT_EQ(locale().chosenLanguage(), Language::Japanese);
    // Two entries for two accepted choices: neither the direct write of "zh" to the saved data nor
    // the refused English reached the listener.
    EXPECT_EQ(listener->heard, (std::vector<Language>{Language::SimplifiedChinese, Language::Japanese}));
}

TEST_F(LocaleTest, ChangeLanguageReadsOnlyDocumentsBesideTheOthers) {
    // A folder among the assets and a document outside them that a crafted code could reach.
    useDocuments({{"localized_ja.json", "{\"DOCUMENT_CODE\":\"ja\"}"}});
    // The code becomes part of a file name, giving localized_x/../../outside.json under assets/.
    // The folder localized_x must exist for that path to resolve to outside.json in the writable
    // folder. Without it the file could not be opened, and the test would pass even if the code
    // were not checked.
    std::filesystem::create_directories(engine::FileSystem::resourceRoot() + "localized_x");
    engine::FileSystem::writeFile(writableDir() + "outside.json", "{\"DOCUMENT_CODE\":\"outside\"}");
    data().saveData("SelectLanguage", std::string("x/../../outside"), true);
    locale().changeLanguage();
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "ja");
    // A refused code is saved as Japanese, value 10, just like an unknown one.
    EXPECT_EQ(data().loadData("KEY_LANGUAGE", -1, true), 10);
    EXPECT_TRUE(logged("LocalizationManager: saved language code [x/../../outside] is not a language code, use "
                       "[localized_ja.json] instead."));
}

// Building the manager meets the same broken document, so the prefix matters: LocalizationManager
// marks the line as coming from changeLanguage(), while loading at the start logs as
// LocaleManager.
TEST_F(LocaleTest, ChangeLanguageLogsItsOwnParseError) {
    useDocuments({{"localized_ja.json", "{oops"}});
    locale().changeLanguage();
    EXPECT_TRUE(logged("LocalizationManager: document parsing error. localized_ja.json at offset 1: Missing a name "
                       "for object member."));
    EXPECT_EQ(locale().getString("TEXT_HELLO", ""), "TEXT_HELLO");
}

// A value of 5 is kept when it was already saved at the start, but it cannot be set here. The
// default of -1 coming back shows that the refusal saved nothing.
TEST_F(LocaleTest, SetLanguageAcceptsOnlyListedValues) {
    setDeviceLocale("fr_FR");
    EXPECT_FALSE(locale().setLanguage(static_cast<Language>(5)));
    EXPECT_EQ(locale().getLanguage(), Language::English);
    EXPECT_EQ(data().loadData("KEY_LANGUAGE", -1, true), -1);

    // Not yet specified: even the current value loads and saves.
    EXPECT_TRUE(locale().setLanguage(Language::English));
    EXPECT_EQ(data().loadData("KEY_LANGUAGE", -1, true), 0);

    EXPECT_TRUE(locale().setLanguage(Language::TraditionalChinese));
    EXPECT_EQ(locale().getLanguage(), Language::TraditionalChinese);
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "zh");
    EXPECT_EQ(data().loadData("KEY_LANGUAGE", -1, true), 1);
    // Saving a language does not raise the flag, which still tells that no saved value was there
    // when the manager was built.
    EXPECT_FALSE(locale().isSpecified());
}

// The saved value 2 makes the language specified from the start, so setting the same one again is
// refused. Compare the test above, where the current language is accepted because it was not yet
// specified.
TEST_F(LocaleTest, SetLanguageToTheSpecifiedValueChangesNothing) {
    data().saveData("KEY_LANGUAGE", 2, true);
    EXPECT_FALSE(locale().setLanguage(Language::SimplifiedChinese));
    EXPECT_TRUE(locale().setLanguage(Language::Japanese));
    EXPECT_EQ(locale().getString("DOCUMENT_CODE", ""), "ja");
}

// Reports whatever region the test puts in its field. It starts at 2, which the last test relies
// on when it expects index [2] in the log.
struct RegionHost : Host {
    int getRegion() override { return region; }
    int region = 2;
};

// Names come from the loaded document, so their endings show which one was read. Regions 7 and -1
// have no name of their own and take that of region 2, while getRegion() still gives the number
// the host reported.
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
    // The host is a local variable, so its pointer is withdrawn before it goes out of scope.
    Host::setInstance(nullptr);

    const struct {
        Language language;
        const char* name;
    } languages[] = {{Language::English, "English-en"}, {Language::TraditionalChinese, "TraditionalChinese-zh"},
                     {Language::SimplifiedChinese, "SimplifiedChinese-sh"}, {Language::Japanese, "Japanese-ja"}};
    for (const auto& l : languages) {
        // Each switch loads the document of that language, and the name must come from the new
        // one: English gives "English-en", not a name from the Japanese document.
        ASSERT_TRUE(locale().setLanguage(l.language));
        EXPECT_EQ(locale().getLanguageString(), l.name) << l.name;
    }
}

// Covers two ways for a name to be missing: TEXT_REGIONS is there but empty, so index 2 is out of
// range, and TEXT_LANGUAGES is not there at all. Both give an empty text and log the reason.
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
