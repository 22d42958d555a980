/*
 * Uses an empty one-shot timer on the screen's node as the lock, set before the capture is
 * requested.
 */
#include "Gallery/ShareTapGuard.h"

#include "Game.h"
#include "engine/Node.h"

namespace {
constexpr const char* kPendingTimer = "shareTapGuard";
}

bool ShareTapGuard::share(engine::Node& screen) {
    if (screen.isScheduled(kPendingTimer)) return false;
    screen.scheduleOnce(kPendingTimer, kLockSeconds, [](float) {});
    Game::getInstance()->shareCap();
    return true;
}
