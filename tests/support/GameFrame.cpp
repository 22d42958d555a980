/*
 * Installs the offscreen view before setting its design resolution, because the policy is chosen
 * from the director's frame size after the switch; a failed switch returns early.
 */
#include "GameFrame.h"

#include "App/GameApplication.h"
#include "engine/Director.h"
#include "engine/View.h"

namespace vntest {

bool useGameFrame(int width, int height) {
    engine::Director& director = engine::Director::instance();
    if (!director.useOffscreenView(width, height)) return false;
    director.view()->setDesignResolution({GameApplication::kDesignWidth, GameApplication::kDesignHeight},
                                         GameApplication::policyFor(director.frameSize()));
    return true;
}

}  // namespace vntest
