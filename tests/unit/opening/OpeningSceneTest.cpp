/*
 * Drives the opening scene from its language panel to the main scene by tapping nodes and reading
 * back images, texts and stored values. SetUp shows a new scene; choosing a language replaces the
 * panel by the form, whose nodes the helpers look up again on each call. Tests that go through
 * several languages, cases or frames call TearDown and SetUp in each pass, so that no pass builds
 * on another's saves. Expected texts are read straight from the language document and not through
 * LocaleManager, which keeps them independent of the code under test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "CaptureReference.h"
#include "FirstRunTestSupport.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "Main/MainScene.h"
#include "Opening/OpeningScene.h"
#include "Story/GameDataManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace {

namespace et = engine::testing;

// What one language button must lead to: the code saved under "SelectLanguage", the document its
// texts come from, and the images and font of the form.
struct Language {
    int button;  // 1..3 on the panel
    const char* code;
    const char* document;
    const char* logo;
    const char* confirm;
    const char* font;
};

// Row i belongs to button i + 1, so tests that want one language index this table with its button
// number minus one.
const Language kLanguages[] = {
    {1, "", "localized_ja.json", "start/4rogo.png", "start/btn_top_on.png", "fonts/HiraPro W3.otf"},
    {2, "sh", "localized_sh.json", "sh/start/4rogo.png", "sh/start/btn_top_on.png", "fonts/Hiragino Sans GB W3.ttc"},
    {3, "zh", "localized_zh.json", "zh/start/4rogo.png", "zh/start/btn_top_on.png", "fonts/Hiragino Sans GB W3.ttc"},
};

class OpeningSceneTest : public vntest::FirstRunTest {
protected:
    void SetUp() override {
        FirstRunTest::SetUp();
        showOpening();
    }

    // Can be called again within a test to lay the scene out for another view; `opening` then
    // points to the new layer.
    void showOpening() {
        auto scene = OpeningScene::scene();
        ASSERT_NE(scene, nullptr);
        engine::Director::instance().runWithScene(scene);
        et::runFrames(1);
        for (const auto& child : scene->children())
            if ((opening = dynamic_cast<OpeningScene*>(child.get()))) break;
        ASSERT_NE(opening, nullptr);
    }

    // Works only while the panel shows. The frame run after the tap comes before a test looks for
    // the form.
    void chooseLanguage(int button) {
        ASSERT_TRUE(et::tapNode(findButton(languageButton(button))));
        et::runFrames(1);
    }
    static std::string languageButton(int k) { return "start/btn_language" + std::to_string(k) + "_off.png"; }

    // Finds the field as the parent of one of the text nodes; the result is null while the form
    // does not exist.
    engine::TextField* nameField() const {
        for (engine::Node* node : et::allTextNodes())
            if (auto* field = dynamic_cast<engine::TextField*>(node->parent())) return field;
        return nullptr;
    }
    // Taps the field first and requires the focus, so the text goes in by the way a player would
    // enter it. An ASSERT here ends only this helper, not the calling test.
    void typeName(const std::string& name) {
        engine::TextField* field = nameField();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(et::tapNode(field));
        ASSERT_TRUE(field->isAttached());
        field->insertText(name);
    }
    // Female 0, male 1.
    void tapGender(int g) {
        // A chosen gender's button carries its "on" image, so the lookup falls back to that and a
        // tap on the gender already chosen works too.
        const char* icon = g == 0 ? "start/start_icon_F_" : "start/start_icon_M_";
        engine::Node* button = findButton(std::string(icon) + "off.png");
        if (!button) button = findButton(std::string(icon) + "on.png");
        ASSERT_TRUE(et::tapNode(button));
    }
    void tapConfirm(const Language& language) { ASSERT_TRUE(et::tapNode(findButton(language.confirm))); }
    // The warning is the only label anchored at its bottom centre.
    static std::string warningText() {
        for (engine::Node* node : et::allTextNodes())
            if (node->anchor() == engine::Vec2(0.5f, 0.0f)) return et::textOf(node);
        // The marker keeps a missing label from passing as a label that shows nothing.
        return "<no warning label>";
    }
    // Reads through DataManager and so returns the plain value; KeyValueStore::getString on the
    // same key gives the stored form. The default text sets an absent key apart from a saved
    // value.
    static std::string saved(const std::string& key) {
        return DataManager::getInstance()->loadData(key, std::string("<missing>"), true);
    }
    static engine::Scene* running() { return engine::Director::instance().runningScene(); }
    static bool onMainScene() {
        engine::Scene* scene = running();
        if (!scene) return false;
        for (const auto& child : scene->children())
            if (dynamic_cast<MainScene*>(child.get())) return true;
        return false;
    }

    // Points into the running scene, which owns the layer; it must not be used after that scene
    // has been replaced.
    OpeningScene* opening = nullptr;
};

TEST_F(OpeningSceneTest, StartsWithTheLanguagePanelOfThreeButtonsUnderItsBackground) {
    engine::Node* background = et::findByImage("start/bg_language.png");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(et::centreOf(background), engine::Vec2(320, 480));
    for (int k = 1; k <= 3; ++k) {
        engine::Node* button = findButton(languageButton(k));
        ASSERT_NE(button, nullptr) << k;
        const engine::Vec2 at = et::centreOf(button);
        EXPECT_FLOAT_EQ(at.x, 320.0f);
        // The buttons hang below the centre in steps of their height plus 20. With a height of
        // 100, button 1 would be centred at 480 - (120 - 2) = 362, button 2 at 242 and button 3 at
        // 122.
        EXPECT_FLOAT_EQ(at.y, 480.0f - ((button->contentSize().height + 20.0f) * k - 2.0f)) << k;
    }
    EXPECT_EQ(et::findByImage("start/frame_top2.png"), nullptr);
}

TEST_F(OpeningSceneTest, EachLanguageButtonSavesItsCodeLoadsItsDocumentAndStylesTheForm) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.document);
        // The framework has already called SetUp once and will call TearDown once more at the end,
        // so this order keeps the two paired.
        TearDown();
        SetUp();
        chooseLanguage(language.button);

        EXPECT_EQ(saved("SelectLanguage"), language.code);
        EXPECT_EQ(et::findByImage("start/bg_language.png"), nullptr) << "the panel is gone";
        EXPECT_NE(et::findByImage(language.logo), nullptr);
        EXPECT_NE(findButton(language.confirm), nullptr);

        const std::string instruction = documentText(language.document, "OPENING_MSG");
        ASSERT_FALSE(instruction.empty());
        // findByText may return null; the cast passes that on, and the ASSERT below stops before
        // the label is used.
        auto* label = dynamic_cast<engine::Label*>(et::findByText(instruction));
        ASSERT_NE(label, nullptr) << "the instruction comes from the chosen document";
        EXPECT_EQ(label->fontFile(), language.font);
        EXPECT_EQ(LocaleManager::getInstance()->getString("OPENING_MSG", ""), instruction);

        engine::TextField* field = nameField();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->placeholder(), documentText(language.document, "OPENING_NAME_MSG"));
        EXPECT_EQ(et::textOf(field->displayLabel()), field->placeholder());
        // This caption is looked up by the same text in each language; only its font follows the
        // choice.
        auto* caption = dynamic_cast<engine::Label*>(et::findByText("女性"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->fontFile(), language.font);
    }
}

TEST_F(OpeningSceneTest, TheFormIsLaidOutAroundTheFrame) {
    chooseLanguage(1);
    engine::Node* frame = et::findByImage("start/frame_top2.png");
    engine::Node* logo = et::findByImage("start/4rogo.png");
    engine::Node* confirm = findButton("start/btn_top_on.png");
    engine::Node* female = findButton("start/start_icon_F_off.png");
    engine::Node* male = findButton("start/start_icon_M_off.png");
    engine::TextField* field = nameField();
    // One check for all the nodes, before any of them is dereferenced below.
    ASSERT_TRUE(frame && logo && confirm && female && male && field);
    const engine::Rect f = frame->boundingBox();
    EXPECT_EQ(et::centreOf(frame), engine::Vec2(320, 480));
    EXPECT_EQ(et::centreOf(et::findByImage("start/start_bg.png")), engine::Vec2(320, 480));
    // The logo is centred on the frame's top edge, half above it and half below.
    EXPECT_FLOAT_EQ(et::centreOf(logo).y, f.origin.y + f.size.height);
    // The top edge of the confirm button lies 20 points below the frame's bottom edge.
    EXPECT_FLOAT_EQ(confirm->boundingBox().origin.y + confirm->contentSize().height, f.origin.y - 20.0f);
    // The entry is its nine-slice background; the text box sits inside it, centred.
    engine::Node* entry = et::findByImage("start/frame_top_name.png", field);
    ASSERT_NE(entry, nullptr) << "the field's nine-slice background";
    EXPECT_EQ(entry->contentSize(), engine::Size(456, 65));
    EXPECT_EQ(et::centreOf(entry), et::centreOf(field));
    EXPECT_FLOAT_EQ(field->contentSize().height, 65.0f);
    EXPECT_LE(field->contentSize().width, 456.0f);
    // The placeholder starts at least 10 points inside the box the player sees.
    engine::Node* placeholder = et::findByText(documentText("localized_ja.json", "OPENING_NAME_MSG"), field);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_GE(placeholder->boundingBox().minX(), 10.0f);
    EXPECT_FLOAT_EQ(et::centreOf(field).x, 320.0f);
    // 32.5 is half of the entry's height of 65, so the left side is the entry's top edge, 50
    // points below the logo.
    EXPECT_FLOAT_EQ(et::centreOf(field).y + 32.5f, logo->boundingBox().origin.y - 50.0f);
    EXPECT_EQ(field->localZOrder(), 5);
    EXPECT_EQ(field->parent()->localZOrder(), 5) << "the form's root";
    EXPECT_FLOAT_EQ(female->boundingBox().origin.y + female->contentSize().height, et::centreOf(field).y - 32.5f - 50.0f);
    // The icons stand 30 points either side of the middle. With icons 100 wide, the female one is
    // centred at 320 - 50 - 30 = 240 and the male one at 240 + 100 + 60 = 400, which leaves 60
    // points between them.
    EXPECT_FLOAT_EQ(et::centreOf(female).x, 320.0f - female->contentSize().width * 0.5f - 30.0f);
    EXPECT_FLOAT_EQ(et::centreOf(male).x, et::centreOf(female).x + female->contentSize().width + 60.0f);
    engine::Node* maleCaption = et::findByText("男性");
    ASSERT_NE(maleCaption, nullptr);
    EXPECT_FLOAT_EQ(maleCaption->position().y, male->boundingBox().origin.y - 10.0f);
    auto* instruction = et::findByText(documentText("localized_ja.json", "OPENING_MSG"));
    ASSERT_NE(instruction, nullptr);
    // The help text keeps 45 points from the frame's sides (30 inside its gold border), starts
    // 16 below the captions and ends above the border at the bottom.
    const engine::Rect help = instruction->boundingBox();
    EXPECT_FLOAT_EQ(help.minX(), f.minX() + 45.0f);
    EXPECT_FLOAT_EQ(help.maxX(), f.maxX() - 45.0f);
    EXPECT_FLOAT_EQ(help.maxY(), maleCaption->boundingBox().minY() - 16.0f);
    EXPECT_GE(help.minY(), f.minY() + 20.0f);
    EXPECT_EQ(warningText(), "");
}

TEST_F(OpeningSceneTest, TheNameFieldRefusesANinthCharacter) {
    chooseLanguage(1);
    typeName("あおいさくらももか");
    // Nine characters go in and the first eight stay. The limit counts characters, not bytes: each
    // of these takes three bytes in UTF-8, so 24 bytes are kept.
    EXPECT_EQ(nameField()->text(), "あおいさくらもも");
    // A full field reports that it inserted nothing, even for a one-byte letter.
    EXPECT_EQ(nameField()->insertText("x"), 0);
    EXPECT_EQ(nameField()->maxLength(), OpeningScene::kNameMaxLength);
    EXPECT_EQ(nameField()->returnKeyLabel(), "done");
}

TEST_F(OpeningSceneTest, ATapAnywhereOnTheWhole456By65EntryFocusesTheName) {
    chooseLanguage(1);
    engine::TextField* field = nameField();
    ASSERT_NE(field, nullptr);
    const engine::Vec2 c = et::centreOf(field);
    // Just inside and just outside each edge of the 456 x 65 entry; the text box alone is
    // 32 points narrower, so the points near the left and right edges miss it.
    const struct {
        const char* where;
        // Measured from the entry's centre. Half the entry is 228 by 32.5, so 226 and 31 fall just
        // inside, 230 and 34 just outside; the text box reaches only 212 to each side.
        engine::Vec2 offset;
        bool focuses;
    } cases[] = {
        {"left edge, outside the text box", {-226, 0}, true},  {"right edge, outside the text box", {226, 0}, true},
        {"top edge", {0, 31}, true},                           {"bottom edge", {0, -31}, true},
        {"left of the entry", {-230, 0}, false},               {"right of the entry", {230, 0}, false},
        {"above the entry", {0, 34}, false},
    };
    for (const auto& c2 : cases) {
        // Drops the focus left by the previous case, so that each result comes from its own tap.
        field->detachWithIME();
        // A tap beside the entry may be claimed by nothing at all.
        et::tap(c + c2.offset);
        EXPECT_EQ(field->isAttached(), c2.focuses) << c2.where;
    }
    // Focused, a tap beside the entry ends the input.
    ASSERT_TRUE(et::tap(c));
    ASSERT_TRUE(field->isAttached());
    et::tap(c + engine::Vec2(-240, 0));
    EXPECT_FALSE(field->isAttached());
}

TEST_F(OpeningSceneTest, TheLastGenderTappedIsChosenAndAloneShownOn) {
    chooseLanguage(1);
    tapGender(0);
    EXPECT_EQ(opening->gender(), "F");
    EXPECT_NE(findButton("start/start_icon_F_on.png"), nullptr);
    EXPECT_NE(findButton("start/start_icon_M_off.png"), nullptr);
    tapGender(1);
    EXPECT_EQ(opening->gender(), "M");
    EXPECT_NE(findButton("start/start_icon_M_on.png"), nullptr);
    EXPECT_NE(findButton("start/start_icon_F_off.png"), nullptr);
    EXPECT_EQ(findButton("start/start_icon_F_on.png"), nullptr);
}

// `name` labels the case in the trace; the player's name is `typed`. `warning` is a key of the
// language document, not the text itself.
struct Incomplete {
    const char* name;
    int gender;  // -1 none, 0 female, 1 male
    const char* typed;
    const char* warning;
};

TEST_F(OpeningSceneTest, ConfirmingWithoutGenderOrNameWarnsGenderFirstAndSavesNothing) {
    // The first row lacks both entries and still expects the gender warning, which pins the order
    // of the two checks.
    const Incomplete cases[] = {{"neither", -1, "", "SEX_WARNING"},
                                {"name only", -1, "Aoi", "SEX_WARNING"},
                                {"gender only", 1, "", "NAME_WARNING"}};
    for (const Language& language : {kLanguages[0], kLanguages[1]}) {
        for (const Incomplete& c : cases) {
            SCOPED_TRACE(std::string(language.document) + ": " + c.name);
            TearDown();
            SetUp();
            chooseLanguage(language.button);
            if (c.gender >= 0) tapGender(c.gender);
            if (*c.typed) typeName(c.typed);
            tapConfirm(language);
            // Thirty frames give a scene change time to show itself, so the checks below do not
            // read a state that is about to end.
            et::runFrames(30);

            EXPECT_EQ(warningText(), documentText(language.document, c.warning));
            // Picking a gender answers the gender warning; the name warning stays.
            tapGender(0);
            // In the first two rows this tap supplies the missing gender and the warning clears.
            // In the third it only turns male into female, the name is still missing, and the name
            // warning stays.
            EXPECT_EQ(warningText(), c.gender < 0 ? "" : documentText(language.document, c.warning));
            // "SelectLanguage" is not in this list because the language button has already saved
            // it, before the form appeared.
            for (const char* key : {"isFirstTime", "startDate", "myname", "gender", "FirstPlayTime_F", "FirstPlayTime_M"})
                EXPECT_FALSE(engine::KeyValueStore::shared().has(key)) << key;
            EXPECT_FALSE(onMainScene());
            EXPECT_NE(nameField(), nullptr) << "still on the form";
        }
    }
}

// `letter` is the player's gender as saved and `other` the one whose play time must stay unset;
// the cast code is the opposite of the player's letter.
struct Confirmed {
    int gender;
    const char* letter;
    const char* other;
    const char* castCode;
};

TEST_F(OpeningSceneTest, ConfirmingSavesTheFirstRunEncipheredAndSlidesToTheMainScene) {
    // 2025-12-31 23:30 UTC is already 1 January in Tokyo: the start date is local.
    const char* oldTz = std::getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned. After this `oldTz`
    // serves only to tell whether the variable was set.
    const std::string savedTz = oldTz ? oldTz : "";
    // POSIX writes the offset with the sign reversed: JST-9 is nine hours ahead of UTC, which
    // makes the local time here 08:30 on 1 January 2026.
    setenv("TZ", "JST-9", 1);
    tzset();
    const int64_t now = 1767223800;

    for (const Confirmed& c : {Confirmed{0, "F", "M", "M"}, Confirmed{1, "M", "F", "F"}}) {
        SCOPED_TRACE(c.letter);
        TearDown();
        SetUp();
        // With the clock set by the test, the saved first play time can be compared to the exact
        // second.
        engine::Clock::setNow(now);
        chooseLanguage(2);
        tapGender(c.gender);
        typeName("小明");
        tapConfirm(kLanguages[1]);

        EXPECT_EQ(saved("isFirstTime"), "0");
        // The same key read as a bool. The default is true, so a missing value would fail here
        // instead of passing as false.
        EXPECT_FALSE(DataManager::getInstance()->loadData("isFirstTime", true, true));
        EXPECT_EQ(saved("startDate"), "2026/01/01");
        EXPECT_EQ(saved(std::string("FirstPlayTime_") + c.letter), std::to_string(now));
        EXPECT_FALSE(engine::KeyValueStore::shared().has(std::string("FirstPlayTime_") + c.other));
        EXPECT_EQ(saved("myname"), "小明");
        EXPECT_EQ(saved("gender"), c.letter);
        EXPECT_EQ(saved("SelectLanguage"), "sh");
        // Every value went through the cipher: none of them stands in the store as typed.
        for (const char* key : {"isFirstTime", "startDate", "myname", "gender", "SelectLanguage"})
            EXPECT_NE(engine::KeyValueStore::shared().getString(key), saved(key)) << key;
        EXPECT_EQ(GameDataManager::getInstance()->playerGender(), c.letter);
        EXPECT_EQ(GameDataManager::getInstance()->castCode(), c.castCode);

        et::runFrames(1);
        // Checked after one frame, while the slide still runs; 0.3 seconds later it must have
        // ended.
        EXPECT_TRUE(engine::Director::instance().isInTransition());
        runFor(0.3f);
        EXPECT_FALSE(engine::Director::instance().isInTransition());
        EXPECT_TRUE(onMainScene());
    }

    // The time zone belongs to the whole process, so it is put back for the tests that follow. The
    // body above uses only EXPECT and helpers, so a failed check still gets here; an ASSERT
    // written directly in it would return first and leave the zone changed.
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(OpeningSceneTest, CapturesTheFormInEachLanguage) {
    const char* names[] = {"ja", "sh", "zh"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        TearDown();
        SetUp();
        // The language panel is the same in each pass, so it is captured once, before a language
        // is chosen.
        if (i == 0) {
            EXPECT_NE(vntest::captureAndCompare("opening_languages"), "");
        }
        chooseLanguage(kLanguages[i].button);
        // With a gender chosen, the confirm below can complain only about the name.
        tapGender(1);
        tapConfirm(kLanguages[i]);  // no name yet: the warning shows
        et::runFrames(2);
        EXPECT_NE(vntest::captureAndCompare(std::string("opening_") + names[i]), "");
        typeName(i == 0 ? "あおい" : "小明");
        EXPECT_NE(vntest::captureAndCompare(std::string("opening_") + names[i] + "_named"), "");
    }
}

TEST_F(OpeningSceneTest, OnPhoneAndTabletFramesTheFormCentresOnTheVisibleArea) {
    struct Frame {
        const char* name;
        int width, height;
    };
    // Height over width is 1.78 for the phone and 1.33 for the tablet, so the two lie on either
    // side of the 1.5 at which the resolution policy changes.
    for (const Frame& f : {Frame{"phone", 1080, 1920}, Frame{"tablet", 1536, 2048}}) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        useFrame(f.width, f.height);
        // SetUp laid its scene out for the 640 x 960 view that useFrame has just replaced, so the
        // opening must be shown again for the new one.
        showOpening();
        chooseLanguage(1);
        const engine::Vec2 centre = et::centreOf(et::findByImage("start/frame_top2.png"));
        EXPECT_FLOAT_EQ(centre.x, engine::Director::instance().visibleSize().width * 0.5f);
        EXPECT_FLOAT_EQ(centre.y, engine::Director::instance().visibleSize().height * 0.5f);
        tapGender(0);
        typeName("あおい");
        EXPECT_NE(vntest::captureAndCompare(std::string("opening_") + f.name), "");
    }
}

}  // namespace
