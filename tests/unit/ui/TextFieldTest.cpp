/*
 * Checks a text field from three sides: text put in directly, focus gained and lost through taps,
 * and SDL events as a desktop input method sends them. Events go to TextInput, which passes them
 * to whichever field has the focus; without one it turns them down. The field keeps committed text
 * apart from the composition still being typed, and its label shows the placeholder, the text or
 * the composition. Later tests cover clipping, how often a focused field causes a redraw, and
 * where the candidate box lands in windows of other sizes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Director.h"
#include "engine/View.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInput.h"

namespace {

using engine::TextField;
using engine::TextInput;
namespace et = engine::testing;

SDL_Event textEvent(Uint32 type, const char* utf8) {
    SDL_Event e{};
    e.type = type;
    // Typed and composing text live in different members of the SDL event union, so the type picks
    // the target. The event starts zeroed and the copy stops one byte short, which keeps the
    // string terminated.
    if (type == SDL_TEXTINPUT) std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    else std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
    return e;
}

SDL_Event keyEvent(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// The name field of the first run: 456 x 65, eight characters at most.
class TextFieldTest : public vntest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        field = TextField::create("Your name", "fonts/HiraPro W3.otf", 25);
        field->setContentSize({456, 65});
        field->setPosition(320, 600);
        field->setPlaceholderColor({128, 128, 128});
        field->setPlaceholderFontSize(20);
        field->setTextColor(engine::Color3::black());
        field->setMaxLength(8);
        field->setEventListener([this](TextField*, TextField::Event e) { events.push_back(e); });
        scene->addChild(field);
    }
    void TearDown() override {
        // Lets go of the field while the engine is still up; the base class then takes the scene
        // and the engine down.
        field.reset();
        UiTest::TearDown();
    }

    std::shared_ptr<TextField> field;
    std::vector<TextField::Event> events;
};

TEST_F(TextFieldTest, NinthCharacterIsRefused) {
    struct Case {
        std::vector<std::string> inputs;
        std::string expected;
    };
    const Case cases[] = {
        {{"abcdefgh", "i"}, "abcdefgh"},
        {{"さくら", "はなこ", "さん"}, "さくらはなこさん"},
        {{"あいうえおかきくけこ"}, "あいうえおかきく"},
        {{"1234567", "🌸🌸"}, "1234567🌸"},
    };
    // The limit counts characters, not bytes: eight kana fill it with 24 bytes of UTF-8, and a
    // flower of four bytes counts as one. Input that fits only in part is cut, so 7 digits and two
    // flowers keep the first flower. Clearing the text first gives each case the full eight
    // places.
    for (const auto& c : cases) {
        field->setText("");
        for (const auto& input : c.inputs) field->insertText(input);
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_EQ(field->length(), 8);
        // insertText() returns how many characters it took, so a full field answers 0.
        EXPECT_EQ(field->insertText("x"), 0);
        EXPECT_EQ(field->text(), c.expected);
    }
    field->setText("abcdefghijk");
    EXPECT_EQ(field->text(), "abcdefgh");
    field->setMaxLength(0);
    // A maximum of 0 means no limit, so all three characters go in after the eight already there.
    EXPECT_EQ(field->insertText("ijk"), 3);
    EXPECT_EQ(field->text(), "abcdefghijk");
}

TEST_F(TextFieldTest, PlaceholderShowsInItsOwnColourAndSizeUntilTyping) {
    // The same label serves both states, so this pointer stays good after the placeholder gives
    // way to typed text.
    const engine::Label* label = field->displayLabel();
    EXPECT_EQ(label->string(), "Your name");
    EXPECT_EQ(label->color(), engine::Color3(128, 128, 128));
    EXPECT_FLOAT_EQ(label->fontSize(), 20);
    EXPECT_EQ(field->text(), "");
    field->insertText("Alan");
    EXPECT_EQ(label->string(), "Alan");
    EXPECT_EQ(label->color(), engine::Color3::black());
    EXPECT_FLOAT_EQ(label->fontSize(), 25);
    EXPECT_EQ(field->returnKeyLabel(), "done");
    field->deleteBackward();
    EXPECT_EQ(field->text(), "Ala");
}

TEST_F(TextFieldTest, TapFocusesAndATapElsewhereEndsTheInput) {
    EXPECT_FALSE(field->isAttached());
    EXPECT_TRUE(et::tap({320, 600}));
    EXPECT_TRUE(field->isAttached());
    EXPECT_EQ(TextInput::focused(), field.get());
    et::tap({320, 100});
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(TextInput::focused(), nullptr);
    EXPECT_EQ(events, (std::vector<TextField::Event>{TextField::Event::Attached, TextField::Event::Detached}));

    // A second field takes the focus from the first.
    auto other = TextField::create("", "fonts/HiraPro W3.otf", 25);
    other->setContentSize({200, 50});
    other->setPosition(320, 300);
    scene->addChild(other);
    field->attachWithIME();
    et::tap({320, 300});
    EXPECT_TRUE(other->isAttached());
    EXPECT_FALSE(field->isAttached());
    // Leaving the scene gives the focus up.
    other->removeFromParent();
    // The local pointer still holds the field here, so it is leaving the scene that gives up the
    // focus, not the field's destruction.
    EXPECT_EQ(TextInput::focused(), nullptr);
}

TEST_F(TextFieldTest, InputMethodTextArrivesThroughDesktopEvents) {
    EXPECT_FALSE(TextInput::handleEvent(textEvent(SDL_TEXTINPUT, "a"))) << "text reached an unfocused field";
    field->attachWithIME();
    // Composing: shown, not committed.
    EXPECT_TRUE(TextInput::handleEvent(textEvent(SDL_TEXTEDITING, "はな")));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->displayLabel()->string(), "はな");
    EXPECT_FALSE(TextInput::handleEvent(keyEvent(SDLK_BACKSPACE))) << "backspace taken from the input method";
    // Committed.
    EXPECT_TRUE(TextInput::handleEvent(textEvent(SDL_TEXTINPUT, "花子")));
    EXPECT_EQ(field->text(), "花子");
    // Committing replaces the composition, so nothing of the half-typed kana is left beside the
    // final text.
    EXPECT_EQ(field->composition(), "");
    EXPECT_TRUE(TextInput::handleEvent(keyEvent(SDLK_BACKSPACE)));
    // One backspace takes a whole character, here three bytes of UTF-8.
    EXPECT_EQ(field->text(), "花");
    EXPECT_TRUE(TextInput::handleEvent(keyEvent(SDLK_RETURN)));
    EXPECT_FALSE(field->isAttached());
    // Detached is the last event, so the Returned found below came before it: return is reported
    // first, then the focus goes.
    EXPECT_EQ(events.back(), TextField::Event::Detached);
    EXPECT_NE(std::find(events.begin(), events.end(), TextField::Event::Returned), events.end());
}

TEST_F(TextFieldTest, LineBreakInInsertedTextActsAsReturn) {
    field->attachWithIME();
    // The two characters before the break are kept and counted. The break ends the input, so the
    // "b" behind it is dropped.
    EXPECT_EQ(field->insertText("Bo\nb"), 2);
    EXPECT_EQ(field->text(), "Bo");
    EXPECT_FALSE(field->isAttached());
}

TEST_F(TextFieldTest, LongTextStaysInsideTheBoxAndShowsItsEnd) {
    field->setMaxLength(0);
    // White, because the check below looks for pixels that are not black and the fixture's black
    // text would not show up.
    field->setTextColor(engine::Color3::white());
    field->setText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    ASSERT_GT(field->displayLabel()->contentSize().width, 456);
    // The line is moved left so its end is in view; what sticks out is not drawn.
    const engine::Rect leftOfBox(2, 580, 320 - 228 - 4, 40);
    // The box's left edge is at 320 - 228 = 92, so the area spans x 2 to 90 and stops 2 points
    // short of it. Its y range of 580 to 620 lies within the field's height, where overflowing
    // letters would appear.
    auto litLeftOfBox = [&] {
        grabFrame();
        return anyLit(leftOfBox);
    };
    EXPECT_FALSE(litLeftOfBox());
    field->setClippingEnabled(false);
    EXPECT_TRUE(litLeftOfBox());
}

}  // namespace

namespace {
TEST_F(TextFieldTest, OnlyAFocusedFieldRedrawsAndOnlyWhenItsCaretBlinks) {
    auto& director = engine::Director::instance();
    auto presentedOver = [&](float seconds) {
        const uint64_t before = director.framesPresented();
        et::runFor(seconds);
        return director.framesPresented() - before;
    };
    // Lets the redraws owed to the set-up happen first, so that they are not counted in the idle
    // stretch.
    presentedOver(0.1f);
    EXPECT_EQ(presentedOver(2.0f), 0u);  // unfocused: nothing changes
    field->attachWithIME();
    const uint64_t blinking = presentedOver(2.0f);
    EXPECT_GE(blinking, 2u);  // the caret turned off and on again
    EXPECT_LE(blinking, 6u);  // but the field is not redrawn every frame
    field->detachWithIME();
    // Losing the focus may itself need a redraw to take the caret away; that one is left out of
    // the count too.
    presentedOver(0.1f);
    EXPECT_EQ(presentedOver(2.0f), 0u);
}
// The input method places its candidates by the field's box in window units: through the
// letterbox of a resized window and, on a dense display, the window's units per pixel.
TEST_F(TextFieldTest, TheInputMethodsBoxFollowsTheLetterboxAndTheWindowsUnits) {
    engine::View& view = *engine::Director::instance().view();
    // Boxes count y from the top: the field's upper edge at 632.5 gives 960 - 632.5 = 327.5,
    // rounded to 328. A 1280-wide window adds a bar of (1280 - 640) / 2 = 320, so x becomes 92 +
    // 320 = 412. At 1000 x 1000 the scale is 1000 / 960, which turns 456 x 65 into 475 x 68.
    const struct {
        int outputWidth, outputHeight;  // drawable pixels
        float windowWidth, windowHeight;  // window units
        engine::Rect box;
    } cases[] = {
        {640, 960, 640, 960, engine::Rect(92, 328, 456, 65)},
        {1280, 960, 1280, 960, engine::Rect(412, 328, 456, 65)},   // bars left and right
        {640, 1920, 640, 1920, engine::Rect(92, 808, 456, 65)},    // bars above and below
        {1000, 1000, 1000, 1000, engine::Rect(262, 341, 475, 68)},  // scaled up and barred
        {1280, 1920, 640, 960, engine::Rect(92, 328, 456, 65)},    // two pixels per unit
        {2560, 1920, 1280, 960, engine::Rect(412, 328, 456, 65)},  // dense and barred
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outputWidth << "x" << c.outputHeight << " in " << c.windowWidth << "x"
                                        << c.windowHeight);
        ASSERT_TRUE(view.fitToOutput(c.outputWidth, c.outputHeight));
        const engine::Rect box = TextInput::candidateBox(*field, engine::Size(c.windowWidth, c.windowHeight));
        EXPECT_EQ(box, c.box);
        // A click in the middle of that box, brought back the way the mouse is, is on the field.
        const engine::Vec2 click(box.midX(), box.midY());
        // Window units become drawable pixels first, times 2 in the dense cases, since
        // outputToFrame() starts from pixels.
        const engine::Vec2 output(click.x * static_cast<float>(c.outputWidth) / c.windowWidth,
                                  click.y * static_cast<float>(c.outputHeight) / c.windowHeight);
        const engine::Vec2 design = view.frameToDesign(view.outputToFrame(output));
        EXPECT_TRUE(field->boundingBox().contains(design)) << design.x << ", " << design.y;
        // The box is rounded to whole units, so the way back may miss the centre slightly: in the
        // first case y is 960 - (328 + 32.5) = 599.5 instead of 600.
        EXPECT_NEAR(design.x, 320.0f, 1.0f);
        EXPECT_NEAR(design.y, 600.0f, 1.0f);
    }
}

}  // namespace
