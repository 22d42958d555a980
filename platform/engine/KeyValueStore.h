#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The engine's key-value store: string values by string key, kept in SQLite (WAL journal)
/// in the writable folder. Reads come from an in-memory copy; sets change the copy and are
/// committed in one transaction by flush(), so a flushed value survives a crash of the
/// process and the file is never left half-written. Typed values are stored as text.
///
/// Opening checks the file. A damaged file (SQLite's quick check, a read of its values that
/// stops early, a file cut shorter than a page or emptied, or one that lost values the backup
/// holds) is never written to or deleted: it is moved aside under a time-stamped name, the
/// backup's values and, over them, the newer values that can still be read from the damaged
/// file are carried into a fresh file, and the log says how many came from where. After an
/// open whose check passed, and again at most every kBackupIntervalSeconds of flushes, the
/// file is copied into "<file>.backup" with SQLite's online backup. The file is locked for the
/// store's lifetime: one process at a time; a second process waits briefly for the lock and
/// then runs without saving (state()). The store's files are made readable by their owner
/// only. Main thread only.
class KeyValueStore {
public:
    /// File name of the store inside the writable folder.
    static constexpr const char* kFileName = "velvetnote-store.sqlite";
    /// Appended to the store's path for the copy of the last good file.
    static constexpr const char* kBackupSuffix = ".backup";
    /// The shortest time between two backups during play: a backup costs a copy of the whole
    /// file (a few milliseconds), and a damaged file then loses at most this much play that
    /// cannot be read back from the file itself.
    static constexpr int kBackupIntervalSeconds = 180;

    enum class State {
        /// The file is open and locked by this process; flush() writes to it.
        Open,
        /// Another process holds the file; values live in memory only.
        HeldByAnotherProcess,
        /// The file could not be opened or created; values live in memory only.
        Unavailable,
    };

    /// The shared store, opened on first use.
    static KeyValueStore& shared();

    /// Closes the shared store (committing nothing that was not flushed) so the next
    /// shared() reopens the file: a restart of the game as far as the store can tell.
    static void closeShared();

    /// Deletes the store file and starts a fresh empty shared store (tests).
    static void resetForTests();

    /// Opens (creating when needed) a store at `path`; check isOpen() or state().
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    State state() const { return state_; }
    /// Whether another process (a second copy of the game) holds the file: the host asks
    /// this after the first use of the store to refuse a second instance.
    bool heldByAnotherProcess() const { return state_ == State::HeldByAnotherProcess; }
    const std::string& path() const { return path_; }
    /// Why the store is not open, or why the last flush failed; empty when all is well.
    const std::string& lastError() const { return lastError_; }
    /// Where a damaged file found at open was moved; empty when none was.
    const std::string& damagedCopyPath() const { return damagedCopyPath_; }
    /// The copy of the last good file.
    std::string backupPath() const { return path_ + kBackupSuffix; }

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

    /// Commits every change since the last successful flush. False when nothing could be
    /// written (no open file, disk full, I/O error): the changes stay in memory and the next
    /// flush tries them again. The first failure of a run of failures is logged, with
    /// lastError().
    [[nodiscard]] bool flush();

    /// Starts holding commits: until the matching releaseCommits(), flush() writes nothing
    /// (and returns true), so every change in between is committed in one transaction and a
    /// crash keeps all of them or none. Holds nest.
    void holdCommits() { ++holdDepth_; }
    /// Ends one hold; the last one flushes and returns what flush() returned.
    [[nodiscard]] bool releaseCommits();

    /// Calls `observer` before every change of a value and before every commit: a test stops
    /// a process at each single write this way (an empty function removes it).
    static void setWriteObserverForTests(std::function<void()> observer);

    /// Caps the file at `pages` database pages, so a test can fill the "disk" (0 lifts it).
    void limitPagesForTests(int pages);

private:
    enum class OpenOutcome { Opened, Busy, Damaged, Failed };

    void open();
    /// Copies the open file into backupPath() now (SQLite's online backup); false when the
    /// store is not open or the copy failed (logged once per run of failures).
    bool backUp();
    /// Takes this process's claim on the file (a lock on "<file>.lock", waited for briefly);
    /// false when another process holds it.
    bool claimFile();
    void releaseClaim();
    OpenOutcome openOnce();
    /// Reads every row into values_; false when the read stopped before the end.
    bool load();
    /// Reads the values of a file this process may not write, leaving it untouched.
    void loadReadOnly();
    bool quickCheckPasses();
    /// Why the file must count as damaged before SQLite opens it (cut shorter than a page, or
    /// emptied while a backup exists); empty when it may be opened.
    std::string damageBeforeOpening() const;
    /// How many values of the backup the loaded values lack.
    size_t valuesMissingFromBackup(size_t* backupValues) const;
    void recoverFromDamage();
    using Rows = std::map<std::string, std::string>;
    /// Every row that can be read from `db`, from both ends of the key order.
    static void salvageRows(sqlite3* db, Rows& rows);
    /// The backup's rows; false when there is no backup that opens.
    bool readBackup(Rows& rows) const;
    void backUpWhenDue();
    void closeDatabase(bool keepFileAsIs);
    void finalizeStatements();
    void recordError(const std::string& error);
    static bool runStatement(sqlite3_stmt* statement);
    const std::string* find(const std::string& key) const;

    std::string path_;
    int claimFd_ = -1;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    State state_ = State::Unavailable;
    std::string lastError_;
    std::string damagedCopyPath_;
    std::string damage_;
    bool flushFailing_ = false;
    bool backupFailing_ = false;
    int holdDepth_ = 0;
    std::chrono::steady_clock::time_point lastBackup_{};
    std::unordered_map<std::string, std::string> values_;
    // Keys changed since the last successful flush; a key absent from values_ is a removal.
    std::unordered_set<std::string> pending_;
};

}  // namespace engine
