#pragma once
#include <functional>
#include <string>

namespace engine {

/// The engine's log. Lines go to standard error and, when set, to a sink (tests assert on
/// the exact texts through it). Every line has a level; the level is not part of its text.
/// Any thread; the sink is called on the logging thread.
class Log {
public:
    /// How much a line matters: detail for the developer (not copied to standard error
    /// unless VN_LOG_DEBUG=1 is set), what happened, something that went wrong and was
    /// worked around, an operation that failed.
    enum class Level { Debug, Info, Warning, Error };
    using Sink = std::function<void(const std::string& line)>;
    using LeveledSink = std::function<void(Level level, const std::string& line)>;

    /// Writes one line (no trailing newline needed) at Info.
    static void write(const std::string& line) { write(Level::Info, line); }
    /// Writes one line at `level`.
    static void write(Level level, const std::string& line);

    /// printf-style formatting, then write() at Info.
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// The same at Debug, at Warning and at Error.
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

    /// Installs a sink that receives every line from now on (without its level); replaces
    /// any earlier sink.
    static void setSink(Sink sink);
    /// Installs a sink that receives every line with its level; replaces any earlier sink.
    static void setLeveledSink(LeveledSink sink);

    /// Removes the sink.
    static void clearSink();

    /// Turns the copy to standard error on or off (on by default; benchmarks turn it off).
    static void setEchoToStderr(bool echo);
    /// Lines below `minimum` are not copied to standard error (sinks still get them).
    static void setEchoLevel(Level minimum);
};

}  // namespace engine
