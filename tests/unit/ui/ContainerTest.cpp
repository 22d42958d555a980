#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Color3;
using engine::Node;
using engine::Sprite;

const Color3 kBlack(0, 0, 0);
const Color3 kWhite(255, 255, 255);

class ContainerTest : public vntest::UiTest {
protected:
    // A white square of `side` points with its lower-left corner at (x, y).
    std::shared_ptr<Sprite> square(float x, float y, float side) {
        auto sprite = Sprite::create(makeImage("white.png", 1, 1, kWhite));
        sprite->setAnchor({0, 0});
        sprite->setScale(side);
        sprite->setPosition(x, y);
        return sprite;
    }
};

TEST_F(ContainerTest, ClippingContainerHoldsOnlyTheChildrenGivenToIt) {
    auto box = engine::VBox::create({200, 300});
    box->setClippingEnabled(true);
    auto only = engine::Layout::create({100, 50});
    box->addChild(only);
    EXPECT_EQ(box->childCount(), 1u);
    box->arrangeChildren();
    EXPECT_FLOAT_EQ(only->position().y, 250.0f);  // at the top, nothing stacked above it
    box->removeAllChildren();
    EXPECT_EQ(box->childCount(), 0u);
}

// A clip lasts exactly as long as the drawing of its container's subtree: what is drawn after
// it is not clipped, whatever was done to the container's children.
TEST_F(ContainerTest, ClipEndsWithTheDrawingOfItsContainer) {
    auto outer = engine::Layout::create({200, 200});
    outer->setClippingEnabled(true);
    auto inner = engine::Layout::create({200, 200});
    inner->setClippingEnabled(true);
    inner->setPosition(100, 100);
    inner->addChild(square(-500, -500, 2000));
    outer->addChild(inner);
    scene->addChild(outer);
    scene->addChild(square(400, 400, 50));  // drawn after the clipping containers

    grabFrame();
    EXPECT_EQ(colourAt({150, 150}), kWhite);  // inside both clips
    EXPECT_EQ(colourAt({50, 50}), kBlack);    // outside the inner one
    EXPECT_EQ(colourAt({250, 250}), kBlack);  // outside the outer one
    EXPECT_EQ(colourAt({425, 425}), kWhite);

    inner->removeAllChildren();
    outer->removeAllChildren();
    EXPECT_EQ(pixelAt({425, 425}), kWhite);
    outer->removeFromParent();
    EXPECT_EQ(pixelAt({425, 425}), kWhite);
}

TEST_F(ContainerTest, ScrollViewHeldAsANodeStillFillsItsInnerContainer) {
    auto view = engine::ScrollView::create();
    view->setContentSize({640, 400});
    std::shared_ptr<Node> asNode = view;
    auto row = Node::create();
    asNode->addChild(row, 0, 7);
    EXPECT_EQ(row->parent(), view->innerContainer());
    EXPECT_EQ(asNode->childByTag(7), row.get());
    asNode->removeChildByTag(7);
    EXPECT_EQ(row->parent(), nullptr);

    asNode->addChild(Node::create());
    asNode->addChild(Node::create());
    asNode->removeAllChildren();
    EXPECT_TRUE(view->innerContainer()->children().empty());
    ASSERT_EQ(asNode->children().size(), 1u);  // the inner container stays
    EXPECT_EQ(asNode->children()[0].get(), view->innerContainer());
    row->removeFromParent();
    view->innerContainer()->removeFromParent();  // the view's own part cannot be taken out
    EXPECT_EQ(view->innerContainer()->parent(), view.get());
}

}  // namespace
