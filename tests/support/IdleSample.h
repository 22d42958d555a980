#pragma once

#include <chrono>
#include <cstdint>

namespace vntest {

/// What the director cost while left alone in real time (see measureIdle).
struct IdleSample {
    double cpuPercent = 0.0;       ///< CPU time of this process (all threads) over the wall time, in % of a core
    uint64_t frames = 0;           ///< frames presented
    uint64_t regionFrames = 0;     ///< of which frames presented as regions
    double wallSeconds = 0.0;      ///< the real time the measurement took
};

/// Steps the director at 60 frames a second in real time for `duration` (sleeping until each
/// next frame) and reports the process's CPU share and the frames it presented. A window view
/// has its SDL events pumped each frame; an offscreen view is only stepped.
IdleSample measureIdle(std::chrono::seconds duration);

}  // namespace vntest
