#pragma once
#include <functional>
#include <string>

namespace engine {

/// The engine's log. Lines go to standard error and, when set, to a sink (tests assert on
/// the exact texts through it). Any thread; the sink is called on the logging thread.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    /// Writes one line (no trailing newline needed).
    static void write(const std::string& line);

    /// printf-style formatting, then write().
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));

    /// Installs a sink that receives every line from now on; replaces any earlier sink.
    static void setSink(Sink sink);

    /// Removes the sink.
    static void clearSink();

    /// Turns the copy to standard error on or off (on by default; benchmarks turn it off).
    static void setEchoToStderr(bool echo);
};

}  // namespace engine
