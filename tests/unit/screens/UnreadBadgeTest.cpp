// The unread badge: one digit in the round mark, two set smaller in a widened mark with room
// on both sides, and "99+" above 99.
#include <gtest/gtest.h>

#include "Screens/UnreadBadge.h"
#include "ScreenTest.h"
#include "engine/Label.h"
#include "engine/LabelAtlas.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/testing/EngineTesting.h"

namespace {

namespace et = engine::testing;

class UnreadBadgeTest : public vntest::ScreenTest {};

TEST_F(UnreadBadgeTest, TwoDigitsGetRoomAndLargeCountsStopAtNinetyNinePlus) {
    struct Case {
        int count;
        const char* digits;
        bool plus;
    };
    for (const Case& c : {Case{7, "7", false}, Case{11, "11", false}, Case{99, "99", false}, Case{100, "99", true},
                          Case{2500, "99", true}}) {
        SCOPED_TRACE(c.count);
        auto parent = engine::Node::create();
        UnreadBadge badge;
        badge.attach(*parent, "talk/talk_batch.png", 1.0f, "badge");
        badge.placeAt({300, 400});
        badge.show(c.count);
        EXPECT_EQ(badge.count()->string(), c.digits);
        auto* plus = dynamic_cast<engine::Label*>(et::findByName("badgePlus", parent.get()));
        ASSERT_NE(plus, nullptr);
        EXPECT_EQ(plus->isVisible(), c.plus);

        // What the count shows lies inside the mark with a margin of at least 4 points a side.
        const engine::Rect mark = badge.mark()->boundingBox();
        const float left = badge.count()->boundingBox().minX();
        const float right = c.plus ? plus->boundingBox().maxX() : badge.count()->boundingBox().maxX();
        EXPECT_GE(left - mark.minX(), 4.0f);
        EXPECT_GE(mark.maxX() - right, 4.0f);
        // More digits are never set larger than one.
        if (std::string(c.digits).size() > 1) {
            EXPECT_LT(badge.count()->scale(), 1.0f);
        }
    }
}

TEST_F(UnreadBadgeTest, NoUnreadHidesTheWholeBadge) {
    auto parent = engine::Node::create();
    UnreadBadge badge;
    badge.attach(*parent, "talk/talk_batch.png", 1.0f, "badge");
    badge.show(120);
    badge.show(0);
    EXPECT_FALSE(badge.mark()->isVisible());
    EXPECT_FALSE(badge.count()->isVisible());
    EXPECT_FALSE(et::findByName("badgePlus", parent.get())->isVisible());
}

}  // namespace
