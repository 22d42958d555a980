#pragma once
// How long this process has been running, for start-up timings. Header-only, so the bare
// window the start-up is measured against can use it without linking the engine.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <time.h>
#include <unistd.h>

namespace engine {

/// Milliseconds since this process started, from the kernel's start time (10 ms steps);
/// -1 where /proc cannot be read.
inline long msSinceProcessStart() {
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat) return -1;
    char text[1024] = {};
    const size_t read = std::fread(text, 1, sizeof text - 1, stat);
    std::fclose(stat);
    text[read] = '\0';
    // Field 22 (start time in clock ticks after boot) counts from after the command's ")".
    const char* p = std::strrchr(text, ')');
    for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
    if (!p) return -1;
    const double startSeconds = std::strtod(p + 1, nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<long>((static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - startSeconds) * 1000.0);
}

}  // namespace engine
