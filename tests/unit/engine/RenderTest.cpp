/*
 * Draws small scenes off screen and checks the pixels that come out, using images made on the
 * spot. A drawing test typically paints a surface, saves it as a PNG in the writable directory,
 * loads it through a node, adds the node to the scene and reads back a frame, which the test
 * itself must free. Points are mostly given in design space, with y counted up from the bottom,
 * and pixels::at turns them into frame pixels. The capture tests load the written PNG instead, and
 * the last test looks nodes up without drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineFixture.h"
#include "PixelHelpers.h"
#include "engine/Label.h"
#include "engine/LabelAtlas.h"
#include "engine/NineSliceSprite.h"
#include "engine/ProgressBar.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/testing/EngineTesting.h"

using namespace engine;
namespace et = engine::testing;

namespace {
// Pixels of `frame` inside a design-space box that differ from black.
int inkIn(SDL_Surface* frame, Rect box) {
    // One sample is taken per design unit, so the count can be compared with the box's area. A
    // sample counts when its channels add up to more than 150, which leaves out the faint edges of
    // strokes; a point outside the frame reads as -1, -1, -1 and is not counted.
    int ink = 0;
    for (float y = box.minY(); y < box.maxY(); y += 1.0f)
        for (float x = box.minX(); x < box.maxX(); x += 1.0f) {
            const auto c = pixels::at(frame, {x, y});
            if (c.r + c.g + c.b > 150) ++ink;
        }
    return ink;
}

class RenderTest : public HeadlessTest {
protected:
    void TearDown() override {
        // The cache is shared, so it is emptied here to keep one test's textures out of the next.
        TextureCache::shared().clear();
        HeadlessTest::TearDown();
    }
};
}  // namespace

TEST_F(RenderTest, CjkLabelsCaptureWithRealGlyphs) {
    const char* texts[] = {"日本語のテキスト", "简体中文的文字", "繁體中文的文字"};
    const char* fonts[] = {"fonts/HiraPro W3.otf", "fonts/Hiragino Sans GB W3.ttc", "fonts/Hiragino Sans GB W3.ttc"};
    std::vector<LabelPtr> labels;
    for (int i = 0; i < 3; ++i) {
        auto label = Label::createWithTTF(texts[i], fonts[i], 40);
        label->setPosition(320, 700 - i * 150);
        scene->addChild(label);
        labels.push_back(label);
    }
    const std::string path = writableDir() + "cjk.png";
    ASSERT_TRUE(et::capture(path));
    if (const char* keep = std::getenv("VN_KEEP_CAPTURES")) et::capture(std::string(keep) + "/cjk-labels.png");
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    // pixels::at reads each pixel as a 32-bit word, so the loaded PNG is converted to a 32-bit
    // format first.
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    for (const auto& label : labels) {
        const Rect box = label->boundingBox();
        const int ink = inkIn(frame, box);
        // Glyph strokes cover a real part of the box; an empty box ("tofu") outline or nothing would not.
        EXPECT_GT(ink, static_cast<int>(box.size.width * box.size.height * 0.08)) << label->string();
        // The upper limit rules out a solid block: a 280 x 40 box has 11,200 samples and must show
        // between 896 and 6,720.
        EXPECT_LT(ink, static_cast<int>(box.size.width * box.size.height * 0.6)) << label->string();
    }
    SDL_FreeSurface(frame);
}

TEST_F(RenderTest, DesignSpaceMapsOntoASmallerFrame) {
    Director::instance().setView(View::createOffscreen(320, 480));
    Director::instance().view()->setDesignResolution({640, 960}, ResolutionPolicy::FixedWidth);
    SDL_Surface* img = pixels::makeSurface(100, 100, {255, 0, 0, 255});
    pixels::savePng(img, writableDir() + "red.png");
    auto sprite = Sprite::create(writableDir() + "red.png");
    sprite->setAnchor({0, 0});
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    SDL_Surface* frame = pixels::drawAndRead();
    // Design (100..200) is frame pixels 50..100, counted from the bottom.
    const Uint32* px = static_cast<const Uint32*>(frame->pixels);
    // Reads the frame directly, because pixels::at relies on the view's mapping that this test
    // checks. Row 0 is the top, so 51 from the bottom is row 479 - 51 = 428; red sits in bits 16
    // to 23 and green in bits 8 to 15.
    auto red = [&](int x, int yFromBottom) {
        const Uint32 v = px[(479 - yFromBottom) * (frame->pitch / 4) + x];
        return ((v >> 16) & 0xff) > 200 && ((v >> 8) & 0xff) < 50;
    };
    EXPECT_TRUE(red(51, 51));
    EXPECT_TRUE(red(98, 98));
    EXPECT_FALSE(red(48, 60));
    EXPECT_FALSE(red(60, 102));
    SDL_FreeSurface(frame);
}

TEST_F(RenderTest, NineSliceKeepsItsBorderAndStretchesTheCentre) {
    SDL_Surface* img = pixels::makeSurface(30, 30, {255, 0, 0, 255});
    pixels::fill(img, 10, 10, 10, 10, {255, 255, 255, 255});
    pixels::savePng(img, writableDir() + "frame.png");
    auto panel = NineSliceSprite::create(writableDir() + "frame.png", Rect(10, 10, 10, 10));
    panel->setContentSize({200, 100});
    panel->setPosition(320, 480);
    scene->addChild(panel);
    SDL_Surface* frame = pixels::drawAndRead();
    const Vec2 corner(220, 430);  // lower-left corner of the panel
    // Stretched evenly from 30 to 200 wide, the 10-pixel border would grow to about 67, and the
    // point at x = 12 would be red instead of white.
    EXPECT_TRUE(pixels::near(pixels::at(frame, corner + Vec2(5, 5)), 255, 0, 0));
    EXPECT_TRUE(pixels::near(pixels::at(frame, corner + Vec2(12, 50)), 255, 255, 255));  // border stays 10 wide
    EXPECT_TRUE(pixels::near(pixels::at(frame, corner + Vec2(100, 50)), 255, 255, 255));
    EXPECT_TRUE(pixels::near(pixels::at(frame, corner + Vec2(195, 95)), 255, 0, 0));
    EXPECT_TRUE(pixels::near(pixels::at(frame, corner + Vec2(100, 95)), 255, 0, 0));
    SDL_FreeSurface(frame);
}

TEST_F(RenderTest, BarFillsFromTheBottomUp) {
    SDL_Surface* img = pixels::makeSurface(40, 100, {0, 255, 0, 255});
    pixels::savePng(img, writableDir() + "gauge.png");
    auto bar = ProgressBar::create(Sprite::create(writableDir() + "gauge.png"));
    // A change rate of 0 in x keeps the full width, and a midpoint of 0 in y makes the height grow
    // from the bottom edge.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(30);
    bar->setPosition(320, 480);
    scene->addChild(bar);
    EXPECT_EQ(bar->shownPart(), Rect(0, 0, 1, 0.3f));
    // The 100-tall gauge is centred on 480 and spans 430 to 530, so 30 percent reaches up to 460,
    // between the last two points read.
    SDL_Surface* frame = pixels::drawAndRead();
    EXPECT_TRUE(pixels::near(pixels::at(frame, {320, 432}), 0, 255, 0));  // 2 above the bottom
    EXPECT_TRUE(pixels::near(pixels::at(frame, {320, 458}), 0, 255, 0));
    EXPECT_TRUE(pixels::near(pixels::at(frame, {320, 462}), 0, 0, 0));
    SDL_FreeSurface(frame);
}

TEST_F(RenderTest, CharacterMapLabelCutsCellsFromTheFirstCharacter) {
    // Ten 4 x 6 cells in a row; cell k has red value 20 * k.
    SDL_Surface* img = pixels::makeSurface(40, 6, {0, 0, 0, 255});
    // Red is 20 * k + 30, so cell 3 holds 90 and cell 8 holds 190; neighbours differ by 20, so
    // with a tolerance of 3 a wrong cell fails.
    for (int k = 0; k < 10; ++k) pixels::fill(img, k * 4, 0, 4, 6, {static_cast<Uint8>(20 * k + 30), 0, 0, 255});
    pixels::savePng(img, writableDir() + "digits.png");
    auto label = LabelAtlas::create("38", writableDir() + "digits.png", 4, 6, '0');
    label->setAnchor({0, 0});
    label->setPosition(100, 100);
    label->setScale(10);
    scene->addChild(label);
    SDL_Surface* frame = pixels::drawAndRead();
    // At scale 10 a cell is 40 x 60 units: '3' spans x 100 to 140 and '8' spans 140 to 180, so
    // both points are cell centres.
    EXPECT_TRUE(pixels::near(pixels::at(frame, {120, 130}), 90, 0, 0, 3));
    EXPECT_TRUE(pixels::near(pixels::at(frame, {160, 130}), 190, 0, 0, 3));
    SDL_FreeSurface(frame);
}

TEST_F(RenderTest, OpacityCascadesToChildren) {
    SDL_Surface* img = pixels::makeSurface(50, 50, {255, 255, 255, 255});
    pixels::savePng(img, writableDir() + "white.png");
    auto parent = Node::create();
    auto sprite = Sprite::create(writableDir() + "white.png");
    sprite->setPosition(320, 480);
    parent->addChild(sprite);
    scene->addChild(parent);
    // White at 128 of 255 over a black background gives about 128 per channel, although the
    // sprite's own opacity is left alone.
    parent->setOpacity(128);
    SDL_Surface* frame = pixels::drawAndRead();
    EXPECT_TRUE(pixels::near(pixels::at(frame, {320, 480}), 128, 128, 128, 3));
    SDL_FreeSurface(frame);
}

TEST_F(RenderTest, CaptureCompletesAfterTheNextFrame) {
    bool called = false, succeeded = false;
    std::string written;
    // The callback writes to locals by reference, so it has to run before the test returns.
    ScreenCapture::captureToFile("shot.png", [&](bool ok, const std::string& path) {
        called = true;
        succeeded = ok;
        written = path;
    });
    EXPECT_FALSE(called);
    frames(1);
    EXPECT_TRUE(called);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(written, writableDir() + "shot.png");
    SDL_Surface* png = IMG_Load(written.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);
}

TEST_F(RenderTest, StatisticsOverlayDrawsOnlyWhenOn) {
    frames(1);
    SDL_Surface* off = pixels::drawAndRead();
    const int before = inkIn(off, Rect(0, 0, 200, 50));
    SDL_FreeSurface(off);
    Director::instance().setDisplayStats(true);
    frames(1);
    SDL_Surface* on = pixels::drawAndRead();
    EXPECT_EQ(before, 0);
    EXPECT_GT(inkIn(on, Rect(0, 0, 200, 50)), 50);
    SDL_FreeSurface(on);
}

TEST_F(RenderTest, NodesAreFoundByImageAndText) {
    SDL_Surface* img = pixels::makeSurface(8, 8, {1, 2, 3, 255});
    pixels::savePng(img, writableDir() + "icon.png");
    auto holder = Node::create();
    auto icon = Sprite::create(writableDir() + "icon.png");
    auto label = Label::createWithTTF("こんにちは", "", 20);
    holder->addChild(icon);
    holder->addChild(label);
    scene->addChild(holder);
    EXPECT_EQ(et::findByImage(writableDir() + "icon.png"), icon.get());
    EXPECT_EQ(et::findByText("こんにちは"), label.get());
    EXPECT_EQ(et::findByTextContaining("にち"), label.get());
    // The label's own flag is untouched: hiding the holder is enough to drop it from a search
    // whose last argument is true.
    holder->setVisible(false);
    EXPECT_EQ(et::findByText("こんにちは", nullptr, true), nullptr);
    EXPECT_EQ(et::findByText("こんにちは"), label.get());
}
