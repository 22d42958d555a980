/*
 * Measures and sets a scroll position relative to the list's top end, and tells from touches,
 * hovering and recent pointer activity whether a rebuild should wait.
 */
#include "Main/ListScroll.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

float ListScroll::offsetFromTop() const {
    auto view = view_.lock();
    if (!view) return 0.0f;
    // The container's y at the top end: a view 800 high over 1170 of rows gives -370, so a y of
    // -270 means 100 scrolled down.
    const float top = view->contentSize().height - view->innerContainerSize().height;
    return view->innerContainerPosition().y - top;
}

void ListScroll::scrollToOffset(float offset) const {
    auto view = view_.lock();
    if (!view) return;
    const float top = view->contentSize().height - view->innerContainerSize().height;
    // A list shorter than its view has a positive top; min lowers the bound to 0, because clamp
    // needs its lower bound no higher than the upper.
    const float y = std::clamp(top + offset, std::min(top, 0.0f), 0.0f);
    view->setInnerContainerPosition({view->innerContainerPosition().x, y});
}

bool ListScroll::isTouchInProgress() const {
    auto view = view_.lock();
    if (view && view->isScrolling()) return true;
    for (const auto& weakRow : rows_) {
        auto row = weakRow.lock();
        if (row && row->isHighlighted()) return true;
    }
    return false;
}

bool ListScroll::shouldHoldStill() const {
    if (isTouchInProgress()) return true;
    auto view = view_.lock();
    // A list that is off the scene or hidden cannot be under the player's eye, so the pointer does
    // not delay it.
    if (!view || !view->isRunning() || !view->isVisibleInTree()) return false;
    const engine::Size size = view->contentSize();
    const auto over = [&](engine::Vec2 world) {
        return engine::Rect(0.0f, 0.0f, size.width, size.height).contains(view->convertToNodeSpace(world));
    };
    const engine::Director& director = engine::Director::instance();
    if (const auto hover = director.hoverLocation(); hover && over(*hover)) return true;
    return director.secondsSincePointerActivity() < kHoldSeconds && over(director.lastPointerActivityLocation());
}
