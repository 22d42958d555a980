/*
 * Writes log lines to standard error and an optional sink, with one mutex guarding both the output
 * and the settings, so lines from different threads do not mix.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/StringUtils.h"

namespace engine {
namespace {
std::mutex gMutex;
Log::Sink gSink;
bool gEcho = true;
}  // namespace

void Log::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gEcho) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    // The sink runs with the mutex held, so it must not call back into Log, or it would deadlock.
    if (gSink) gSink(line);
}

void Log::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatV(format, args);
    va_end(args);
    write(line);
}

void Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSink = std::move(sink);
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
