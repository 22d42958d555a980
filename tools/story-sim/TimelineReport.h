#pragma once
#include <string>

#include "StorySimulator.h"

/// Writes a simulation's timeline for people (one block per conversation) or for tools (JSON).
class TimelineReport {
public:
    static std::string text(const SimulationResult& result);
    static std::string json(const SimulationResult& result);
    /// "+1d 02:03:04" or "+02:03:04" for seconds after the first play.
    static std::string offset(int64_t seconds);
    /// "45s", "3m 12s", "1h 02m 03s": the length of a wait.
    static std::string duration(int64_t seconds);
};
