#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

/// Local times as text: the one place that turns epoch seconds (or a broken-down local time)
/// into the stamps the saved data and the screens write. The zone is the process's (TZ).
class LocalTimeText {
public:
    /// `local` formatted by strftime's `format` ("%Y%m%d%H%M%S"); "" when the text would
    /// not fit 63 characters.
    static std::string format(const std::tm& local, const char* format);
    /// `epochSeconds` in local time, formatted as above.
    static std::string format(int64_t epochSeconds, const char* format);
    /// The 14-digit stamp "YYYYMMDDhhmmss" of `epochSeconds` in local time.
    static std::string stamp(int64_t epochSeconds);
    /// The date "YYYY/MM/DD" of `epochSeconds` in local time.
    static std::string date(int64_t epochSeconds);
};

}  // namespace engine
