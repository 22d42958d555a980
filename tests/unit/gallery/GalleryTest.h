#pragma once
#include <memory>
#include <string>

#include "ScreenTest.h"

class GiftLayer;
class MainScene;

namespace vntest {

/// Gallery screens over a running main scene: a finished first run some time ago, the
/// roster stepped so that the characters due by then are reached, and a gift viewer hung on
/// the main scene's layer as the overlay manager hangs it.
class GalleryTest : public ScreenTest {
protected:
    /// A first run of `gender` named `name` in `language`, `secondsAgo` before now; runs the
    /// main scene and steps the roster once so the characters due by now are unlocked.
    void startPlaying(const std::string& gender = "F", const std::string& name = "Alan",
                      const std::string& language = "", long long secondsAgo = 7 * 24 * 3600);
    /// Saves gift state `giftSee` of character `i` on the current route.
    static void setGiftSee(int i, int giftSee);
    static int giftSee(int i);
    /// A gift viewer added to the main scene's layer at z 5.
    GiftLayer& addGiftLayer();
    /// Runs frames for `seconds`, handing each frame's time to the viewer as the overlay
    /// manager's tick does.
    void step(float seconds);

    MainScene* mainScene = nullptr;
    std::shared_ptr<GiftLayer> gift;
};

}  // namespace vntest
