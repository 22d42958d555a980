/*
 * Finds assets by testing candidate paths on disk and writes files by replacing them whole. Folder
 * strings are kept with a trailing slash in process-wide variables, so joining a path is plain
 * concatenation. fullPathFor() is the one lookup behind exists(), readFile() and readString(), and
 * it goes to the disk on each call. The writable folder is chosen and created on first use unless
 * one was set before.
 */
#include "engine/FileSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace {
std::string gResourceRoot = "Resources/";
std::vector<std::string> gSearchPaths;
std::string gWritableDir;

std::string withSlash(std::string path) {
    // An empty path stays empty; adding a slash would turn it into the root of the file system.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void makeDirs(const std::string& path) {
    // Starting at 1 skips the leading slash of an absolute path. "/a/b" creates "/a" and then
    // "/a/b", and folders that already exist are accepted.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            const std::string part = path.substr(0, pos);
            // The last folder is the game's own (its saved game): its owner's only.
            if (::mkdir(part.c_str(), pos == path.size() ? 0700 : 0755) != 0 && errno != EEXIST) {
                Log::error("FileSystem: cannot create folder %s: %s", part.c_str(), std::strerror(errno));
                return;
            }
        }
    }
}

std::string defaultWritableDir() {
    // A variable that is set but empty counts as unset, and the next choice is tried.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return withSlash(data) + "velvetnote/";
    if (const char* home = std::getenv("HOME"); home && *home) return withSlash(home) + ".local/share/velvetnote/";
    return "/tmp/velvetnote/";
}
}  // namespace

void FileSystem::setResourceRoot(const std::string& path) { gResourceRoot = withSlash(path); }
const std::string& FileSystem::resourceRoot() { return gResourceRoot; }

void FileSystem::addSearchPath(const std::string& path) { gSearchPaths.push_back(withSlash(path)); }
const std::vector<std::string>& FileSystem::searchPaths() { return gSearchPaths; }
void FileSystem::clearSearchPaths() { gSearchPaths.clear(); }

void FileSystem::setWritableDir(const std::string& path) {
    gWritableDir = withSlash(path);
    // The slash is cut off so that the last folder gets the owner-only mode. With "/a/b/",
    // makeDirs() would first meet "/a/b" as a middle part and create it with 0755.
    makeDirs(gWritableDir.substr(0, gWritableDir.size() - 1));
}

const std::string& FileSystem::writableDir() {
    if (gWritableDir.empty()) setWritableDir(defaultWritableDir());
    return gWritableDir;
}

std::string FileSystem::fullPathFor(const std::string& name) {
    if (name.empty()) return {};
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    std::string candidate = gResourceRoot + name;
    if (isRegularFile(candidate)) return candidate;
    for (const auto& search : gSearchPaths) {
        // Search paths are relative to the root unless they start with a slash: root "Resources/",
        // search path "fonts/" and name "a.ttf" give "Resources/fonts/a.ttf".
        candidate = (search[0] == '/' ? search : gResourceRoot + search) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileSystem::exists(const std::string& name) { return !fullPathFor(name).empty(); }

bool FileSystem::readFile(const std::string& name, std::string& out) {
    // Cleared first so that a failed read leaves nothing behind; readString() relies on this.
    out.clear();
    const std::string path = fullPathFor(name);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file sets the fail bit on the buffer alone, so it still counts as read, with empty
    // contents.
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

std::string FileSystem::readString(const std::string& name) {
    std::string out;
    readFile(name, out);
    return out;
}

bool FileSystem::writeFile(const std::string& path, const std::string& bytes) {
    // The temporary file sits beside the target, so the rename stays within one file system and
    // replaces the old file in one step. If writing fails, the old file is untouched.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::error("FileSystem: cannot write %s: %s", temporary.c_str(), std::strerror(errno));
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings write errors to light before the rename, and the end of the block
        // closes the file.
        if (!out.flush()) return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::error("FileSystem: cannot rename %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
