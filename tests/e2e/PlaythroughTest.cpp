#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "App/GameApplication.h"
#include "GameEngine/DataManager.h"
#include "Playthrough.h"
#include "Story/StoryConstants.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/StringUtils.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInput.h"

namespace {

namespace et = engine::testing;
using engine::format;

// 2026-12-24 10:00 in the test zone (Asia/Tokyo): eleven hours before the daily reminder.
constexpr long long kFirstPlay = 1798074000;

struct Language {
    const char* scenario;
    int button;  // 1..3 on the language panel
    const char* code;
    const char* document;
    const char* gender;  // the player's; the cast is the other
    const char* name;
};

const Language kLanguages[] = {
    {"ja", 1, "", "localized_ja.json", "F", "さくら"},
    {"sh", 2, "sh", "localized_sh.json", "M", "小明"},
    {"zh", 3, "zh", "localized_zh.json", "F", "美玲"},
};

std::string prefixed(const Language& l, const std::string& image) {
    return *l.code ? std::string(l.code) + "/" + image : image;
}

class PlaythroughTest : public vntest::Playthrough, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        Playthrough::SetUp();
        language = GetParam();
        scenario = language.scenario;
        cast = std::string(language.gender) == "F" ? "M" : "F";
        route = cast == "M" ? 0 : 1;
        useDocument(language.document);
        engine::Clock::setNow(kFirstPlay);
    }

    // The opening in this scenario's language, driven by taps and typing.
    void firstRun() {
        launchProcess();
        idleReport(scenario + " splash");
        shot("splash");
        play(3.5f);
        ASSERT_NE(et::findByImage("start/bg_language.png"), nullptr) << "a fresh install starts with the languages";
        EXPECT_EQ(framesPresentedWhileIdle(), 0u) << "the language panel keeps presenting frames while nothing changes";
        idleReport(scenario + " language panel");
        shot("language panel");

        ASSERT_TRUE(et::tapNode(button(format("start/btn_language%d_off.png", language.button))));
        play(0.2f);
        EXPECT_EQ(saved("SelectLanguage"), language.code);
        ASSERT_NE(et::findByImage(prefixed(language, "start/4rogo.png")), nullptr);

        engine::Button* confirm = button(prefixed(language, "start/btn_top_on.png"));
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(et::tapNode(confirm));
        play(0.2f);
        EXPECT_NE(et::findByText(doc("SEX_WARNING")), nullptr) << "no gender chosen: its warning";
        shot("form with warning");

        const bool female = std::string(language.gender) == "F";
        ASSERT_TRUE(et::tapNode(button(female ? "start/start_icon_F_off.png" : "start/start_icon_M_off.png")));
        engine::TextField* field = nullptr;
        for (engine::Node* node : et::allTextNodes())
            if ((field = dynamic_cast<engine::TextField*>(node->parent()))) break;
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(et::tapNode(field));
        ASSERT_EQ(engine::TextInput::focused(), field) << "a tap on the entry takes the keyboard";
        field->insertText(language.name);
        play(0.2f);
        idleReport(scenario + " opening form");
        shot("form filled");
        firstPlay = engine::Clock::now();
        ASSERT_TRUE(et::tapNode(confirm));
        play(0.6f);
    }

    void expectFirstRunSaved() {
        EXPECT_FALSE(DataManager::getInstance()->loadData("isFirstTime", true, true));
        EXPECT_EQ(saved("gender"), language.gender);
        EXPECT_EQ(saved("myname"), language.name);
        EXPECT_EQ(saved("SelectLanguage"), language.code);
        EXPECT_EQ(saved("startDate"), "2026/12/24");
        EXPECT_EQ(saved(std::string("FirstPlayTime_") + language.gender), std::to_string(firstPlay));
    }

    // The characters whose talk row the list shows.
    static std::set<int> talkRows() {
        std::set<int> rows;
        for (int i = 0; i < 13; ++i)
            if (named(format("talkPreview%d", i))) rows.insert(i);
        return rows;
    }

    void openTab(int tab) {
        engine::Node* t = named(format("tab%d", tab));
        ASSERT_NE(t, nullptr) << "tab " << tab;
        ASSERT_TRUE(et::tapNode(t));
        play(0.5f);
    }

    // The identifiers of the notifications the host holds now.
    std::set<std::string> pendingIdentifiers() const {
        std::set<std::string> ids;
        for (const auto& n : host.pending) ids.insert(n.identifier);
        return ids;
    }

    // Whether `node`'s centre lies inside the visible box of the talk list.
    static bool insideList(const engine::Node* node) {
        engine::Node* list = named("talkScroll");
        if (!list || !node) return false;
        const engine::Vec2 c = et::centreOf(node);
        const engine::Vec2 low = list->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = list->convertToWorldSpace(list->contentSize().asVec2());
        return c.y > low.y + 20.0f && c.y < high.y - 20.0f;
    }

    // The answer slot whose three choices the open panel offers; -1 when none matches.
    int offeredSlot(engine::Node* panel, int character) const {
        for (int slot = 0; slot < 20; ++slot) {
            bool all = true;
            for (int position = 0; position < 3 && all; ++position)
                all = et::findByText(doc(cast + "_A", {character, slot, position}), panel) != nullptr;
            if (all) return slot;
        }
        return -1;
    }

    // Opens the character's chat from the talk list and plays it to its end card: every
    // question answered through the choice panel (the best choice, or the wrong one), every
    // mail opened from its card and closed, the waits passed on the clock.
    struct Conversation {
        int answered = 0;
        int mails = 0;
        bool ended = false;
    };
    Conversation playConversation(int character, bool best) {
        Conversation result;
        engine::Node* row = named(format("talkPreview%d", character));
        EXPECT_NE(row, nullptr) << "no talk row for " << character;
        if (!row) return result;
        // A long list: the wheel brings the row into view, as a player scrolls to it.
        for (int turn = 0; turn < 40 && !insideList(row); ++turn) {
            const float y = et::centreOf(row).y;
            et::turnWheel(engine::Vec2(320, 480), y < 480 ? -1 : 1);
            play(0.1f);
        }
        EXPECT_TRUE(insideList(row)) << "the wheel never brought the row of " << character << " into view";
        et::tapNode(row);
        play(0.5f);
        EXPECT_NE(named("talkLayer"), nullptr) << "the chat did not open";
        std::set<int> mailsOpened;
        bool mailShot = false, choiceShot = false;
        for (int step = 0; step < 600 && !result.ended; ++step) {
            if (named("endCard")) {
                result.ended = true;
                break;
            }
            bool acted = false;
            for (int m = 0; m < 5; ++m) {
                engine::Node* card = named(format("mailCard%d", m));
                if (!card || mailsOpened.count(m) || !et::isOnScreen(card)) continue;
                et::tapNode(card);
                play(0.6f);
                if (!named("mailViewer")) continue;
                // The lines come one by one; the close button shows after the last.
                for (int wait = 0; wait < 60 && !named("mailClose"); ++wait) play(0.5f);
                if (!mailShot) shot("mail");
                mailShot = true;
                EXPECT_NE(named("mailClose"), nullptr) << "the mail never finished showing";
                et::tapNode(named("mailClose"));
                play(0.6f);
                mailsOpened.insert(m);
                ++result.mails;
                acted = true;
            }
            if (engine::Node* message = named("messageButton")) {
                et::tapNode(message);
                play(0.1f);
            }
            if (engine::Node* panel = named("choicePanel")) {
                const int slot = offeredSlot(panel, character);
                EXPECT_GE(slot, 0) << "the panel offers choices of no slot of " << character;
                if (slot < 0) break;
                if (!choiceShot) {
                    EXPECT_EQ(framesPresentedWhileIdle(), 0u) << "the open chat keeps presenting frames while nothing changes";
                    idleReport(scenario + " chat with choices");
                    shot(best ? "choices" : "choices, wrong one next");
                }
                choiceShot = true;
                engine::Node* pick = et::findByText(doc(cast + "_A", {character, slot, best ? 0 : 1}), panel);
                et::tapNode(pick);
                play(0.8f);
                ++result.answered;
                acted = true;
            }
            if (!acted) waitOnClock(300);
        }
        if (!result.ended) shot(format("chat %d stalled", character));
        return result;
    }

    Language language{};
    long long firstPlay = 0;
    std::string cast;
    int route = 0;
};

