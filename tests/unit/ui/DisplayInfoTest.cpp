/*
 * Checks that the 640 x 960 offscreen view reports 160 dpi, the figure that gives density 1.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/DisplayInfo.h"

namespace {

class DisplayInfoTest : public vntest::UiTest {};

TEST_F(DisplayInfoTest, OffscreenViewCountsAsTheBaselineScreen) {
    EXPECT_FLOAT_EQ(engine::DisplayInfo::dpi(), 160.0f);
    EXPECT_FLOAT_EQ(engine::DisplayInfo::density(), 1.0f);
}

}  // namespace
