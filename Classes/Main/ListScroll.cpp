#include "Main/ListScroll.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

float ListScroll::offsetFromTop() const {
    auto view = view_.lock();
    if (!view) return 0.0f;
    const float top = view->contentSize().height - view->innerContainerSize().height;
    return view->innerContainerPosition().y - top;
}

void ListScroll::scrollToOffset(float offset) const {
    auto view = view_.lock();
    if (!view) return;
    const float top = view->contentSize().height - view->innerContainerSize().height;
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
