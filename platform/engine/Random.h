#pragma once
#include <cstdint>

namespace engine {

/// The engine's random facility: one reproducible generator for the whole game.
/// Main thread only.
class Random {
public:
    /// Restarts the sequence; the same seed gives the same draws.
    static void seed(uint32_t value);

    /// A uniformly drawn integer in [lo, hi], both inclusive. Returns lo when hi < lo.
    static int intInRange(int lo, int hi);

};

}  // namespace engine