TEST_P(PlaythroughTest, FromAFreshInstallThroughDaysAwayAndRestartsToTheRoutesConversations) {
    scenario = std::string(language.scenario) + " 1 days";
    // --- first run: language, gender, name --------------------------------------------------
    firstRun();
    ASSERT_NE(named("tab0"), nullptr) << "the first run ends on the main screen";
    expectFirstRunSaved();
    play(1.0f);

    // The first character writes at once; the talk list shows its first message.
    openTab(1);
    EXPECT_EQ(framesPresentedWhileIdle(), 0u) << "the talk list keeps presenting frames while nothing changes";
    idleReport(scenario + " talk list");
    shot("talk list");
    ASSERT_EQ(talkRows(), std::set<int>{0});
    EXPECT_NE(et::findByTextContaining(doc(cast + "_Q", {0, 0}).substr(0, 12)), nullptr)
        << "the first message of " << doc("TALK_NAME", {route, 0});
    for (int tab : {0, 2, 3}) {
        openTab(tab);
        EXPECT_EQ(framesPresentedWhileIdle(), 0u) << "tab " << tab << " keeps presenting frames while nothing changes";
        idleReport(scenario + format(" tab %d", tab));
        shot(format("tab %d", tab));
    }
    openTab(1);

    // --- to the background: reminders and the characters still to come ----------------------
    app().enterBackground();
    const long long away = engine::Clock::now() - firstPlay;
    const std::tm local = engine::Clock::localTime();
    std::set<std::string> expected = {"DAY_1", "DAY_3", "DAILY_2100"};
    for (int i = 0; i < 13; ++i)
        if (INIT_TIME[i] > 0) expected.insert(format("FristMessage_%s_%d", language.gender, i));
    std::set<std::string> pending = pendingIdentifiers();
    for (const std::string& id : expected) EXPECT_TRUE(pending.count(id)) << id << " not scheduled";
    for (const auto& n : host.pending) {
        if (n.identifier == "DAILY_2100") {
            EXPECT_EQ(n.minutes, 1260 - 60 * local.tm_hour - local.tm_min) << "until 21:00";
            EXPECT_EQ(local.tm_hour, 10);
        }
        if (n.identifier == format("FristMessage_%s_1", language.gender)) {
            EXPECT_EQ(n.minutes * 60 + n.seconds, 900 - away)
                << "the second character comes 15 minutes after the first play";
        }
        EXPECT_FALSE(n.text.empty()) << n.identifier;
    }

    // Two hours away, then back: everything scheduled is withdrawn and those due have written.
    engine::Clock::advance(2 * 3600);
    app().enterForeground();
    EXPECT_TRUE(host.pending.empty()) << "notifications left after coming back";
    play(1.0f);
    std::set<int> reached;
    for (int i = 0; i < 13; ++i)
        if (INIT_TIME[i] <= 2 * 3600) reached.insert(i);
    EXPECT_EQ(talkRows(), reached);
    shot("back after two hours");

    // --- a new process over the same saved game: straight to the main screen -----------------
    launchProcess();
    play(3.5f);
    ASSERT_EQ(et::findByImage("start/bg_language.png"), nullptr) << "a returning player saw the first-run screen";
    ASSERT_NE(named("tab0"), nullptr);
    expectFirstRunSaved();
    openTab(1);
    EXPECT_EQ(talkRows(), reached);
    shot("relaunched");

    // A day with the game closed (a process that ends in the background), then a third start.
    app().enterBackground();
    EXPECT_TRUE(pendingIdentifiers().count("DAY_1"));
    engine::Clock::advance(24 * 3600);
    launchProcess();
    play(3.5f);
    openTab(1);
    std::set<int> all;
    for (int i = 0; i < 13; ++i)
        if (INIT_TIME[i] <= 26 * 3600) all.insert(i);
    EXPECT_EQ(talkRows(), all);
    shot("a day later");

    // --- Escape on the main screen with nothing open steps the game aside --------------------
    EXPECT_EQ(leaves, 0);
    et::pressKey(engine::Key::Escape);
    EXPECT_EQ(leaves, 1);

    EXPECT_FALSE(writeContactSheet().empty());
}

