/*
 * Walks through the gallery screens once per device and language and writes a picture of each,
 * failing only if a picture cannot be written or a step on the way goes wrong. What the pictures
 * look like is not compared with anything. Each pass starts a game on one route, shows the album,
 * the viewer and the profile cards in turn, then resets the singletons and repeats some cards on
 * the other route.
 */
#include <gtest/gtest.h>

#include <string>

#include "GalleryTest.h"
#include "Gallery/GiftAlbumPane.h"
#include "Gallery/GiftLayer.h"
#include "Gallery/ProfileLayer.h"
#include "Main/MainScene.h"
#include "engine/testing/EngineTesting.h"

namespace {

namespace et = engine::testing;

struct Device {
    const char* name;
    int width, height;
    bool tablet;
};

class GalleryCaptureTest : public vntest::GalleryTest, public ::testing::WithParamInterface<Device> {
protected:
    // Screen, language and device together make the file name, as in gallery_album_sh_phone, so
    // pictures of different runs do not overwrite each other. The empty language is written as ja.
    // A failed picture is reported without stopping the rest.
    void capture(const std::string& language, const std::string& screen) {
        const std::string code = language.empty() ? "ja" : language;
        const std::string path = captureTo("gallery_" + screen + "_" + code + "_" + GetParam().name);
        EXPECT_FALSE(path.empty()) << screen;
    }
};

// Pictures of every gallery screen in each language, to look at; each must be written.
TEST_P(GalleryCaptureTest, EveryScreenInEveryLanguage) {
    host.tablet = GetParam().tablet;
    useFrame(GetParam().width, GetParam().height);
    for (const std::string language : {"", "sh", "zh"}) {
        SCOPED_TRACE(language);
        startPlaying("F", "Alan", language, 20000);  // nine characters reached
        // Some good endings, some gifts seen; the characters not yet reached stay locked.
        for (int i : {0, 3, 6}) setGiftSee(i, 3);
        for (int i : {1, 2, 7}) setGiftSee(i, 2);

        // Tiles are not tapped here, so the callback does nothing. The pane is taken off again
        // before the viewer goes up at the same z.
        auto album = GiftAlbumPane::create([](int) {});
        mainScene->addChild(album, 5);
        step(0.1f);
        capture(language, "album");
        album->removeFromParent();

        GiftLayer& viewer = addGiftLayer();
        viewer.init(3, false);
        step(0.1f);
        capture(language, "pages");
        step(0.6f);
        ASSERT_TRUE(et::tapNode(et::findByName("giftTapArea1")));
        step(0.3f);
        capture(language, "pages_bars_hidden");
        // The same viewer is set up again, this time for the story, instead of adding a second
        // one.
        viewer.init(3, true);
        step(1.0f);
        capture(language, "story");
        viewer.popOutLayer();

        // The card object is reused across both routes, so it is closed before each reset of the
        // singletons its screen was built from.
        ProfileLayer card;
        card.showProfile(mainScene, true, 0);
        step(0.1f);
        capture(language, "player_card");
        card.showProfile(mainScene, false, 5);
        step(0.1f);
        capture(language, "character_card");
        ASSERT_TRUE(et::tapNode(et::findByName("profileButton0")));
        step(0.1f);
        capture(language, "full_picture");
        card.closeProfile();
        resetGameSingletons();

        // The other route's cards, with the long job drawn smaller and the other caption.
        startPlaying("M", "Alan", language, 20000);
        card.showProfile(mainScene, false, 5);
        step(0.1f);
        // File names count characters from 1, so index 5 is saved as card 6 and index 11 as card
        // 12.
        capture(language, "character_card_6_route_M");
        card.showProfile(mainScene, false, 11);
        step(0.1f);
        capture(language, "character_card_12_route_M");
        card.closeProfile();
        resetGameSingletons();
    }
}

// The device name becomes the test's suffix, where gtest accepts only letters, digits and
// underscores, and it also ends up in the picture names.
INSTANTIATE_TEST_SUITE_P(Frames, GalleryCaptureTest,
                         ::testing::Values(Device{"phone", 640, 960, false}, Device{"tablet", 768, 1024, true}),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

}  // namespace
