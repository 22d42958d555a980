/*
 * Asks SDL for the diagonal dpi of the window's display and falls back to 160 without a window or
 * a usable answer.
 */
#include "engine/ui/DisplayInfo.h"

#include <SDL.h>

#include "engine/Director.h"
#include "engine/View.h"

namespace engine {
namespace {
constexpr float kBaselineDpi = 160.0f;
}  // namespace

float DisplayInfo::dpi() {
    View* view = Director::instance().view();
    if (!view || !view->isWindow()) return kBaselineDpi;
    const int display = SDL_GetWindowDisplayIndex(view->window());
    float diagonal = 0.0f;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0.0f)
        return kBaselineDpi;
    return diagonal;
}

// A 240 dpi display gives 1.5; the fallback gives 1.0.
float DisplayInfo::density() { return dpi() / kBaselineDpi; }

}  // namespace engine
