/*
 * Divides only by a positive size; zero, negative and NaN sizes all give 1.
 */
#include "Screens/ScaleGuard.h"

#include "engine/Log.h"

float ScaleGuard::ratio(float target, float size, const char* what) {
    if (size > 0.0f) return target / size;
    engine::Log::print("ScaleGuard: %s has no size, drawn at scale 1.", what);
    return 1.0f;
}
