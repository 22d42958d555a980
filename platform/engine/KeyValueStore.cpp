#include "engine/KeyValueStore.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "engine/CNumericLocale.h"
#include "engine/Clock.h"
#include "engine/LocalTimeText.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/StringUtils.h"

namespace engine {
namespace {
std::unique_ptr<KeyValueStore>& sharedSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// How long a second process waits for the lock, and the pause before its one retry.
constexpr int kBusyTimeoutMs = 500;
constexpr int kRetryPauseMs = 200;

bool fileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::string sharedPath() { return FileSystem::writableDir() + KeyValueStore::kFileName; }

std::function<void()>& writeObserver() {
    static std::function<void()> observer;
    return observer;
}

void observeWrite() {
    if (writeObserver()) writeObserver()();
}

// The saved game is the player's own: its files are readable by their owner only. A file
// made by an earlier version keeps its owner's bits and loses the others' (so a file the
// player made read-only stays read-only).
constexpr mode_t kOwnerOnly = 0600;

void keepToOwner(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) ::chmod(path.c_str(), info.st_mode & 0700);
}

// Creates `path` empty and owner-only when it does not exist (SQLite would make it readable
// by all, and its journal files take the file's rights), else takes the others' rights away.
void prepareFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
    if (fd >= 0)
        ::close(fd);
    else
        keepToOwner(path);
}

long long fileSize(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// SQLite's smallest page: a database file is empty or at least this long.
constexpr long long kSmallestPage = 512;
}  // namespace

void KeyValueStore::setWriteObserverForTests(std::function<void()> observer) { writeObserver() = std::move(observer); }

KeyValueStore& KeyValueStore::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<KeyValueStore>(sharedPath());
    return *slot;
}

void KeyValueStore::closeShared() { sharedSlot().reset(); }

void KeyValueStore::resetForTests() {
    closeShared();
    const std::string path = sharedPath();
    for (const char* suffix : {"", "-wal", "-shm", ".backup", ".backup-journal", ".backup-wal", ".backup-shm"})
        std::remove((path + suffix).c_str());
    shared();
}

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) { open(); }

KeyValueStore::~KeyValueStore() {
    closeDatabase(false);
    releaseClaim();
}

// Two copies of the game started together would otherwise race for SQLite's own locks while
// they set the file up, where a copy can be told busy at once instead of waiting, and then
// both may lose the file. A claim on a lock file beside the store decides first which copy
// opens it; the kernel drops the claim when the process ends, however it ends. A folder
// where no lock file can be made leaves the decision to SQLite's locking alone.
bool KeyValueStore::claimFile() {
    claimFd_ = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnly);
    if (claimFd_ < 0) return true;
    keepToOwner(path_ + ".lock");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    while (::flock(claimFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            releaseClaim();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void KeyValueStore::releaseClaim() {
    if (claimFd_ < 0) return;
    ::close(claimFd_);  // also drops the lock
    claimFd_ = -1;
}

void KeyValueStore::open() {
    OpenOutcome outcome = OpenOutcome::Busy;
    if (claimFile()) {
        damage_ = damageBeforeOpening();
        outcome = damage_.empty() ? openOnce() : OpenOutcome::Damaged;
        if (outcome == OpenOutcome::Busy) {
            // Someone that takes no claim (another program, or a folder without a lock
            // file) uses the file: one more try after a pause.
            closeDatabase(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(kRetryPauseMs));
            outcome = openOnce();
        }
    }
    if (outcome == OpenOutcome::Opened) {
        // SQLite opens a file that lost values without complaint; the backup knows them.
        size_t backupValues = 0;
        if (const size_t missing = valuesMissingFromBackup(&backupValues); missing > 0) {
            damage_ = format("%zu of the %zu values of the backup are missing", missing, backupValues);
            outcome = OpenOutcome::Damaged;
        }
    }
    switch (outcome) {
        case OpenOutcome::Opened:
            state_ = State::Open;
            backUp();
            break;
        case OpenOutcome::Busy:
            closeDatabase(false);
            releaseClaim();
            state_ = State::HeldByAnotherProcess;
            lastError_ = "the file is held by another process";
            Log::warning("KeyValueStore: %s is in use by another process; values are kept in memory only.",
                         path_.c_str());
            break;
        case OpenOutcome::Damaged: recoverFromDamage(); break;
        case OpenOutcome::Failed:
            closeDatabase(false);
            state_ = State::Unavailable;
            Log::error("KeyValueStore: cannot open %s: %s; the game runs without saving.", path_.c_str(),
                       lastError_.c_str());
            break;
    }
}

KeyValueStore::OpenOutcome KeyValueStore::openOnce() {
    const auto outcomeOf = [this](int code) {
        lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        switch (code & 0xff) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED: return OpenOutcome::Busy;
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
                damage_ = lastError_;
                return OpenOutcome::Damaged;
            default: return OpenOutcome::Failed;
        }
    };
    prepareFile(path_);
    for (const char* suffix : {"-wal", "-shm"})
        if (fileExists(path_ + suffix)) keepToOwner(path_ + suffix);
    const int opened = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) return outcomeOf(sqlite3_extended_errcode(db_) ? sqlite3_extended_errcode(db_) : opened);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite falls back to reading a file it may not write: keep what it holds in memory
        // so the player's progress shows, but say that nothing will be saved.
        loadReadOnly();
        lastError_ = "the file or its folder is read-only";
        return OpenOutcome::Failed;
    }
    // WAL with synchronous=NORMAL: a commit is durable against a crash of the process and
    // cheap enough to flush after every saved value. The game is the file's only user, so
    // the lock is taken once and kept (exclusive mode), which halves the cost of a commit.
    const char* setup =
        "PRAGMA locking_mode=EXCLUSIVE;"
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=?2",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key=?1", -1, &erase_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "BEGIN", -1, &begin_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr) != SQLITE_OK)
        return outcomeOf(sqlite3_extended_errcode(db_));
    if (!quickCheckPasses() || !load()) return OpenOutcome::Damaged;
    lastError_.clear();
    return OpenOutcome::Opened;
}

