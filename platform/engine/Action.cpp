/*
 * Ties an action to its node; starting again undoes a stop.
 */
#include "engine/Action.h"

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    stopped_ = false;
}

void Action::stop() {
    stopped_ = true;
    target_ = nullptr;
}

}  // namespace engine
