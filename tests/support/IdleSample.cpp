/*
 * Runs the director at a steady pace and takes the difference of its frame counters, the process
 * CPU clock and the steady clock across the run.
 */
#include "IdleSample.h"

#include <SDL.h>
#include <time.h>

#include <thread>

#include "engine/Director.h"
#include "engine/View.h"

namespace vntest {

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

IdleSample measureIdle(std::chrono::seconds duration) {
    using Steady = std::chrono::steady_clock;
    engine::Director& director = engine::Director::instance();
    const uint64_t frames0 = director.framesPresented(), regions0 = director.regionFramesPresented();
    const double cpu0 = cpuSeconds();
    const auto start = Steady::now();
    auto next = start;
    while (Steady::now() - start < duration) {
        if (director.view()->isWindow()) SDL_PumpEvents();
        director.step(1.0f / 60.0f);
        // The deadline advances from the previous deadline, not from the current time, so the time
        // a step takes does not slow the rate. After a late step sleep_until returns at once until
        // the loop has caught up.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    IdleSample sample;
    sample.wallSeconds = std::chrono::duration<double>(Steady::now() - start).count();
    // For example, 0.5 CPU seconds over 10 wall seconds gives 5; several busy threads can push it
    // above 100.
    sample.cpuPercent = 100.0 * (cpuSeconds() - cpu0) / sample.wallSeconds;
    sample.frames = director.framesPresented() - frames0;
    sample.regionFrames = director.regionFramesPresented() - regions0;
    return sample;
}

}  // namespace vntest
