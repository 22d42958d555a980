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
};
