/*
 * Keeps string key-value pairs in memory and saves them to a SQLite table in batches. Opening
 * loads the whole table, after which reads never touch the database. Setters change the map and
 * note the key as pending; flush() then writes the pending keys in one transaction. When the
 * database cannot be opened or prepared, the handle stays null and the store goes on working from
 * memory. Typed values are converted to and from text at the edges.
 */
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/CNumericLocale.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/StringUtils.h"

namespace engine {
namespace {
std::unique_ptr<KeyValueStore>& sharedSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

std::string sharedPath() { return FileSystem::writableDir() + KeyValueStore::kFileName; }
}  // namespace

KeyValueStore& KeyValueStore::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<KeyValueStore>(sharedPath());
    return *slot;
}

void KeyValueStore::closeShared() { sharedSlot().reset(); }

// The store is closed before its files are deleted, including the "-wal" and "-shm" companions
// SQLite keeps in WAL mode. The last call opens a new, empty database.
void KeyValueStore::resetForTests() {
    closeShared();
    const std::string path = sharedPath();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
    shared();
}

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        Log::print("KeyValueStore: cannot open %s: %s", path.c_str(), db_ ? sqlite3_errmsg(db_) : "out of memory");
        // SQLite usually returns a handle even when opening fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // WAL with synchronous=NORMAL: a commit is durable against a crash of the process and
    // cheap enough to flush after every saved value. The game is the file's only user, so
    // the lock is taken once and kept (exclusive mode), which halves the cost of a commit.
    const char* setup =
        "PRAGMA locking_mode=EXCLUSIVE;"
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";
    char* error = nullptr;
    // The order matters: the setup creates the table that the prepared statements refer to, and
    // the chain stops at the first failure.
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &error) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=?2",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key=?1", -1, &erase_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "BEGIN", -1, &begin_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr) != SQLITE_OK) {
        if (sqlite3_errcode(db_) == SQLITE_BUSY)
            Log::print("KeyValueStore: %s is in use by another process; values are kept in memory only.", path.c_str());
        else
            Log::print("KeyValueStore: cannot prepare %s: %s", path.c_str(), error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        // Statements must be finalized first, because sqlite3_close refuses to close a connection
        // that still has some. Those never prepared are expected to be null, which finalizing
        // ignores.
        finalizeStatements();
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    load();
}

KeyValueStore::~KeyValueStore() {
    finalizeStatements();
    sqlite3_close(db_);
}

void KeyValueStore::finalizeStatements() {
    for (sqlite3_stmt** statement : {&upsert_, &erase_, &begin_, &commit_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

// Runs a prepared statement that returns no rows, then resets it so that it can be bound and run
// again.
bool KeyValueStore::runStatement(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

void KeyValueStore::load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &select, nullptr) != SQLITE_OK) {
        Log::print("KeyValueStore: cannot read %s: %s", path_.c_str(), sqlite3_errmsg(db_));
        return;
    }
    while (sqlite3_step(select) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        // The byte counts are asked for after the text, so they describe the UTF-8 form just
        // fetched.
        values_.emplace(std::string(key, sqlite3_column_bytes(select, 0)),
                        std::string(value ? value : "", sqlite3_column_bytes(select, 1)));
    }
    sqlite3_finalize(select);
}

const std::string* KeyValueStore::find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool KeyValueStore::has(const std::string& key) const { return find(key) != nullptr; }

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = find(key);
    return value ? *value : defaultValue;
}

// Only the exact texts "true" and "false" count; anything else, such as "1", gives the default.
bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    const std::string* value = find(key);
    if (!value) return defaultValue;
    if (*value == "true") return true;
    if (*value == "false") return false;
    return defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    const std::string* value = find(key);
    if (!value || value->empty()) return defaultValue;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older error would look like a range
    // failure. The whole text must be a number that fits: "42" gives 42, while "42x" and
    // "3000000000" give the default.
    errno = 0;
    const long parsed = std::strtol(value->c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) return defaultValue;
    return static_cast<int>(parsed);
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    const std::string* value = find(key);
    if (!value || value->empty()) return defaultValue;
    // strtof reads the decimal point according to the current locale, so this object has to stay
    // alive during the parse.
    const CNumericLocale numbers;
    char* end = nullptr;
    const float parsed = std::strtof(value->c_str(), &end);
    return *end == '\0' ? parsed : defaultValue;
}

// Only the key is queued. Setting it twice before a flush writes the latest value both times,
// since flush() looks the value up again.
void KeyValueStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    pending_.push_back(key);
}

void KeyValueStore::setBool(const std::string& key, bool value) { setString(key, value ? "true" : "false"); }
void KeyValueStore::setInt(const std::string& key, int value) { setString(key, std::to_string(value)); }
void KeyValueStore::setFloat(const std::string& key, float value) {
    const CNumericLocale numbers;
    // Nine significant digits are enough to restore the same float: 0.1f is stored as
    // "0.100000001".
    setString(key, format("%.9g", value));
}

// The erased key is queued so that flush() finds no value for it and deletes the row. An absent
// key queues nothing.
void KeyValueStore::remove(const std::string& key) {
    if (values_.erase(key) > 0) pending_.push_back(key);
}

bool KeyValueStore::flush() {
    if (pending_.empty()) return true;
    if (!db_) {
        // With no database the queue is dropped so it cannot grow without end; the values
        // themselves stay readable in memory.
        pending_.clear();
        return false;
    }
    bool ok = runStatement(begin_);
    for (const auto& key : pending_) {
        if (!ok) break;
        const std::string* value = find(key);
        sqlite3_stmt* statement = value ? upsert_ : erase_;
        // SQLITE_STATIC makes SQLite use these bytes without copying them, so key and value must
        // stay unchanged until the statement has run. The bindings are cleared afterwards to leave
        // no pointers behind.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) sqlite3_bind_text(statement, 2, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
        ok = runStatement(statement);
        sqlite3_clear_bindings(statement);
    }
    if (ok) ok = runStatement(commit_);
    if (!ok) {
        Log::print("KeyValueStore: flush of %s failed: %s", path_.c_str(), sqlite3_errmsg(db_));
        // Undoes the partial batch. The pending keys are kept, so the next flush() tries all of
        // them again.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    pending_.clear();
    return true;
}

}  // namespace engine
