#pragma once
#include <functional>
#include <string>

namespace engine {

/// Saves what is on screen as a PNG file. Main thread only.
class ScreenCapture {
public:
    using Completion = std::function<void(bool succeeded, const std::string& path)>;

    /// Captures the frame right after the next one is drawn and writes it to `fileName`
    /// (a relative name goes to the writable folder); then calls `done` with the outcome and
    /// the full path, on the main thread. Without a view `done` reports failure at once.
    static void captureToFile(const std::string& fileName, Completion done);

    /// Draws the current scene now and writes it to `path` (relative names go to the
    /// writable folder). Returns whether the file was written; logs one line on failure.
    static bool saveNow(const std::string& path);

    /// The full path `fileName` is written to.
    static std::string pathFor(const std::string& fileName);
};

}  // namespace engine
