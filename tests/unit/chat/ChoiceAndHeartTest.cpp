// The choice panel's order and the heart effects of an answer and of a reward.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Chat/TalkLayer.h"
#include "ChatTest.h"
#include "Main/LayerManager.h"
#include "PngFiles.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/ScrollView.h"

namespace {

namespace et = engine::testing;
using vntest::ChatTest;

GameDataManager* roster() { return GameDataManager::getInstance(); }

class ChoiceAndHeartTest : public ChatTest {};

TEST_F(ChoiceAndHeartTest, TheSecondButtonCommitsPlaceOneOfTheShuffledOrder) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    ASSERT_TRUE(et::tapNode(inChat("messageButton")));
    // Both the choice and its text are read before the tap commits them, while the question is
    // still the waiting one.
    const int choice = roster()->conversation(0).choiceAt(1);
    const std::string offered = roster()->getChoice(0, 1);
    // The button's own text is the choice offered at its place.
    engine::Node* button = inChat("choice1");
    ASSERT_NE(button, nullptr);
    auto* label = dynamic_cast<engine::Label*>(et::findByText(offered, &talk));
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->position().y, button->position().y, 0.5f);

    ASSERT_TRUE(et::tapNode(button));
    // Indexed by choice, not by place: from the opening 50, choice 0 gives 50 + 20 = 70, choice 1
    // gives 50 - 30 = 20 and choice 2 gives 50 + 10 = 60.
    const int expected[3] = {70, 20, 60};
    EXPECT_EQ(roster()->getMotion(0), expected[choice]);
    EXPECT_EQ(roster()->getA(0, 0, false), offered);
    EXPECT_NE(et::findByText(offered, talk.messageView()), nullptr);
}

TEST_F(ChoiceAndHeartTest, ChoiceButtonsSitElevenBelowThePanelTopWithGapsOfEightThenSix) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    openChat(0);
    ASSERT_TRUE(et::tapNode(inChat("messageButton")));
    const float panelTop = 440.0f;
    const float buttonHeight = 100.0f;
    // The tops come to 429, 321 and 215. The first button ends at 329, 8 above the second's top;
    // the second ends at 221, 6 above the third's.
    const float tops[3] = {panelTop - 11.0f, panelTop - 11.0f - 100.0f - 8.0f, panelTop - 11.0f - 200.0f - 14.0f};
    for (int place = 0; place < 3; ++place) {
        engine::Node* button = inChat("choice" + std::to_string(place));
        ASSERT_NE(button, nullptr);
        // The node's position is taken as its centre, so half the height is added to reach the top
        // edge: a centre at 379 gives 429.
        EXPECT_FLOAT_EQ(button->position().y + buttonHeight / 2.0f, tops[place]) << place;
    }
}

TEST_F(ChoiceAndHeartTest, ARewardFlashesPlusJumpsTheGaugeAndPlaysNoEffectBesideAnAnswer) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    ASSERT_TRUE(answerInChat(0, 1));  // 50 -> 20
    // Without this wait a minus effect left from the answer could not be told from one started by
    // the reward.
    runFor(3.0f);                     // the answer's own effects are over
    ASSERT_EQ(et::findByName("answerEffectMinus", talk.messageView()), nullptr);

    // The roster's value has to change before the animation is asked for, since the gauge and
    // label are then expected to show the new 50.
    roster()->motionReward(0);  // what the video's payout does first
    LayerManager::getInstance()->motionRewardAni(0);
    EXPECT_NE(inChat("headerFlashPlus"), nullptr);
    // No frame runs between the animation call and this check, so a gauge that moved gradually
    // would still be near 20 here.
    EXPECT_FLOAT_EQ(talk.heartGauge()->percentage(), 50.0f);  // at once, no progress
    EXPECT_EQ(talk.motionLabel()->string(), "50%");
    EXPECT_EQ(et::imageOf(talk.heartGauge()->sprite().get()), "TL/heart_EF/tl_hart_max.png");
    EXPECT_EQ(et::findByName("answerEffectPlus", talk.messageView()), nullptr);
    EXPECT_EQ(et::findByName("answerEffectMinus", talk.messageView()), nullptr);
}

