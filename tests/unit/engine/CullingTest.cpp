// What the draw walk skips and what pictures keep: a subtree outside the clip is passed
// over before any text picture is made for it, children that stick out of their parent's
// box are still drawn, and an uploaded picture drops its decoded pixels yet shows again on a
// new renderer.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "PixelHelpers.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {
class CullingTest : public HeadlessTest {
protected:
    void TearDown() override {
        TextureCache::shared().clear();
        HeadlessTest::TearDown();
    }
    static LabelPtr label(const std::string& text) {
        return Label::createWithTTF(text, "fonts/HiraPro W3.otf", 30);
    }
};
}  // namespace

TEST_F(CullingTest, LabelsOutsideTheScrollViewOrTheFrameMakeNoPicture) {
    auto view = ScrollView::create();
    view->setContentSize(Size(640, 300));
    view->setInnerContainerSize(Size(640, 3000));
    view->setPosition(0, 100);
    scene->addChild(view);
    // Thirty rows of 100 points; the bottom end shows rows 0 to 2.
    std::vector<LabelPtr> rows;
    for (int k = 0; k < 30; ++k) {
        auto row = label("row " + std::to_string(k));
        row->setPosition(320, 50.0f + 100.0f * static_cast<float>(k));
        view->addChild(row);
        rows.push_back(row);
    }
    view->jumpToBottom();
    // Below the frame, with a child of its own inside the frame's width but not its height.
    auto below = Node::create();
    below->setPosition(100, -500);
    below->addChild(label("below"));
    scene->addChild(below);

    const uint64_t before = Label::picturesMade();
    Director::instance().drawFrame();
    EXPECT_EQ(Label::picturesMade() - before, 3u);
    for (int k = 0; k < 30; ++k) EXPECT_EQ(rows[static_cast<size_t>(k)]->hasPictures(), k < 3) << "row " << k;

    // Scrolling to the top end draws the top rows, and only they are made.
    view->jumpToTop();
    Director::instance().drawFrame();
    EXPECT_EQ(Label::picturesMade() - before, 6u);
    EXPECT_TRUE(rows[29]->hasPictures());
    EXPECT_FALSE(rows[15]->hasPictures());
}

TEST_F(CullingTest, PicturesLongOffScreenGoBeyondTheBudgetAndComeBackWhenDrawn) {
    const size_t budget = Label::pictureBudget();
    auto view = ScrollView::create();
    view->setContentSize(Size(640, 300));
    view->setInnerContainerSize(Size(640, 3000));
    scene->addChild(view);
    std::vector<LabelPtr> rows;
    for (int k = 0; k < 30; ++k) {
        auto row = label("行 " + std::to_string(k) + " のテキスト");
        row->setPosition(320, 50.0f + 100.0f * static_cast<float>(k));
        view->addChild(row);
        rows.push_back(row);
    }
    view->jumpToBottom();
    frames(1);
    ASSERT_TRUE(rows[0]->hasPictures());
    const int lines = rows[0]->lineCount();
    const Size size = rows[0]->contentSize();
    // A budget smaller than two screens of rows: what has been away a second goes first.
    Label::setPictureBudget(Label::pictureBytes() + 1);
    view->jumpToTop();
    frames(1);
    EXPECT_TRUE(rows[0]->hasPictures()) << "dropped although drawn a moment ago";
    // A while is counted in drawn frames: seventy of them at the top end.
    const float top = view->innerContainerPosition().y;
    for (int k = 0; k < 70; ++k) {
        view->setInnerContainerPosition({0.0f, k % 2 == 0 ? top + 1.0f : top});
        frames(1);
    }
    view->setInnerContainerPosition({0.0f, -1400.0f});  // rows 14 to 16: new pictures
    frames(1);
    for (int k : {0, 1, 2}) EXPECT_FALSE(rows[static_cast<size_t>(k)]->hasPictures()) << "row " << k;
    // Those drawn a frame ago stay, over the budget if need be, as do the new ones.
    for (int k : {27, 28, 29, 14, 15}) EXPECT_TRUE(rows[static_cast<size_t>(k)]->hasPictures()) << "row " << k;
    // The layout stayed; drawn again, the pictures come back.
    EXPECT_EQ(rows[0]->lineCount(), lines);
    EXPECT_EQ(rows[0]->contentSize(), size);
    const uint64_t made = Label::picturesMade();
    view->jumpToBottom();
    frames(1);
    EXPECT_TRUE(rows[0]->hasPictures());
    EXPECT_GT(Label::picturesMade(), made);
    Label::setPictureBudget(budget);
}

