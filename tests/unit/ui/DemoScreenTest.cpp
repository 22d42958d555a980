/*
 * Builds one full 640 x 960 screen out of several widgets and checks that they work side by side,
 * first by input and then by pixels. The backdrop goes in first, then the name field, the page
 * view and the list, each in its own band of the screen. Drags turn a page and scroll the list,
 * then a held row and half-typed text are set up so that the captured frame shows them. The order
 * matters: the row's release comes after the capture, and only then may a row click be recorded.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameEngine/SmartButton.h"
#include "UiTestSupport.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

namespace {

namespace et = engine::testing;
using engine::Color3;

// A screen made of the widgets the game's screens use: a name field on its frame, a page
// view of three pictures, and a list of ten labelled row buttons in a scroll view. It is
// driven by touches and typed text, then captured; set VN_CAPTURE_DIR to keep the picture.
class DemoScreenTest : public vntest::UiTest {};

TEST_F(DemoScreenTest, ListPagesAndNameFieldDrawAndCapture) {
    const std::string backdrop = makeImage("backdrop.png", 640, 960, {40, 44, 52});
    const std::string rowOff = makeImage("row_off.png", 600, 80, {235, 235, 240});
    const std::string rowOn = makeImage("row_on.png", 600, 80, {255, 214, 230});
    const std::string frame = makeImage("frame.png", 456, 65, {255, 255, 255});
    // Distinct colours, so one pixel tells which page is showing.
    const Color3 pageColours[] = {{230, 120, 140}, {120, 170, 230}, {140, 210, 150}};

    auto background = engine::Sprite::create(backdrop);
    background->setPosition(320, 480);
    scene->addChild(background);

    auto fieldFrame = engine::Sprite::create(frame);
    fieldFrame->setPosition(320, 880);
    scene->addChild(fieldFrame);
    auto field = engine::TextField::create("Your name", "fonts/HiraPro W3.otf", 25);
    field->setContentSize({440, 65});
    field->setPosition(320, 880);
    field->setTextColor(Color3::black());
    field->setPlaceholderColor({150, 150, 150});
    field->setPlaceholderFontSize(20);
    field->setMaxLength(8);
    scene->addChild(field, 5);

    auto pages = engine::PageView::create();
    pages->setContentSize({600, 260});
    // Covers x 20 to 620 and y 570 to 830, leaving a strip of backdrop on either side for the
    // clipping check.
    pages->setPosition(20, 570);
    for (int p = 0; p < 3; ++p) {
        auto page = engine::Layout::create();
        auto picture = engine::Sprite::create(makeImage("page" + std::to_string(p) + ".png", 600, 260, pageColours[p]));
        picture->setPosition(300, 130);
        page->addChild(picture);
        auto caption = engine::Label::createWithTTF("Page " + std::to_string(p + 1), "fonts/HiraPro W3.otf", 30);
        caption->setPosition(300, 130);
        page->addChild(caption);
        pages->insertPage(page, p);
    }
    int turned = 0;
    pages->setEventListener([&](engine::PageView*, engine::PageView::Event) { ++turned; });
    scene->addChild(pages);

    auto list = engine::ScrollView::create();
    list->setContentSize({640, 500});
    list->setPosition(0, 40);
    list->setBounceEnabled(false);
    list->setInnerContainerSize({640, 10 * 90});
    // Row 0 is a valid result, so -1 marks that no row was clicked.
    int clicked = -1;
    for (int i = 0; i < 10; ++i) {
        auto row = SmartButton::create(rowOff, rowOn, "");
        // Rows sit 90 points apart from the top down: row 0 is centred at 855 and row 9 at 45. The
        // images are 80 high, which leaves gaps of 10.
        row->setPosition(320, 900 - 45 - 90 * i);
        auto label = engine::Label::createWithTTF("友達 " + std::to_string(i + 1), "fonts/HiraPro W3.otf", 28);
        label->setColor(Color3::black());
        label->setPosition(300, 40);
        row->addChild(label);
        // The index is captured by value because the loop variable changes and ends before a click
        // comes.
        row->setClickEventListener([&clicked, i](engine::Button*) { clicked = i; });
        list->addChild(row);
    }
    scene->addChild(list);

    // Drive it as a player would.
    et::drag({400, 700}, {100, 700}, 10);
    et::runFor(0.5f);
    EXPECT_EQ(pages->currentPageIndex(), 1);
    EXPECT_EQ(turned, 1);
    // With the list's top in view, row 3 spans y 185 to 265 on screen, so this drag starts on a
    // button and must scroll without clicking it.
    et::drag({320, 200}, {320, 330}, 10);
    et::runFor(1.0f);
    EXPECT_EQ(clicked, -1) << "the list drag clicked a row";
    // 500 - 900 = -400 is the position with the top in view; a larger y means the list has moved
    // towards its end.
    EXPECT_GT(list->innerContainerPosition().y, 500.0f - 900.0f);
    et::touchDown({320, 300}, 1);  // a second finger holds a row down for the picture
    et::runFrames(2);
    et::tap({320, 880});
    ASSERT_TRUE(field->isAttached());
    // Leaves three committed characters followed by three still being composed, so the capture
    // includes both kinds of text.
    field->insertText("さくら");
    field->setComposition("はなこ");
    et::runFrames(2);

    grabFrame();
    EXPECT_EQ(colourAt({100, 700}), pageColours[1]) << "second page not shown";
    // The first page now lies just left of the view and would cover x 10 if it were not clipped.
    EXPECT_EQ(colourAt({10, 700}), Color3(40, 44, 52)) << "pages drawn outside the page view";
    EXPECT_EQ(colourAt({320, 20}), Color3(40, 44, 52)) << "rows drawn below the list";
    EXPECT_TRUE(anyLit({100, 860, 200, 40}));

    const char* keep = std::getenv("VN_CAPTURE_DIR");
    // Only the environment path gets a slash here; writableDir() is joined as it is and must bring
    // its own.
    const std::string path = keep ? std::string(keep) + "/demo_screen.png" : writableDir() + "demo_screen.png";
    EXPECT_TRUE(et::capture(path));
    // Lifts finger 1, held since before the field was tapped. Some row must now report a click;
    // which one is left open.
    et::touchUp({320, 300}, 1);
    EXPECT_GE(clicked, 0);
}

}  // namespace
