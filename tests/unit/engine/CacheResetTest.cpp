#include <SDL.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/FontCache.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {
int linesContaining(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& line : lines)
        if (line.find(part) != std::string::npos) ++n;
    return n;
}
}  // namespace

// What one test leaves in the caches must not be seen by the next: a reset cache forgets its
// textures and frames and reports a missing font again, as a fresh process does.
TEST_F(HeadlessTest, CacheResetsForgetEverythingAFreshProcessWouldNotKnow) {
    auto texture = Texture::fromSurface("left-behind.png", SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(texture, nullptr);
    TextureCache::shared().add("left-behind.png", texture);
    SpriteFrameCache::shared().add("left-behind-frame.png", SpriteFrame::wholeTexture(texture, "left-behind-frame.png"));
    ASSERT_EQ(FontCache::shared().resolve("fonts/Gone.otf"), FontCache::kFallbackFont);
    ASSERT_EQ(linesContaining(logLines(), "fonts/Gone.otf"), 1);

    TextureCache::shared().resetForTests();
    SpriteFrameCache::shared().resetForTests();
    FontCache::shared().resetForTests();

    EXPECT_FALSE(TextureCache::shared().has("left-behind.png"));
    EXPECT_FALSE(SpriteFrameCache::shared().has("left-behind-frame.png"));
    EXPECT_EQ(SpriteFrameCache::shared().size(), 0u);
    EXPECT_EQ(FontCache::shared().resolve("fonts/Gone.otf"), FontCache::kFallbackFont);
    EXPECT_EQ(linesContaining(logLines(), "fonts/Gone.otf"), 2);
}
