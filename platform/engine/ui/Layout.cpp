/*
 * Builds plain containers and stacks a VBox's children from its top edge down, using their
 * bounding boxes.
 */
#include "engine/ui/Layout.h"

namespace engine {

std::shared_ptr<Layout> Layout::create() { return makeNode<Layout>(); }

std::shared_ptr<Layout> Layout::create(Size size) {
    auto layout = makeNode<Layout>();
    layout->setContentSize(size);
    return layout;
}

std::shared_ptr<VBox> VBox::create() { return makeNode<VBox>(); }

std::shared_ptr<VBox> VBox::create(Size size) {
    auto box = makeNode<VBox>();
    box->setContentSize(size);
    return box;
}

void VBox::arrangeChildren() {
    float top = contentSize().height;
    for (const auto& child : children()) {
        const Rect box = child->boundingBox();
        const float height = box.size.height;
        // Put the child's box just below `top`, centred across the width.
        const Vec2 anchorOffset = child->position() - box.origin;
        // Adding anchorOffset turns a box corner back into a node position. In a 200 by 300 box, a
        // centre-anchored 100 by 40 child lands at (100, 280); with spacing 10 the next top is
        // 250.
        child->setPosition(contentSize().width * 0.5f - box.size.width * 0.5f + anchorOffset.x,
                           top - height + anchorOffset.y);
        top -= height + spacing_;
    }
}

}  // namespace engine
