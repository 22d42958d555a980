#pragma once
#include <memory>

namespace engine {

/// Where a service keeps the one object it calls back (a screen, usually). The slot holds
/// the listener weakly: a listener that is destroyed simply reads as empty, so no service
/// can call into freed memory and no listener has to remember to clear itself.
///
/// A node that implements a listener interface hands itself over with `listenerOf`:
///     DialogManager::getInstance()->setDialogListener(engine::listenerOf<DialogListener>(*this));
/// Main thread only.
template <typename Listener>
class ListenerSlot {
public:
    /// Replaces the listener (an empty pointer clears the slot).
    void set(const std::shared_ptr<Listener>& listener) { listener_ = listener; }
    void clear() { listener_.reset(); }
    /// The listener while it is alive, else nullptr. Hold the result for the duration of the
    /// call so the listener cannot go away in the middle of it.
    std::shared_ptr<Listener> get() const { return listener_.lock(); }
    /// Whether the slot holds `listener` (and it is alive).
    bool holds(const Listener* listener) const {
        auto held = listener_.lock();
        return held && held.get() == listener;
    }

private:
    std::weak_ptr<Listener> listener_;
};

/// A shared pointer to `object` seen as `Listener`, sharing ownership with the object's own
/// shared_from_this() (for nodes, which are always held by std::shared_ptr).
template <typename Listener, typename Object>
std::shared_ptr<Listener> listenerOf(Object& object) {
    return std::shared_ptr<Listener>(object.shared_from_this(), static_cast<Listener*>(&object));
}

}  // namespace engine