TEST_P(PlaythroughTest, TheRoutesConversationsPlayedThroughTheChatToTheirEndings) {
    scenario = std::string(language.scenario) + " 2 endings";
    firstRun();
    ASSERT_NE(named("tab0"), nullptr);
    openTab(1);

    // The first character answered at its best: the good ending.
    const Conversation good = playConversation(0, true);
    EXPECT_TRUE(good.ended) << "no end card for the best answers";
    EXPECT_GT(good.answered, 5);
    engine::Node* endText = named("endText");
    ASSERT_NE(endText, nullptr);
    EXPECT_NE(et::textOf(endText).find(doc("MSG_NAME", {route, 0})), std::string::npos) << et::textOf(endText);
    shot("good end card");
    idleReport(scenario + " finished chat");
    EXPECT_GE(DataManager::getInstance()->loadData(format("motion_%s_0", cast.c_str()), 0, true), 80);

    // The card asks through the host's dialog; its first answer opens the gift viewer.
    ASSERT_TRUE(et::tapNode(named("endCard")));
    play(0.2f);
    const std::string dialog = host.last("showYNDialog");
    EXPECT_NE(dialog.find(doc("MSG_NAME", {route, 0})), std::string::npos) << dialog;
    host.fireDialogYes();
    play(2.0f);
    EXPECT_NE(named("giftLayer"), nullptr) << "the good end's answer opens the gift viewer";
    idleReport(scenario + " ending story");
    shot("ending story");

    // Escape goes back one step at a time: through the gift viewer (the story, then the
    // pictures), then the chat; nothing leaves the game while a screen is open.
    int presses = 0;
    for (; presses < 4 && named("giftLayer"); ++presses) {
        et::pressKey(engine::Key::Escape);
        play(0.6f);
        if (presses == 0) shot("one step back from the ending");
    }
    EXPECT_EQ(named("giftLayer"), nullptr) << "Escape left the gift viewer open";
    EXPECT_GE(presses, 1);
    EXPECT_EQ(leaves, 0);
    EXPECT_NE(named("talkLayer"), nullptr) << "the chat is under the gift viewer";

    // Having seen an ending story, the player is asked for a review; Escape closes it too.
    play(1.0f);
    EXPECT_NE(named("reviewPrompt"), nullptr) << "no review prompt after the first ending story";
    shot("review prompt");
    et::pressKey(engine::Key::Escape);
    play(0.6f);
    EXPECT_EQ(named("reviewPrompt"), nullptr) << "Escape left the review prompt open";

    et::pressKey(engine::Key::Escape);
    play(1.5f);
    EXPECT_EQ(named("talkLayer"), nullptr) << "Escape left the chat open";
    EXPECT_EQ(leaves, 0) << "Escape in the chat left the game instead of the chat";
    if (named("talkLayer")) {
        et::tapNode(named("backButton"));
        play(0.6f);
    }

    // Another character answered wrongly throughout: the bad ending.
    openTab(1);
    const Conversation bad = playConversation(2, false);
    EXPECT_TRUE(bad.ended) << "no end card for the wrong answers";
    endText = named("endText");
    ASSERT_NE(endText, nullptr);
    EXPECT_NE(et::textOf(endText).find(doc("BAD_END_" + cast + "_MSG")), std::string::npos) << et::textOf(endText);
    EXPECT_LT(DataManager::getInstance()->loadData(format("motion_%s_2", cast.c_str()), 100, true), 80);
    shot("bad end card");
    if (named("talkLayer")) {
        et::pressKey(engine::Key::Escape);
        play(1.5f);
    }
    EXPECT_EQ(named("talkLayer"), nullptr);

    // The album: the good ending's gift is there, marked new, and opens in the gift viewer.
    openTab(2);
    EXPECT_NE(named("giftNew0"), nullptr) << "the first character's gift is not marked new";
    EXPECT_EQ(framesPresentedWhileIdle(), 0u) << "the gift album keeps presenting frames while nothing changes";
    idleReport(scenario + " gift album");
    shot("gift album");
    ASSERT_NE(named("giftTile0"), nullptr);
    ASSERT_TRUE(et::tapNode(named("giftTile0")));
    play(1.0f);
    EXPECT_NE(named("giftLayer"), nullptr) << "the album's gift did not open";
    idleReport(scenario + " gift viewer");
    shot("gift viewer");
    for (int presses = 0; presses < 4 && named("giftLayer"); ++presses) {
        et::pressKey(engine::Key::Escape);
        play(0.6f);
    }
    EXPECT_EQ(named("giftLayer"), nullptr);
    play(1.0f);
    EXPECT_EQ(named("giftNew0"), nullptr) << "the gift, once seen, is still marked new";

    // The friends list: a character's profile card, closed by Escape.
    openTab(0);
    ASSERT_NE(named("friendRow0"), nullptr);
    ASSERT_TRUE(et::tapNode(named("friendRow0")));
    play(1.0f);
    EXPECT_NE(named("profileRoot"), nullptr) << "the friend's profile card did not open";
    EXPECT_NE(et::findByText(doc("FULL_NAME", {route, 0}), nullptr, true), nullptr) << doc("FULL_NAME", {route, 0});
    EXPECT_EQ(framesPresentedWhileIdle(), 0u) << "the profile card keeps presenting frames while nothing changes";
    idleReport(scenario + " profile card");
    shot("profile card");
    et::pressKey(engine::Key::Escape);
    play(1.0f);
    EXPECT_EQ(named("profileRoot"), nullptr) << "Escape left the profile card open";
    EXPECT_EQ(leaves, 0);
    et::pressKey(engine::Key::Escape);
    EXPECT_EQ(leaves, 1) << "with nothing open, Escape steps the game aside";

    EXPECT_FALSE(writeContactSheet().empty());
}

