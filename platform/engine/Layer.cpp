/*
 * Sizes a layer to the visible area and forwards touches from a listener to the layer's virtual
 * hooks, so a subclass only overrides the hooks it needs.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/TouchListener.h"

namespace engine {

std::shared_ptr<Layer> Layer::create() { return makeNode<Layer>(); }

bool Layer::init() {
    setContentSize(Director::instance().visibleSize());
    return true;
}

std::shared_ptr<TouchListener> Layer::attachTouchHooks(Node* node, bool swallow) {
    auto listener = TouchListener::create();
    // shared_from_this() needs a layer already owned by a shared_ptr, so this cannot be called
    // from a constructor.
    std::weak_ptr<Layer> weak = std::static_pointer_cast<Layer>(shared_from_this());
    listener->swallowTouches = swallow;
    listener->onBegan = [weak](const Touch& t) {
        auto self = weak.lock();
        // Once the layer is gone the touch is not claimed.
        return self ? self->onTouchBegan(t) : false;
    };
    listener->onMoved = [weak](const Touch& t) {
        if (auto self = weak.lock()) self->onTouchMoved(t);
    };
    listener->onEnded = [weak](const Touch& t) {
        if (auto self = weak.lock()) self->onTouchEnded(t);
    };
    listener->onCancelled = [weak](const Touch& t) {
        if (auto self = weak.lock()) self->onTouchCancelled(t);
    };
    (node ? node : this)->addTouchListener(listener);
    return listener;
}

}  // namespace engine
