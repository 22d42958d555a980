#pragma once
#include <string>
#include <vector>

namespace engine {

/// Where assets are read from and where the game writes. Asset names are relative; they are
/// looked up in the resource root itself, then below each appended search path in order.
/// Main thread for the setters; lookups from any thread once set up.
class FileSystem {
public:
    /// Sets the folder that holds the assets (the project's Resources/). Clears no search path.
    static void setResourceRoot(const std::string& path);
    static const std::string& resourceRoot();

    /// Appends a search path below the resource root (or an absolute one) at the end.
    static void addSearchPath(const std::string& path);
    static const std::vector<std::string>& searchPaths();
    static void clearSearchPaths();

    /// Sets the folder the store, captures and other files are written to; creates it.
    static void setWritableDir(const std::string& path);
    /// The writable folder, ending in '/'.
    static const std::string& writableDir();

    /// Full path of an asset: an absolute name as it is, else the first existing candidate;
    /// empty when nothing matches.
    static std::string fullPathFor(const std::string& name);

    /// Whether an asset (or absolute file) exists.
    static bool exists(const std::string& name);

    /// Whole contents of an asset or absolute file; false when it cannot be read.
    static bool readFile(const std::string& name, std::string& out);

    /// Whole contents as a string, empty when unreadable.
    static std::string readString(const std::string& name);

    /// Writes `bytes` to an absolute path atomically (temporary file, then rename).
    static bool writeFile(const std::string& path, const std::string& bytes);
};

}  // namespace engine