TEST_F(ChoiceAndHeartTest, TheDelayedRewardAnimationTouchesNoClosedOrOtherChat) {
    startPlaying("", "F", 3600);  // characters 0, 2, 11 and 12 reached
    ASSERT_TRUE(advanceToQuestion(2));
    TalkLayer& talk = openChat(2);
    // Another character's reward: this chat stays as it is.
    LayerManager::getInstance()->motionRewardAni(0);
    EXPECT_EQ(inChat("headerFlashPlus"), nullptr);

    // The chat of the rewarded character was closed before the animation's turn.
    ASSERT_TRUE(et::tapNode(inChat("backButton")));
    // Gives the closing time to finish; the chat counts as closed only once isBuilt is false.
    runFor(0.3f);
    ASSERT_FALSE(talk.isBuilt());
    LayerManager::getInstance()->motionRewardAni(2);
    // The layer object outlives its closing, so the reference stays usable; a late animation must
    // neither add children to it nor show it again.
    EXPECT_EQ(talk.childCount(), 0u);
    EXPECT_FALSE(talk.isVisible());
    runFor(1.0f);
}

TEST_F(ChoiceAndHeartTest, KeysOneToThreePickAChoiceOnlyWhileThePanelIsOpen) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    // With the panel still closed the key must commit nothing, so the answered count stays 0.
    et::pressKey(engine::Key::Num1);
    EXPECT_EQ(roster()->getAnswered(0), 0);
    talk.massageBtnCallback(TalkLayer::ChoiceRequest::open());
    // Key 3 stands for place 2, and the choice there is read before the press because the press
    // answers the question.
    const int choice = roster()->conversation(0).choiceAt(2);
    EXPECT_TRUE(et::pressKey(engine::Key::Num3));
    EXPECT_FALSE(talk.isChoiceOpen());
    EXPECT_EQ(roster()->getAnswered(0), 1);
    const int expected[3] = {70, 20, 60};
    EXPECT_EQ(roster()->getMotion(0), expected[choice]);
}

// The affection label reads at every fill: in both halves of its text (at 50 the fill's edge
// runs through it, white over rose below, white over white above) there are light glyph
// pixels set off by dark outline pixels.
TEST_F(ChoiceAndHeartTest, TheAffectionLabelReadsOverBothHalvesOfTheGaugeAtEveryFill) {
    struct Case {
        int answer;  // -1: none, the conversation's opening 50
        const char* text;
    };
    for (const Case& c : {Case{-1, "50%"}, Case{1, "20%"}, Case{0, "70%"}}) {
        SCOPED_TRACE(c.text);
        // Every case needs a new conversation that opens at 50, so the fixture is taken down and
        // set up again inside the loop; otherwise the second answer would build on the first.
        TearDown();
        SetUp();
        startPlaying();
        ASSERT_TRUE(advanceToQuestion(0));
        TalkLayer& talk = openChat(0);
        if (c.answer >= 0) {
            ASSERT_TRUE(answerInChat(0, c.answer));
        }
        // Lets the gauge and the answer's effects settle, so that the captured frame shows the
        // final fill.
        runFor(3.0f);
        ASSERT_EQ(talk.motionLabel()->string(), c.text);
        // Takes the first two characters only, which keeps the percent sign out of the name: "50%"
        // gives chat_heart_50.
        const std::string path = captureTo(std::string("chat_heart_") + std::string(c.text, 2));
        ASSERT_NE(path, "");
        SDL_Surface* frame = vntest::loadRgba(path);
        ASSERT_NE(frame, nullptr);

        const engine::Vec2 centre = et::centreOf(talk.motionLabel());
        const engine::Size size = talk.motionLabel()->contentSize();
        for (int half = 0; half < 2; ++half) {
            SCOPED_TRACE(half == 0 ? "upper half" : "lower half");
            int light = 0, dark = 0;
            // Design y grows upwards and frame rows grow downwards, hence the subtraction, with
            // one pixel taken per point. In a frame 1000 high, a label 40 high centred at 600 has
            // its upper half in rows 380 to 399 and its lower half in rows 400 to 419.
            const int top = frame->h - static_cast<int>(centre.y + (half == 0 ? size.height / 2 : 0.0f));
            for (int y = top; y < top + static_cast<int>(size.height / 2); ++y)
                for (int x = static_cast<int>(centre.x - size.width / 2); x < static_cast<int>(centre.x + size.width / 2); ++x) {
                    // Rows are stepped by pitch, which may exceed four bytes times the width; each
                    // pixel holds red, green and blue in its first three bytes.
                    const auto* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + 4 * x;
                    // The weights add up to 1000, so luma stays within 0 to 255. Values from 110
                    // to 200 count as neither light nor dark, which leaves middling fill colours
                    // out of both totals.
                    const int luma = (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
                    if (luma > 200) ++light;
                    if (luma < 110) ++dark;
                }
            EXPECT_GT(light, 10);
            EXPECT_GT(dark, 10);
        }
        // The pixel pointers lead into this surface, so it is freed only after both halves are
        // counted, once per case.
        SDL_FreeSurface(frame);
    }
}

}  // namespace
