/*
 * Sends each line to standard error and to at most one sink, under a single mutex that also guards
 * the settings. The printf-style calls format their text before the lock is taken, then go through
 * write(), where the echo switch and minimum level affect only the standard error copy.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/StringUtils.h"

namespace engine {
namespace {
std::mutex gMutex;
Log::LeveledSink gSink;
bool gEcho = true;
// Developer detail stays off standard error unless asked for.
Log::Level gEchoLevel = std::getenv("VN_LOG_DEBUG") ? Log::Level::Debug : Log::Level::Info;
}  // namespace

void Log::write(Level level, const std::string& line) {
    // Held while the sink runs too, so a sink must not call Log itself: this mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(gMutex);
    if (gEcho && level >= gEchoLevel) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (gSink) gSink(level, line);
}

// A macro because va_start has to stand in the variadic function itself and name its last
// parameter, `format`.
#define VN_LOG_FORMATTED(level)                        \
    va_list args;                                      \
    va_start(args, format);                            \
    std::string line = formatV(format, args);          \
    va_end(args);                                      \
    write(level, line)

void Log::debug(const char* format, ...) { VN_LOG_FORMATTED(Level::Debug); }
void Log::print(const char* format, ...) { VN_LOG_FORMATTED(Level::Info); }
void Log::warning(const char* format, ...) { VN_LOG_FORMATTED(Level::Warning); }
void Log::error(const char* format, ...) { VN_LOG_FORMATTED(Level::Error); }

#undef VN_LOG_FORMATTED

void Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(gMutex);
    // An empty sink is stored as nullptr, since a wrapper around it would test as set and throw
    // when called.
    if (sink) gSink = [plain = std::move(sink)](Level, const std::string& line) { plain(line); };
    else gSink = nullptr;
}

void Log::setLeveledSink(LeveledSink sink) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSink = std::move(sink);
}

void Log::setEchoLevel(Level minimum) {
    std::lock_guard<std::mutex> lock(gMutex);
    gEchoLevel = minimum;
}

void Log::clearSink() {
    std::lock_guard<std::mutex> lock(gMutex);
    gSink = nullptr;
}

void Log::setEchoToStderr(bool echo) {
    std::lock_guard<std::mutex> lock(gMutex);
    gEcho = echo;
}

}  // namespace engine