TEST_P(PlaythroughTest, TheRouteSwitchTakesThePlayerToTheOtherCastAcrossARestart) {
    scenario = std::string(language.scenario) + " 3 route switch";
    firstRun();
    ASSERT_NE(named("tab0"), nullptr);
    play(1.0f);

    // The player's own card, from the top of the friends list; its first button switches.
    openTab(0);
    ASSERT_NE(named("playerRow"), nullptr);
    ASSERT_TRUE(et::tapNode(named("playerRow")));
    play(1.0f);
    ASSERT_NE(named("profileRoot"), nullptr) << "the player's card did not open";
    EXPECT_NE(et::findByText(language.name, nullptr, true), nullptr) << "the card shows the player's name";
    shot("player card");
    ASSERT_TRUE(et::tapNode(named("profileButton0")));
    play(0.2f);
    EXPECT_NE(host.last("showYNDialog").find(doc("SWITCH_TXT", {1})), std::string::npos) << host.last("showYNDialog");
    host.fireDialogYes();
    play(1.5f);

    // The other cast now writes: its first character's first message is on the talk list.
    const std::string other = cast == "M" ? "F" : "M";
    const std::string otherGender = cast;  // the player takes the other side
    openTab(1);
    shot("other route");
    EXPECT_NE(et::findByTextContaining(doc(other + "_Q", {0, 0}).substr(0, 12)), nullptr)
        << "the other route's first message";
    EXPECT_EQ(saved("gender"), otherGender);
    EXPECT_NE(saved("FirstPlayTime_" + otherGender), "<missing>");

    // A restart stays on the route switched to.
    launchProcess();
    play(3.5f);
    openTab(1);
    EXPECT_EQ(saved("gender"), otherGender);
    EXPECT_NE(et::findByTextContaining(doc(other + "_Q", {0, 0}).substr(0, 12)), nullptr)
        << "after a restart, the other route's first message";
    shot("other route relaunched");
    EXPECT_FALSE(writeContactSheet().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, PlaythroughTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.scenario); });

}  // namespace