bool KeyValueStore::quickCheckPasses() {
    sqlite3_stmt* check = nullptr;
    std::string verdict;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            verdict = text ? text : "";
        }
    }
    const bool passes = code == SQLITE_ROW && verdict == "ok";
    if (!passes) {
        damage_ = code == SQLITE_ROW ? "quick check: " + verdict : sqlite3_errmsg(db_);
        // The check reports on several lines; the log keeps one line per event.
        for (char& c : damage_)
            if (c == '\n') c = ' ';
    }
    sqlite3_finalize(check);
    return passes;
}

bool KeyValueStore::load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &select, nullptr) != SQLITE_OK) {
        damage_ = sqlite3_errmsg(db_);
        return false;
    }
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        if (!key) continue;
        values_.emplace(std::string(key, sqlite3_column_bytes(select, 0)),
                        std::string(value ? value : "", sqlite3_column_bytes(select, 1)));
    }
    const bool complete = code == SQLITE_DONE;
    if (!complete) damage_ = "reading the values stopped early: " + std::string(sqlite3_errmsg(db_));
    sqlite3_finalize(select);
    return complete;
}

namespace {
// Opens `path` to be read only, as immutable: SQLite then reads the file alone, takes no
// locks and writes nothing beside it (a WAL file otherwise needs its shared-memory file even
// to be read, which a read-only folder cannot hold).
int openImmutable(const std::string& path, sqlite3** db) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#')
            uri += format("%%%02X", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    uri += "?immutable=1";
    return sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}
}  // namespace

void KeyValueStore::loadReadOnly() {
    closeDatabase(false);
    if (openImmutable(path_, &db_) == SQLITE_OK) load();
}

void KeyValueStore::salvageRows(sqlite3* db, Rows& rows) {
    // Read from both ends of the key order: a damaged page stops a scan, so the rows past
    // it are reached from the other side.
    for (const char* query : {"SELECT key, value FROM kv", "SELECT key, value FROM kv ORDER BY key DESC"}) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, query, -1, &select, nullptr) == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                if (!key || !value) continue;
                std::string keyText(key, sqlite3_column_bytes(select, 0));
                std::string valueText(value, sqlite3_column_bytes(select, 1));
                // SQLite reads the part of a page past the end of a cut file as zeros; a row
                // holding zero bytes came from there and is not the value that was saved.
                if (keyText.find('\0') != std::string::npos || valueText.find('\0') != std::string::npos) continue;
                rows.emplace(std::move(keyText), std::move(valueText));
            }
        }
        sqlite3_finalize(select);
    }
}

