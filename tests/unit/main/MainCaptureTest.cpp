#include <gtest/gtest.h>

#include "Main/MainLayer.h"
#include "MainScreenTest.h"
#include "engine/StringUtils.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/ScrollView.h"

namespace {

using vntest::MainScreenTest;

class MainCaptureTest : public MainScreenTest {};

// Every tab in the three languages on the phone and the tablet frame, a day into the story
// so the lists are full; written to the build folder's captures/ to be looked at.
TEST_F(MainCaptureTest, EachTabInEachLanguageOnPhoneAndTablet) {
    struct Frame {
        const char* name;
        int width, height;
        bool tablet;
    };
    const char* tabs[] = {"friends", "talk", "gift", "other"};
    for (const Frame& f : {Frame{"phone", 640, 960, false}, Frame{"tablet", 768, 1024, true}}) {
        for (const char* language : {"", "sh", "zh"}) {
            host.tablet = f.tablet;
            useFrame(f.width, f.height);
            ASSERT_NE(startMainScreen(100000, language), nullptr);
            for (int tab = 0; tab < 4; ++tab) {
                tapNamed(engine::format("tab%d", tab));
                engine::testing::runFrames(2);
                const std::string name =
                    engine::format("main_%s_%s_%s", f.name, *language ? language : "ja", tabs[tab]);
                EXPECT_NE(captureTo(name), "") << name;
                if (tab == 0) {
                    // The list's end: its last row closes the list, with no gap under it.
                    static_cast<engine::ScrollView*>(named("friendScroll"))->jumpToBottom();
                    engine::testing::runFrames(2);
                    EXPECT_NE(captureTo(name + "_end"), "") << name;
                }
            }
            // The language panel and the switch, at the end of the settings page.
            static_cast<engine::ScrollView*>(named("settingsScroll"))->jumpToBottom();
            engine::testing::runFrames(2);
            EXPECT_NE(captureTo(engine::format("main_%s_%s_other_end", f.name, *language ? language : "ja")), "");
        }
    }
}

}  // namespace
