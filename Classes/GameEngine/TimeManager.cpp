#include "GameEngine/TimeManager.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "BuildSettings.h"
#include "GameEngine/TimeUpdateListener.h"
#include "engine/Clock.h"
#include "engine/LocalTimeText.h"
#include "engine/Log.h"
#include "engine/net/HttpClient.h"

namespace {
TimeManager* g_instance = nullptr;
// Counts managers made, so a reply to an earlier one is never handled by a later one.
uint64_t g_generation = 0;
}  // namespace

TimeManager* TimeManager::getInstance() {
    if (!g_instance) {
        g_instance = new TimeManager();
        ++g_generation;
    }
    return g_instance;
}

void TimeManager::resetForTests() {
    delete g_instance;
    g_instance = nullptr;
}

// Both slots start from the zero stamp, so each logs the validity warning once. The server
// is a build setting, empty (the device clock) unless a build configures one.
TimeManager::TimeManager()
    : server_(settings::kTimeServer), current_(loadSmartTime(0)), pauseTime_(loadSmartTime(0)) {}

void TimeManager::updateTime(const std::string& tag) {
    if (server_.empty())
        updateTimeFromLocal(tag);
    else
        updateTimeFromServer(tag);
}

void TimeManager::updateTimeFromLocal(const std::string& tag) {
    applyTime(tag, loadSmartTime(engine::Clock::localTime()));
}

// The tag "pause" fills its own slot and tells the listener nothing. Any other tag replaces
// current_; "resume" also reports the time away, and does so before the new time is announced.
void TimeManager::applyTime(const std::string& tag, const SmartTime& time) {
    if (tag == "pause") {
        pauseTime_ = time;
        return;
    }
    current_ = time;
    if (tag == "resume") {
        const int64_t away = calculateSleepTime(pauseTime_, current_);
        if (listener_) listener_->onSleepTime(away);
    }
    if (listener_) listener_->onTimeUpdated(current_);
}

void TimeManager::updateTimeFromServer(const std::string& tag) {
    if (server_.empty()) return;
    engine::HttpRequest request;
    request.url = server_;
    request.tag = tag;
    // Copied at sending time, so the callback can compare the manager that asked with the one
    // alive at the reply: asked under 1, then destroyed and remade as 2, the reply is dropped.
    const uint64_t generation = g_generation;
    engine::HttpClient& client = engine::HttpClient::shared();
    client.send(std::move(request), [generation, &client](const engine::HttpResponse& response) {
        if (g_instance && generation == g_generation) g_instance->onHttpRequestCompleted(&client, &response);
    });
}

void TimeManager::onHttpRequestCompleted(engine::HttpClient*, const engine::HttpResponse* response) {
    if (!response) return;
    if (!response->succeeded) {
        engine::Log::print("TimeManager: Timestamp server response failed, error buffer: %s",
                           response->errorText.c_str());
        return;
    }
    // A body that holds no number becomes -1, which loadSmartTime() refuses, so the record stored
    // is all zeros.
    applyTime(response->tag, loadSmartTime(stringToLong(response->body)));
}

SmartTime TimeManager::loadSmartTime(int64_t stamp) {
    if (stamp <= kEarliestStamp) {
        engine::Log::print("%s return. Timestamp %lld is incorrect.", "loadSmartTime", static_cast<long long>(stamp));
        stamp = 0;
    }
    SmartTime time;
    // Splits the digits by division: 20240305143007 gives date 20240305 and clock 143007, then
    // 2024, 3, 5 and 14, 30, 7.
    const int64_t date = stamp / 1000000;
    const int64_t clock = stamp - date * 1000000;
    time.year = static_cast<int32_t>(date / 10000);
    time.month = static_cast<int32_t>((date % 10000) / 100);
    time.day = static_cast<int32_t>(date % 100);
    time.hour = static_cast<int32_t>(clock / 10000);
    time.minute = static_cast<int32_t>((clock % 10000) / 100);
    time.second = static_cast<int32_t>(clock % 100);
    time.stamp = stamp;
    return time;
}

SmartTime TimeManager::loadSmartTime(const std::tm& local) {
    SmartTime time;
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = local.tm_sec;
    time.stamp = stringToLong(engine::LocalTimeText::format(local, "%Y%m%d%H%M%S"));
    return time;
}

int64_t TimeManager::calculateSleepTime(const SmartTime& from, const SmartTime& to) {
    // Starting from the current local time keeps its daylight-saving flag for both.
    auto toEpoch = [](const SmartTime& t) {
        std::tm local = engine::Clock::localTime();
        local.tm_year = t.year - 1900;
        local.tm_mon = t.month - 1;
        local.tm_mday = t.day;
        local.tm_hour = t.hour;
        local.tm_min = t.minute;
        local.tm_sec = t.second;
        // Going through epoch seconds needs no special case at midnight or month ends: 23:59:50 to
        // 00:00:10 the next day gives 20.
        return std::mktime(&local);
    };
    return static_cast<int64_t>(std::floor(std::difftime(toEpoch(to), toEpoch(from))));
}

int64_t TimeManager::stringToLong(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod() sets errno on a range error but does not clear it on success, so an old ERANGE
    // would make a good number look bad.
    errno = 0;
    // A 14-digit stamp is far below 2^53, so the double holds it exactly.
    const double value = std::strtod(begin, &end);
    // 2^63 is the first double past the 64-bit range; NaN fails both comparisons.
    const bool inRange = value >= -9223372036854775808.0 && value < 9223372036854775808.0;
    if (end == begin || errno == ERANGE || !inRange) return -1;
    return static_cast<int64_t>(value);
}
