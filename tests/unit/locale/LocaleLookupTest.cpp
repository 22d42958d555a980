/*
 * Checks how LocaleManager looks up texts, nested array elements, array sizes and images in a
 * loaded language document, and what it logs when a lookup fails. The fixture sets a Japanese
 * device locale, and the manager is built by the first call to locale(), so a test that wants
 * another document sets the device locale before that call. Failed text lookups give the caller's
 * default or the key, failed size lookups give 0, and failed image lookups give null. The log is
 * shared by the lookups of a test, so it is cleared wherever a check depends on what one lookup
 * logged.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "GameEngine/LocalizedString.h"
#include "LocaleFixture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace {

// The manager is built before the lookups so that the empty-log check at the end covers the
// lookups alone.
TEST_F(LocaleTest, PlainLookups) {
    startQuietly();
    EXPECT_EQ(locale().getString("TEXT_HELLO", ""), "こんにちは");
    EXPECT_EQ(locale().getString("TEXT_HELLO", "default"), "こんにちは");
    EXPECT_EQ(LocalizedString("TEXT_HELLO"), "こんにちは");
    EXPECT_EQ(locale().getString("TEXT_DUPLICATE", ""), "first");
    EXPECT_TRUE(logLines().empty());
}

// With no default text to give, the key itself comes back. The overload with a path falls back in
// the same way when the member is missing, before any index is used.
TEST_F(LocaleTest, MissingMemberGivesTheDefaultOrTheKey) {
    EXPECT_EQ(locale().getString("NO_SUCH", ""), "NO_SUCH");
    EXPECT_TRUE(logged("LocaleManager: getString error, the document has no member [NO_SUCH]."));
    EXPECT_EQ(locale().getString("NO_SUCH", "default"), "default");
    EXPECT_EQ(LocalizedString("NO_SUCH", "d"), "d");
    EXPECT_EQ(locale().getString("NO_SUCH", {0, 1}, ""), "NO_SUCH");
}

// Each index goes one array deeper: {1, 0, 1} takes element 1 of NESTED, then element 0, then
// element 1, which is "b01". A member that is itself a string ignores the path, so TEXT_PLAIN with
// {4, 2} gives its text. That holds for the member alone: {0, 1, 0} reaches the string "a1" with
// an index left over and fails.
TEST_F(LocaleTest, IndexedLookups) {
    const struct {
        const char* key;
        std::vector<int> path;
        const char* expected;
        // The line a failing lookup must log, or nullptr where the lookup must succeed and log
        // nothing.
        const char* line;
    } cases[] = {
        {"LIST_THREE", {0}, "zero", nullptr},
        {"LIST_THREE", {2}, "two", nullptr},
        {"NESTED", {0, 1}, "a1", nullptr},
        {"NESTED", {1, 0, 1}, "b01", nullptr},
        {"NESTED", {2, 0, 5}, "c05", nullptr},
        {"M_Q", {0, 0, 3}, "Choice C", nullptr},
        {"TEXT_PLAIN", {4, 2}, "plain text", nullptr},
        {"LIST_THREE", {3}, "LIST_THREE", "LocaleManager: getStringFromArray error, the value size [3] has no index [3]."},
        {"LIST_THREE", {-1}, "LIST_THREE", "LocaleManager: getStringFromArray error, the value size [3] has no index [-1]."},
        {"LIST_EMPTY", {0}, "LIST_EMPTY", "LocaleManager: getStringFromArray error, the value size [0] has no index [0]."},
        {"NESTED", {2, 0, 6}, "NESTED", "LocaleManager: getStringFromArray error, the value size [6] has no index [6]."},
        {"NESTED", {0, 1, 0}, "NESTED", "LocaleManager: getStringFromArray error, value is not an array."},
        {"NESTED", {1}, "NESTED", "LocaleManager: getStringFromArray error, the element is not a string."},
        {"NESTED", {}, "NESTED", "LocaleManager: getString error, the member [NESTED] is not a string."},
        {"NUMBER_MEMBER", {0}, "NUMBER_MEMBER", "LocaleManager: getString error, the member [NUMBER_MEMBER] is not a string."},
    };
    // Without this the first row's lookup would build the manager after clearLog(), and lines from
    // its construction could break that row's empty-log check.
    startQuietly();
    for (const auto& c : cases) {
        clearLog();
        EXPECT_EQ(locale().getString(c.key, c.path, ""), c.expected) << c.key;
        if (c.line) {
            EXPECT_TRUE(logged(c.line)) << c.key;
            // The same failure again with a default given, which must win over the key.
            EXPECT_EQ(locale().getString(c.key, c.path, "fallback"), "fallback") << c.key;
        } else {
            EXPECT_TRUE(logLines().empty()) << c.key;
        }
    }
}

// A plain lookup does not pick an element out of an array or turn a number into text.
TEST_F(LocaleTest, NonStringMembersGiveTheFallback) {
    EXPECT_EQ(locale().getString("LIST_THREE", ""), "LIST_THREE");
    EXPECT_EQ(locale().getString("NUMBER_MEMBER", "d"), "d");
}

// A size of 0 means either an empty array or a failed lookup, and the log tells them apart:
// LIST_EMPTY logs nothing, NO_SUCH logs a line.
TEST_F(LocaleTest, ArraySizes) {
    // A size is asked for to learn whether there is another element: an in-range answer
    // logs nothing, while a path that leaves the arrays is still reported.
    const struct {
        const char* key;
        std::vector<int> path;
        int size;
        const char* line;
    } cases[] = {
        {"LIST_THREE", {}, 3, nullptr},
        {"LIST_EMPTY", {}, 0, nullptr},
        {"NESTED", {}, 3, nullptr},
        {"NESTED", {0}, 2, nullptr},
        {"NESTED", {1, 0}, 2, nullptr},
        {"NESTED", {2, 0}, 6, nullptr},
        {"NESTED", {2, 1}, 1, nullptr},
        {"NO_SUCH", {}, 0, "LocaleManager: getStringSize error, the document has no member [NO_SUCH]."},
        {"NO_SUCH", {0}, 0, "LocaleManager: getStringSize error, the document has no member [NO_SUCH]."},
        {"TEXT_PLAIN", {}, 0, "LocaleManager: getStringSize error, the object is not an array."},
        {"NESTED", {3}, 0, "LocaleManager: getStringSize error, the value size [3] has no index [3]."},
        {"NESTED", {2, -1}, 0, "LocaleManager: getStringSize error, the value size [2] has no index [-1]."},
        {"NESTED", {0, 1}, 0, "LocaleManager: getStringSize error, the object is not an array."},
        {"NESTED", {1, 1, 0}, 0, "LocaleManager: getStringSize error, the object is not an array."},
    };
    startQuietly();
    for (const auto& c : cases) {
        clearLog();
        // An empty path goes through the overload without one, so the table covers both overloads.
        const int size = c.path.empty() ? locale().getStringArraySize(c.key) : locale().getStringArraySize(c.key, c.path);
        EXPECT_EQ(size, c.size) << c.key << " path length " << c.path.size();
        if (c.line) {
            EXPECT_TRUE(logged(c.line)) << c.key << " path length " << c.path.size();
        } else {
            EXPECT_TRUE(logLines().empty()) << c.key << " path length " << c.path.size();
        }
    }
}

// Makes a 4 by 2 pixel texture in memory, so the sprite tests need no image file.
engine::TexturePtr smallTexture(const std::string& key) {
    // The texture takes the surface over.
    return engine::Texture::fromSurface(key, SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32));
}

// The flag picks the source of the image: true takes the named frame from the sprite frame cache,
// false takes the name as an image file. Both are put in the caches first under the names that the
// "sh" document gives.
TEST_F(LocaleTest, SpritesShowTheImageTheDocumentNames) {
    setDeviceLocale("zh_CN");
    const engine::TexturePtr sheet = smallTexture("sheet.png");
    const engine::SpriteFramePtr frame =
        engine::SpriteFrame::create(sheet, "frame_sh.png", engine::Rect(0, 0, 4, 2), false, {}, engine::Size(4, 2));
    engine::SpriteFrameCache::shared().add("frame_sh.png", frame);
    engine::TextureCache::shared().add("sh/title.png", smallTexture("sh/title.png"));

    const auto fromSheet = locale().getSprite("IMAGE_FRAME", true);
    ASSERT_NE(fromSheet, nullptr);
    EXPECT_EQ(fromSheet->spriteFrame(), frame);
    EXPECT_EQ(locale().getSpriteFrame("IMAGE_FRAME", true), frame);

    const auto fromFile = locale().getSprite("IMAGE_TITLE", false);
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromFile->spriteFrame(), nullptr);
    EXPECT_EQ(fromFile->spriteFrame()->name(), "sh/title.png");
    EXPECT_EQ(fromFile->contentSize().width, 4);

    // The caches are shared, so the entries are taken out here and not left for a later test to
    // find.
    engine::SpriteFrameCache::shared().clear();
    engine::TextureCache::shared().remove("sh/title.png");
}

// An image lookup has no fallback to the key: a missing member and a member that is not a string
// both give null.
TEST_F(LocaleTest, SpriteOfAMissingMemberIsNone) {
    EXPECT_EQ(locale().getSprite("NO_SUCH", true), nullptr);
    EXPECT_TRUE(logged("LocaleManager: getSprite error, the document has no member [NO_SUCH]."));
    EXPECT_EQ(locale().getSpriteFrame("NO_SUCH", false), nullptr);
    EXPECT_EQ(locale().getSprite("LIST_THREE", false), nullptr);
    EXPECT_TRUE(logged("LocaleManager: getSprite error, the member [LIST_THREE] is not a string."));
}

}  // namespace
