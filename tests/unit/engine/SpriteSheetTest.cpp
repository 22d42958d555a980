/*
 * Loads a sprite sheet, made of a property list and its texture, and checks how frames are read,
 * placed, drawn and swapped. The fixture writes both files afresh for each test; a test then loads
 * the list into the shared frame cache and asks for frames or sprites by name. Frames must be
 * loaded before a sprite can be created from a frame name. Faults are expected to show up as a
 * false or null result, or an empty sprite, together with a log line.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "PixelHelpers.h"
#include "engine/FileSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {
// Four frames on a 64 x 64 texture, each covering one case: plain, stored turned, trimmed with an
// offset, and out of bounds (60 + 20 = 80 is past 64). The turned frame gives its upright size, 16
// x 32, though it takes up 32 x 16 on the texture.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>red.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{32,32}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{32,32}}</string>
            <key>sourceSize</key><string>{32,32}</string>
        </dict>
        <key>turned.png</key>
        <dict>
            <key>frame</key><string>{{32,0},{16,32}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{16,32}</string>
        </dict>
        <key>trimmed.png</key>
        <dict>
            <key>frame</key><string>{{0,32},{20,10}}</string>
            <key>offset</key><string>{5,-3}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{40,30}</string>
        </dict>
        <key>outside.png</key>
        <dict>
            <key>frame</key><string>{{60,60},{20,20}}</string>
            <key>rotated</key><false/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>sheet.png</string>
        <key>size</key><string>{64,64}</string>
    </dict>
</dict>
</plist>
)";

class SpriteSheetTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Both caches are shared, so entries left under the same names by an earlier test would
        // otherwise stand in for the files written below.
        SpriteFrameCache::shared().clear();
        TextureCache::shared().clear();
        // Sheet texture: red square at the top left; the turned picture's stored form at the
        // top right: green in its left half, blue in its right half (32 x 16 pixels).
        SDL_Surface* s = pixels::makeSurface(64, 64, {0, 0, 0, 0});
        pixels::fill(s, 0, 0, 32, 32, {255, 0, 0, 255});
        pixels::fill(s, 32, 0, 16, 16, {0, 255, 0, 255});
        pixels::fill(s, 48, 0, 16, 16, {0, 0, 255, 255});
        pixels::fill(s, 0, 32, 20, 10, {255, 255, 0, 255});
        // savePng also frees the surface, so s must not be used after this. The list names its
        // texture as plain sheet.png, and both files go into the same directory.
        pixels::savePng(s, writableDir() + "sheet.png");
        FileSystem::writeFile(writableDir() + "sheet.plist", kSheet);
    }
    void TearDown() override {
        SpriteFrameCache::shared().clear();
        TextureCache::shared().clear();
        HeadlessTest::TearDown();
    }
};
}  // namespace

TEST_F(SpriteSheetTest, LoadsFramesWithTheirGeometry) {
    // Loading still succeeds although one of the four frames is refused.
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesFromFile(writableDir() + "sheet.plist"));
    auto red = SpriteFrameCache::shared().frame("red.png");
    auto turned = SpriteFrameCache::shared().frame("turned.png");
    auto trimmed = SpriteFrameCache::shared().frame("trimmed.png");
    ASSERT_TRUE(red && turned && trimmed);
    EXPECT_EQ(red->rect(), Rect(0, 0, 32, 32));
    EXPECT_FALSE(red->rotated());
    EXPECT_TRUE(turned->rotated());
    // Width and height are swapped for a turned frame, giving the area it really takes up on the
    // texture.
    EXPECT_EQ(turned->textureRegion(), Rect(32, 0, 32, 16));
    EXPECT_EQ(trimmed->originalSize(), Size(40, 30));
    // The 20 x 10 cut-out is centred in the 40 x 30 original and then shifted by the offset: x =
    // (40 - 20) / 2 + 5 = 15 and y = (30 - 10) / 2 - 3 = 7.
    EXPECT_EQ(trimmed->placement(), Rect(15, 7, 20, 10));
    // A frame reaching outside the texture is refused by name.
    EXPECT_EQ(SpriteFrameCache::shared().frame("outside.png"), nullptr);
    EXPECT_TRUE(loggedContaining("frames/outside.png"));
    auto sprite = Sprite::createWithFrameName("trimmed.png");
    // The sprite takes the untrimmed size, so trimming a picture does not change its layout.
    EXPECT_EQ(sprite->contentSize(), Size(40, 30));
    EXPECT_EQ(sprite->imageName(), "trimmed.png");
}

TEST_F(SpriteSheetTest, RotatedFrameIsDrawnUpright) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesFromFile(writableDir() + "sheet.plist"));
    auto sprite = Sprite::createWithFrameName("turned.png");
    sprite->setScale(4.0f);  // 64 x 128 points on screen
    sprite->setPosition(320, 480);
    scene->addChild(sprite);
    SDL_Surface* frame = pixels::drawAndRead();
    // Stored turned clockwise, so the upright picture's top is the stored right half (blue).
    EXPECT_TRUE(pixels::near(pixels::at(frame, {320, 480 + 40}), 0, 0, 255));
    EXPECT_TRUE(pixels::near(pixels::at(frame, {320, 480 - 40}), 0, 255, 0));
    // Upright size: 64 wide, 128 tall.
    EXPECT_TRUE(pixels::near(pixels::at(frame, {320 + 28, 480 + 60}), 0, 0, 255));
    // The upright picture spans x 288 to 352, so 356 is just outside. Drawn without turning it
    // would be 128 wide, reach 384 and colour this point.
    EXPECT_TRUE(pixels::near(pixels::at(frame, {320 + 36, 480}), 0, 0, 0));
    SDL_FreeSurface(frame);
}

TEST_F(SpriteSheetTest, BrokenSheetsAreReportedByName) {
    // The list is cut off in the middle, so its elements are never closed.
    FileSystem::writeFile(writableDir() + "broken.plist", "<plist><dict><key>frames</key>");
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesFromFile(writableDir() + "broken.plist"));
    EXPECT_TRUE(loggedContaining("broken.plist"));
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesFromFile("plist/none.plist"));
    EXPECT_TRUE(loggedContaining("plist/none.plist"));
    // An unknown name still yields a sprite object, with zero size, so the caller can go on using
    // it.
    auto sprite = Sprite::createWithFrameName("nothing.png");
    EXPECT_EQ(sprite->contentSize(), Size());
    EXPECT_TRUE(logged("Sprite: no sprite frame named nothing.png"));
}

TEST_F(SpriteSheetTest, SpriteChangesPictureBetweenFileAndFrame) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesFromFile(writableDir() + "sheet.plist"));
    auto sprite = Sprite::create(writableDir() + "sheet.png");
    EXPECT_EQ(sprite->contentSize(), Size(64, 64));
    EXPECT_TRUE(sprite->setSpriteFrame("red.png"));
    EXPECT_EQ(sprite->contentSize(), Size(32, 32));
    // A failed change returns false and leaves the present picture in place.
    EXPECT_FALSE(sprite->setTexture("missing/image.png"));
    EXPECT_EQ(sprite->imageName(), "red.png");  // kept
}