std::string KeyValueStore::damageBeforeOpening() const {
    const long long size = fileSize(path_);
    if (size > 0 && size < kSmallestPage) return format("the file is cut to %lld bytes", size);
    // SQLite reads a page cut short as if it ended in zeros and says nothing; a file is
    // always a whole number of its pages.
    if (size > 0) {
        unsigned char header[18] = {};
        if (FILE* file = std::fopen(path_.c_str(), "rb")) {
            const size_t got = std::fread(header, 1, sizeof header, file);
            std::fclose(file);
            const long long pageSize = header[16] == 0 && header[17] == 1 ? 65536 : (header[16] << 8 | header[17]);
            if (got == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0 && pageSize >= kSmallestPage &&
                size % pageSize != 0)
                return format("the file is cut to %lld bytes, not a whole number of %lld-byte pages", size, pageSize);
        }
    }
    // An empty file is a new store, unless a backup says there was one; a new store whose
    // values are still all in its journal is not empty.
    if (size == 0 && fileSize(path_ + "-wal") <= 0 && fileSize(backupPath()) > 0) return "the file is empty";
    return std::string();
}

bool KeyValueStore::readBackup(Rows& rows) const {
    if (fileSize(backupPath()) <= 0) return false;
    sqlite3* copy = nullptr;
    // Read-write without creating: a backup cut off while it was written has a journal that
    // SQLite rolls back first.
    const bool opened = sqlite3_open_v2(backupPath().c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (opened) {
        sqlite3_exec(copy, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        salvageRows(copy, rows);
    }
    sqlite3_close(copy);
    return opened;
}

size_t KeyValueStore::valuesMissingFromBackup(size_t* backupValues) const {
    Rows backup;
    readBackup(backup);
    *backupValues = backup.size();
    size_t missing = 0;
    for (const auto& entry : backup) missing += values_.count(entry.first) == 0 ? 1 : 0;
    return missing;
}

void KeyValueStore::recoverFromDamage() {
    Rows fromFile;
    // A file found damaged before SQLite opened it is read as it lies, writing nothing.
    if (!db_ && fileSize(path_) > 0 && openImmutable(path_, &db_) != SQLITE_OK) closeDatabase(true);
    if (db_) {
        // Lets SQLite read a file shorter than its header says; nothing is written here.
        sqlite3_exec(db_, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        salvageRows(db_, fromFile);
    }
    closeDatabase(true);
    // The backup is the last good file; what the damaged file still holds was saved after it.
    Rows merged;
    const bool backupRead = readBackup(merged);
    size_t onlyInBackup = 0;
    for (const auto& entry : merged) onlyInBackup += fromFile.count(entry.first) == 0 ? 1 : 0;
    for (auto& entry : fromFile) merged[entry.first] = std::move(entry.second);
    values_.clear();
    for (auto& entry : merged) values_.emplace(entry.first, std::move(entry.second));
    const std::string sources =
        backupRead ? format(": %zu read from the damaged file, %zu more from the backup %s", fromFile.size(),
                            onlyInBackup, backupPath().c_str())
                   : format(": %zu read from the damaged file, no backup", fromFile.size());

    const std::string stamp = LocalTimeText::format(Clock::now(), "%Y%m%d-%H%M%S");
    std::string aside = path_ + ".damaged-" + stamp;
    for (int n = 2; fileExists(aside); ++n) aside = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        state_ = State::Unavailable;
        lastError_ = "the damaged file could not be moved aside: " + std::string(std::strerror(errno));
        Log::error("KeyValueStore: %s is damaged (%s) and cannot be moved aside (%s); %zu values were read%s, the game "
                   "runs without saving.",
                   path_.c_str(), damage_.c_str(), std::strerror(errno), values_.size(), sources.c_str());
        return;
    }
    for (const char* suffix : {"-wal", "-shm"})
        if (fileExists(path_ + suffix)) std::rename((path_ + suffix).c_str(), (aside + suffix).c_str());
    damagedCopyPath_ = aside;

    if (openOnce() != OpenOutcome::Opened) {
        closeDatabase(false);
        state_ = State::Unavailable;
        Log::error("KeyValueStore: %s is damaged (%s); moved it to %s, but a fresh store cannot be made (%s); %zu "
                   "values were read, the game runs without saving.",
                   path_.c_str(), damage_.c_str(), aside.c_str(), lastError_.c_str(), values_.size());
        return;
    }
    state_ = State::Open;
    for (const auto& entry : values_) pending_.insert(entry.first);
    const bool written = flush();
    Log::error("KeyValueStore: %s is damaged (%s); moved it to %s and recovered %zu values into a fresh store%s%s.",
               path_.c_str(), damage_.c_str(), aside.c_str(), values_.size(), sources.c_str(),
               written ? "" : ", not yet written");
}

void KeyValueStore::closeDatabase(bool keepFileAsIs) {
    finalizeStatements();
    if (!db_) return;
    // A damaged file is left exactly as found: no checkpoint of its journal into it.
    if (keepFileAsIs) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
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

void KeyValueStore::limitPagesForTests(int pages) {
    if (!db_) return;
    const std::string pragma = "PRAGMA max_page_count=" + std::to_string(pages > 0 ? pages : 1073741823);
    sqlite3_exec(db_, pragma.c_str(), nullptr, nullptr, nullptr);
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

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    observeWrite();
    values_[key] = value;
    pending_.insert(key);
}

void KeyValueStore::setBool(const std::string& key, bool value) { setString(key, value ? "true" : "false"); }
void KeyValueStore::setInt(const std::string& key, int value) { setString(key, std::to_string(value)); }
void KeyValueStore::setFloat(const std::string& key, float value) {
    const CNumericLocale numbers;
    // Nine significant digits are enough to restore the same float: 0.1f is stored as
    // "0.100000001".
    setString(key, format("%.9g", value));
}

void KeyValueStore::remove(const std::string& key) {
    observeWrite();
    if (values_.erase(key) > 0) {
        pending_.insert(key);
        // A removed value must not come back as a loss the backup knows about.
        lastBackup_ = {};
    }
}

void KeyValueStore::recordError(const std::string& error) {
    lastError_ = error;
    if (flushFailing_) return;
    flushFailing_ = true;
    Log::error("KeyValueStore: flush of %s failed: %s; the changes are kept in memory and tried again on the next "
               "flush.",
               path_.c_str(), error.c_str());
}

bool KeyValueStore::releaseCommits() {
    if (holdDepth_ > 0 && --holdDepth_ > 0) return true;
    return flush();
}

bool KeyValueStore::flush() {
    if (pending_.empty() || holdDepth_ > 0) return true;
    if (!db_) {
        recordError(lastError_.empty() ? "the store is not open" : lastError_);
        return false;
    }
    bool ok = runStatement(begin_);
    for (const auto& key : pending_) {
        if (!ok) break;
        const std::string* value = find(key);
        sqlite3_stmt* statement = value ? upsert_ : erase_;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) sqlite3_bind_text(statement, 2, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
        ok = runStatement(statement);
        sqlite3_clear_bindings(statement);
    }
    if (ok) {
        observeWrite();
        ok = runStatement(commit_);
    }
    if (!ok) {
        const std::string error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        recordError(error);
        return false;
    }
    pending_.clear();
    if (flushFailing_) {
        flushFailing_ = false;
        lastError_.clear();
        Log::print("KeyValueStore: flush of %s works again; the kept changes are saved.", path_.c_str());
    }
    backUpWhenDue();
    return true;
}

void KeyValueStore::backUpWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    if (lastBackup_ != std::chrono::steady_clock::time_point{} &&
        now - lastBackup_ < std::chrono::seconds(kBackupIntervalSeconds))
        return;
    backUp();
}

bool KeyValueStore::backUp() {
    if (!db_ || state_ != State::Open) return false;
    lastBackup_ = std::chrono::steady_clock::now();
    const std::string target = backupPath();
    prepareFile(target);
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        // The copy is written in one transaction of its own file: a crash while it is made
        // leaves the previous backup.
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        code = sqlite3_errcode(copy);
    }
    const std::string error = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(code);
    sqlite3_close(copy);
    const bool ok = code == SQLITE_OK;
    if (!ok && !backupFailing_)
        Log::error("KeyValueStore: backup of %s into %s failed: %s.", path_.c_str(), target.c_str(), error.c_str());
    backupFailing_ = !ok;
    return ok;
}

}  // namespace engine
