/*
 * Stores the bar's percentage in begin() and interpolates from it in update().
 */
#include "engine/ProgressTo.h"

#include "engine/ProgressBar.h"

namespace engine {

std::shared_ptr<ProgressTo> ProgressTo::create(float duration, float percent) {
    return std::make_shared<ProgressTo>(duration, percent);
}

void ProgressTo::begin() {
    if (auto* bar = dynamic_cast<ProgressBar*>(target_)) from_ = bar->percentage();
}

void ProgressTo::update(float t) {
    // From 20 to 80, t = 0.5 sets 50; setPercentage clamps the result.
    if (auto* bar = dynamic_cast<ProgressBar*>(target_)) bar->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