TEST_F(CullingTest, ChildrenOutsideTheirParentsBoxAreStillDrawn) {
    SDL_Surface* red = pixels::makeSurface(40, 40, {255, 0, 0, 255});
    auto texture = Texture::fromSurface("red", red);
    // A one-point-high strip whose piece hangs 300 points above it, as a speech bubble's cap.
    auto strip = Sprite::createWithTexture(texture, "strip");
    strip->setScale(1.0f, 1.0f / 40.0f);
    strip->setPosition(320, -10);
    auto cap = Sprite::createWithTexture(texture, "cap");
    cap->setScale(1.0f, 40.0f);  // undoes the strip's scale
    cap->setPosition(20, 12000);  // 300 points up in the parent's space
    strip->addChild(cap);
    scene->addChild(strip);
    SDL_Surface* frame = pixels::drawAndRead();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(pixels::near(pixels::at(frame, {320, 290}), 255, 0, 0)) << "the cap was culled with its strip";
    SDL_FreeSurface(frame);
}

TEST_F(CullingTest, APictureLetGoBeforeItsFirstDrawIsDecodedWhenDrawn) {
    const std::string path = writableDir() + "blue.png";
    pixels::savePng(pixels::makeSurface(60, 60, {0, 0, 255, 255}), path);
    auto sprite = Sprite::create(path);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(320, 480);
    scene->addChild(sprite);
    TexturePtr texture = TextureCache::shared().texture(path);
    texture->letGoOfPixels();
    EXPECT_FALSE(texture->holdsPixels());
    SDL_Surface* frame = pixels::drawAndRead();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(pixels::near(pixels::at(frame, {320, 480}), 0, 0, 255));
    SDL_FreeSurface(frame);

    // Pixels that cannot be made again are kept.
    TexturePtr made = Texture::fromSurface("made", pixels::makeSurface(8, 8, {255, 0, 0, 255}));
    ASSERT_NE(made, nullptr);
    made->letGoOfPixels();
    EXPECT_TRUE(made->holdsPixels());
}

TEST_F(CullingTest, AnUploadedPictureDropsItsPixelsAndShowsAgainOnANewRenderer) {
    const std::string path = writableDir() + "green.png";
    pixels::savePng(pixels::makeSurface(60, 60, {0, 255, 0, 255}), path);
    auto sprite = Sprite::create(path);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(320, 480);
    scene->addChild(sprite);
    auto text = label("文字");
    text->setPosition(320, 200);
    scene->addChild(text);
    TexturePtr texture = TextureCache::shared().texture(path);
    ASSERT_TRUE(texture->holdsPixels());

    Director::instance().drawFrame();
    EXPECT_FALSE(texture->holdsPixels()) << "the decoded picture is kept beside its upload";

    // A new view has a new renderer: the file is decoded again and the line drawn again.
    ASSERT_TRUE(Director::instance().useOffscreenView(640, 960));
    Director::instance().view()->setDesignResolution({640, 960}, ResolutionPolicy::FixedWidth);
    SDL_Surface* frame = pixels::drawAndRead();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(pixels::near(pixels::at(frame, {320, 480}), 0, 255, 0));
    int ink = 0;
    for (float x = 290; x < 350; x += 1.0f) ink += pixels::at(frame, {x, 200}).r > 150 ? 1 : 0;
    EXPECT_GT(ink, 0) << "the label's line did not show on the new renderer";
    SDL_FreeSurface(frame);
}
