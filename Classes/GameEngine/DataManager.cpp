#include "GameEngine/DataManager.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>


#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BuildSettings.h"
#include "GameEngine/BoundedJsonParser.h"
#include "GameEngine/DataEncryptor.h"
#include "GameEngine/ServicesKit.h"
#include "engine/CNumericLocale.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {
constexpr const char* kCloudSaveName = "TestCloud";

// A holder rather than a plain static object, so that resetForTests() can destroy the manager and
// getInstance() can build another.
std::unique_ptr<DataManager>& instanceSlot() {
    static std::unique_ptr<DataManager> instance;
    return instance;
}

// The store is reached through the engine's shared instance on every call rather than kept
// as a reference: a reopened store (the engine closes and reopens it) is then picked up and
// no reference can dangle.
engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

// Sixteen bytes are enough: the longest text, "-2147483648", has 11 characters plus the
// terminator.
std::string intText(int value) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%d", value);
    return std::string(buffer, static_cast<size_t>(length));
}

// The text needs a dot as its decimal mark, since decimalPrefix() stops at anything else: "1,5"
// would read back as 1. Seven significant digits are kept, so 1234.5678f is stored as "1234.568".
std::string floatText(float value) {
    const engine::CNumericLocale numbers;
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return std::string(buffer, static_cast<size_t>(length));
}

// Sixteen significant digits write 0.1 as "0.1"; seventeen would give "0.10000000000000001".
std::string doubleText(double value) {
    const engine::CNumericLocale numbers;
    char buffer[40];
    const int length = std::snprintf(buffer, sizeof buffer, "%.16g", value);
    return std::string(buffer, static_cast<size_t>(length));
}

// Digits rather than words, because the bool loadData() reads the text with parseInt().
const char* boolText(bool value) { return value ? "1" : "0"; }

const std::string& cipherKey() {
    static const std::string key = settings::kCipherKey;
    return key;
}

// A decimal integer after optional leading white space, up to the first character that
// cannot continue it; -1 when none can be read or it leaves the 32-bit range.
int parseInt(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtoll() sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return -1;
    return static_cast<int>(value);
}

// The longest prefix that reads as a decimal floating-point number (after white space), as a
// stream extraction takes it: no hexadecimal forms, no "inf" or "nan". Empty when none.
std::string decimalPrefix(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    const size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts digits on both sides of the dot, so "5." and ".5" are accepted while "-" and "." are
    // not.
    size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return std::string();
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead with j and moves i only once a digit is found, so an incomplete exponent is
        // left out: "2e+" yields "2", "1.5e3x" yields "1.5e3".
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && text[j] >= '0' && text[j] <= '9') {
            while (j < n && text[j] >= '0' && text[j] <= '9') ++j;
            i = j;
        }
    }
    return text.substr(start, i - start);
}

// strtod() alone would read "0x10" as 16; the prefix cuts it to "0" first. Unreadable text gives
// 0, unlike parseInt(), which gives -1.
double parseDouble(const std::string& text) {
    const std::string number = decimalPrefix(text);
    const engine::CNumericLocale numbers;
    return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

float parseFloat(const std::string& text) {
    const std::string number = decimalPrefix(text);
    const engine::CNumericLocale numbers;
    // strtof() rounds once, straight to float; going through strtod() and a cast could round
    // twice.
    return number.empty() ? 0.0f : std::strtof(number.c_str(), nullptr);
}
}  // namespace

// The slot is checked and filled without a lock, so the first call must not race with another.
DataManager* DataManager::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new DataManager());
    return slot.get();
}

// Pointers obtained from getInstance() earlier dangle after this. The next call builds a manager
// in Local mode with no cloud document.
void DataManager::resetForTests() { instanceSlot().reset(); }

DataManager::DataManager() {
    const engine::KeyValueStore& kv = store();
    if (kv.isOpen())
        engine::Log::print("DataManager: saved data in %s", kv.path().c_str());
    else
        engine::Log::warning("DataManager: no saved data at %s (%s); progress is kept only until the game closes.",
                           kv.path().c_str(), kv.lastError().c_str());
    mode_ = StorageMode::Local;
}

// --- saving ---------------------------------------------------------------------------

void DataManager::saveData(const std::string& key, const std::string& value, bool encrypt) {
    saveDataSwitch(key, value, encrypt);
}

// Without this overload a string literal would pick the bool one, as pointer to bool is a standard
// conversion and beats constructing a std::string. A null pointer is saved as an empty string.
void DataManager::saveData(const std::string& key, const char* value, bool encrypt) {
    saveDataSwitch(key, value ? std::string(value) : std::string(), encrypt);
}

void DataManager::saveData(const std::string& key, int value, bool encrypt) {
    saveDataSwitch(key, intText(value), encrypt);
}

void DataManager::saveData(const std::string& key, float value, bool encrypt) {
    saveDataSwitch(key, floatText(value), encrypt);
}

void DataManager::saveData(const std::string& key, double value, bool encrypt) {
    saveDataSwitch(key, doubleText(value), encrypt);
}

void DataManager::saveData(const std::string& key, bool value, bool encrypt) {
    saveDataSwitch(key, boolText(value), encrypt);
}

// The encrypt flag counts only in Local mode; the cloud document receives the text as it is. A
// mode value outside the three named ones is stored locally and enciphered whatever the flag says.
void DataManager::saveDataSwitch(const std::string& key, const std::string& value, bool encrypt) {
    switch (mode_) {
        case StorageMode::Local: saveDataLocal(key, value, encrypt); break;
        case StorageMode::Cloud: saveDataCloud(key, value); break;
        case StorageMode::Database: saveDataDatabase(key, value); break;
        default: saveDataLocal(key, value, true); break;
    }
}

