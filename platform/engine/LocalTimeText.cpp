/*
 * Turns epoch seconds into local-time text: Clock::localTime breaks them down and strftime writes
 * the pattern, which stamp and date supply ready-made.
 */
#include "engine/LocalTimeText.h"

#include "engine/Clock.h"

namespace engine {

std::string LocalTimeText::format(const std::tm& local, const char* format) {
    char text[64];
    // strftime returns 0 when text and terminator exceed the buffer, whose content is then
    // unspecified.
    const size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

std::string LocalTimeText::format(int64_t epochSeconds, const char* format) {
    return LocalTimeText::format(Clock::localTime(epochSeconds), format);
}

std::string LocalTimeText::stamp(int64_t epochSeconds) { return format(epochSeconds, "%Y%m%d%H%M%S"); }

std::string LocalTimeText::date(int64_t epochSeconds) { return format(epochSeconds, "%Y/%m/%d"); }

}  // namespace engine
