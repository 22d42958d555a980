#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The engine's key-value store: string values by string key, kept in SQLite (WAL journal)
/// in the writable folder. Reads come from an in-memory copy; sets change the copy and are
/// committed in one transaction by flush(), so a flushed value survives a crash of the
/// process and the file is never left half-written. Typed values are stored as text.
/// The file is locked for the store's lifetime: one process at a time.
/// Main thread only.
class KeyValueStore {
public:
    /// File name of the store inside the writable folder.
    static constexpr const char* kFileName = "velvetnote-store.sqlite";

    /// The shared store, opened on first use.
    static KeyValueStore& shared();

    /// Closes the shared store (committing nothing that was not flushed) so the next
    /// shared() reopens the file: a restart of the game as far as the store can tell.
    static void closeShared();

    /// Deletes the store file and starts a fresh empty shared store (tests).
    static void resetForTests();

    /// Opens (creating when needed) a store at `path`; check isOpen().
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    bool has(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& defaultValue = std::string()) const;
    /// "true"/"false" as stored by setBool; any other stored text reads as defaultValue.
    bool getBool(const std::string& key, bool defaultValue = false) const;
    /// Decimal text; anything that is not a whole number reads as defaultValue.
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;

    void setString(const std::string& key, const std::string& value);
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void remove(const std::string& key);

    /// Commits every change since the last flush. Returns false (and logs) on a database error.
    bool flush();

private:
    void load();
    void finalizeStatements();
    static bool runStatement(sqlite3_stmt* statement);
    const std::string* find(const std::string& key) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    std::unordered_map<std::string, std::string> values_;
    // Keys changed since the last flush; a key absent from values_ is a removal.
    std::vector<std::string> pending_;
};

}  // namespace engine
