#pragma once
#include <string>
#include <vector>

namespace vntest {

/// The playthrough's contact sheet: one PNG holding a labelled thumbnail of every screen
/// capture found under a folder (one sub-folder per scenario, captures named
/// "NN-what.png"), scenario by scenario, in file-name order. Drawn by the engine itself on
/// an offscreen view, so it replaces the running view; call it last. Main thread only.
class ContactSheet {
public:
    struct Shot {
        std::string scenario;
        std::string label;
        std::string path;
    };

    /// The captures under `folder`, sorted by scenario and then by file name.
    static std::vector<Shot> collect(const std::string& folder);
    /// Draws `shots` as thumbnails with their labels into `outPath` (written through a
    /// temporary file of this process, so a reader never sees half a sheet and scenarios
    /// running side by side do not collide). Returns whether it was written.
    static bool write(const std::vector<Shot>& shots, const std::string& outPath);
};

}  // namespace vntest
