/*
 * Checks that the ratio of a target length to an image length stays finite: a positive size gives
 * the plain quotient, while a zero or negative one gives 1 and a log line naming the image.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Screens/ScaleGuard.h"
#include "TestEnvironment.h"

namespace {

class ScaleGuardTest : public vntest::EngineTest {};

TEST_F(ScaleGuardTest, AnImageWithoutSizeGivesScaleOneAndSaysWhichImage) {
    struct Case {
        float target, size, scale;
        bool logs;
    };
    for (const Case c : {Case{640, 320, 2.0f, false}, Case{640, 0, 1.0f, true}, Case{0, 0, 1.0f, true},
                         Case{640, -4, 1.0f, true}}) {
        SCOPED_TRACE(c.size);
        // A line logged by an earlier case would otherwise count for this one.
        clearLog();
        const float scale = ScaleGuard::ratio(c.target, c.size, "footer/footer_bg.png width");
        EXPECT_TRUE(std::isfinite(scale));
        EXPECT_FLOAT_EQ(scale, c.scale);
        EXPECT_EQ(loggedContaining("footer/footer_bg.png width"), c.logs);
    }
}

}  // namespace
