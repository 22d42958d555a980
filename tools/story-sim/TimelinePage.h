#pragma once
#include <string>

#include "StorySimulator.h"

/// story-sim --html: one self-contained page (inline SVG and CSS, nothing fetched, no
/// script) of a simulated route. One section per local calendar day, covering the whole
/// clock hours with activity; in it one lane per character with a mark per entry by kind
/// at its arrival, the waits as the gaps between them, the times the game would notify a
/// player who is away, the ending, and under the marks the affection curve from 50 to the
/// ending. The night (23:00-08:00) is shaded and the daily 21:00 reminder drawn. Every mark
/// has an SVG title, which a browser shows on hover.
///
/// Elements carry what a test needs to read the page back: lanes `g.lane[data-character]`,
/// marks `g.mark[data-character][data-entry]`, hour lines `line.hour[data-hour]` and night
/// bands `rect.night[data-from][data-to]` (hours of the day).
class TimelinePage {
public:
    static std::string html(const SimulationResult& result);

    /// Horizontal scale: a minute is this many pixels wide.
    static constexpr double kPixelsPerMinute = 4.0;
};