void DataManager::saveDataLocal(const std::string& key, const std::string& value, bool encrypt) {
    engine::KeyValueStore& kv = store();
    kv.setString(key, encrypt ? DataEncryptor::getInstance()->encrypt(value, cipherKey()) : value);
    // The store keeps what it could not write and tries it again on the next flush.
    // The store logs the first failure of a run with its error. Inside an action the flush
    // waits for the action's end.
    if (!kv.flush()) saveFailed();
}

void DataManager::saveFailed() {
    // One notice a session: the player learns that progress will not last, without a
    // dialog on every answer. It waits for what shows notices to ask: saving that fails
    // from launch fails long before there is anything to show it on.
    saveFailureNotice_.raise();
}

void DataManager::beginAction() { store().holdCommits(); }

void DataManager::endAction() {
    if (!store().releaseCommits()) saveFailed();
}

void DataManager::showPendingNotice() { saveFailureNotice_.showIfPending(); }

void DataManager::saveDataCloud(const std::string& key, const std::string& value) {
    // A new document is null, and a loaded one may be an array or a number. FindMember() and
    // AddMember() need an object, so anything else is replaced by an empty one.
    if (!cloudDocument_.IsObject()) cloudDocument_.SetObject();
    auto& allocator = cloudDocument_.GetAllocator();
    // Copies the text into the document's own allocator, because the document outlives the
    // caller's string.
    rapidjson::Value text(value.data(), static_cast<rapidjson::SizeType>(value.size()), allocator);
    const auto member = cloudDocument_.FindMember(rapidjson::StringRef(key.data(), key.size()));
    if (member != cloudDocument_.MemberEnd()) {
        // AddMember() does not look for duplicates, so an existing key is updated here instead.
        // Assignment in rapidjson moves: text is null afterwards.
        member->value = text;
    } else {
        rapidjson::Value name(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator);
        cloudDocument_.AddMember(name, text, allocator);
    }

    // Each cloud save writes out and sends the whole document, not just the changed member, so the
    // saved game holds all keys collected so far.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    cloudDocument_.Accept(writer);
    const std::string json(buffer.GetString(), buffer.GetSize());
    engine::Log::print("DataManager: json to cloud %s", json.c_str());
    ServicesKit::shared().saveGame(kCloudSaveName, json);
}

void DataManager::saveDataDatabase(const std::string&, const std::string&) {}

// --- loading --------------------------------------------------------------------------

std::string DataManager::loadData(const std::string& key, const std::string& defaultValue, bool encrypt) {
    return loadDataSwitch(key, defaultValue, encrypt);
}

std::string DataManager::loadData(const std::string& key, const char* defaultValue, bool encrypt) {
    return loadDataSwitch(key, defaultValue ? std::string(defaultValue) : std::string(), encrypt);
}

int DataManager::loadData(const std::string& key, int defaultValue, bool encrypt) {
    // With encrypt set, a stored text that cannot be deciphered arrives as an empty string and so
    // yields -1, not defaultValue.
    return parseInt(loadDataSwitch(key, intText(defaultValue), encrypt));
}

float DataManager::loadData(const std::string& key, float defaultValue, bool encrypt) {
    // The default is rounded to seven significant digits as well: 1234.5678f comes back as
    // 1234.568f.
    return parseFloat(loadDataSwitch(key, floatText(defaultValue), encrypt));
}

double DataManager::loadData(const std::string& key, double defaultValue, bool encrypt) {
    return parseDouble(loadDataSwitch(key, doubleText(defaultValue), encrypt));
}

bool DataManager::loadData(const std::string& key, bool defaultValue, bool encrypt) {
    return parseInt(loadDataSwitch(key, boolText(defaultValue), encrypt)) != 0;
}

std::string DataManager::loadDataSwitch(const std::string& key, const std::string& defaultText, bool encrypt) {
    if (mode_ == StorageMode::Local) return loadDataLocal(key, defaultText, encrypt);
    return defaultText;
}

std::string DataManager::loadDataLocal(const std::string& key, const std::string& defaultText, bool encrypt) {
    // encrypt must match the flag used when saving: a plain "12" read with it set fails to
    // decipher and gives an empty string, unless it equals the default.
    std::string stored = store().getString(key, defaultText);
    // A missing key yields the default text, which is never deciphered.
    if (!encrypt || stored == defaultText) return stored;
    return DataEncryptor::getInstance()->decrypt(stored, cipherKey());
}

std::string DataManager::loadDataCloud(const std::string&, const std::string&) { return std::string(); }

std::string DataManager::loadDataDatabase(const std::string&, const std::string&) { return std::string(); }

// --- mode and cloud -------------------------------------------------------------------

void DataManager::setStorageMode(StorageMode mode) {
    // Setting the current mode again has no effect, so the log line marks real changes. Switching
    // to Cloud starts no load here; the document changes through onLoadGameData() and later saves.
    if (mode == mode_) return;
    mode_ = mode;
    if (mode == StorageMode::Cloud) engine::Log::write("DataManager: Load cloud data.");
}

void DataManager::onSaveGameData(bool success) {
    engine::Log::print("DataManager:: onSaveGameData %s.", success ? "success" : "failed");
}

void DataManager::onLoadGameData(const std::string& data) {
    engine::Log::print("DataManager:: onLoadGameData %s", data.c_str());
    rapidjson::Document parsed;
    const BoundedJsonParser::Result result = BoundedJsonParser::parse(parsed, data);
    if (!result.ok) {
        engine::Log::print("Game: Cloud saved data parse error. %s", result.where().c_str());
        return;
    }
    cloudDocument_.Swap(parsed);
    if (!cloudDocument_.IsObject()) engine::Log::write("Game: Cloud saved data parse json is not an object.");
}
