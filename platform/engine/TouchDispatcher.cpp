/*
 * Routes each finger to the listeners that claimed it. touchBegan offers the touch front to back
 * and records the claimers in active_; moves, ends and cancels then go through deliver, which
 * looks the finger up by id. Claimers are held weakly, so a destroyed listener just stops
 * receiving events. Callbacks may change the scene or active_, so both paths loop over copies of
 * their lists.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/TouchListener.h"

namespace engine {
namespace {
// Gathers listeners in drawing order: children with negative z, the node itself, then the rest.
// The first loop stops at the first non-negative z, so children must be sorted by it. A hidden
// node drops its whole subtree.
void collect(Node* node, std::vector<std::shared_ptr<TouchListener>>& out) {
    if (!node->isVisible()) return;
    const auto& children = node->children();
    size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) collect(children[i].get(), out);
    for (const auto& l : node->touchListeners()) out.push_back(l);
    for (; i < children.size(); ++i) collect(children[i].get(), out);
}

bool usable(const std::shared_ptr<TouchListener>& l) {
    return l && l->node() && l->node()->isRunning();
}
}  // namespace

std::vector<std::shared_ptr<TouchListener>> TouchDispatcher::listenersFrontToBack(Node* root) {
    std::vector<std::shared_ptr<TouchListener>> out;
    if (root) collect(root, out);
    std::reverse(out.begin(), out.end());
    return out;
}

void TouchDispatcher::touchBegan(Node* root, int id, Vec2 location) {
    if (!root) return;
    // A repeated down for the same id ends the old touch with a cancel before the new one starts.
    if (isDown(id)) touchCancelled(id, location);
    Active active;
    active.touch.id = id;
    active.touch.location = active.touch.previousLocation = active.touch.startLocation = location;
    const auto listeners = listenersFrontToBack(root);
    for (const auto& listener : listeners) {
        if (!usable(listener) || !listener->enabled || !listener->onBegan) continue;
        // An earlier callback may have hidden or removed this listener's node.
        if (!listener->node()->isVisibleInTree()) continue;
        // The callback may detach the node or replace onBegan; these copies keep both alive until
        // it returns.
        auto keepNode = listener->node()->shared_from_this();
        auto fn = listener->onBegan;
        if (!fn(active.touch)) continue;
        active.claimed.push_back(listener);
        if (listener->swallowTouches) break;
    }
    // A touch nobody claimed is not recorded, so its later events are ignored.
    if (!active.claimed.empty()) active_.push_back(std::move(active));
}

void TouchDispatcher::deliver(int id, Vec2 location, Phase phase) {
    auto it = std::find_if(active_.begin(), active_.end(), [id](const Active& a) { return a.touch.id == id; });
    if (it == active_.end()) return;
    Touch touch = it->touch;
    touch.previousLocation = touch.location;
    touch.location = location;
    const auto claimed = it->claimed;
    // active_ is updated before the callbacks run, since one of them may change it and invalidate
    // the iterator.
    if (phase == Phase::Moved) it->touch = touch;
    else active_.erase(it);
    for (const auto& weak : claimed) {
        auto listener = weak.lock();
        if (!usable(listener)) continue;
        auto keepNode = listener->node()->shared_from_this();
        const auto fn = phase == Phase::Moved ? listener->onMoved
                        : phase == Phase::Ended ? listener->onEnded : listener->onCancelled;
        if (fn) fn(touch);
    }
}

void TouchDispatcher::touchMoved(int id, Vec2 location) { deliver(id, location, Phase::Moved); }
void TouchDispatcher::touchEnded(int id, Vec2 location) { deliver(id, location, Phase::Ended); }
void TouchDispatcher::touchCancelled(int id, Vec2 location) { deliver(id, location, Phase::Cancelled); }

// The loop ends because deliver removes the entry before it calls the listeners.
void TouchDispatcher::cancelAll() {
    while (!active_.empty()) touchCancelled(active_.front().touch.id, active_.front().touch.location);
}

bool TouchDispatcher::isDown(int id) const {
    return std::any_of(active_.begin(), active_.end(), [id](const Active& a) { return a.touch.id == id; });
}

}  // namespace engine
