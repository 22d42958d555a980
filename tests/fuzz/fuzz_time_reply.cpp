// Time-server replies: any body must give either the zero record or a record whose fields
// rebuild its stamp, and measuring the time between two such records must stay defined.
// The first byte picks the request's tag, the rest is the body.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GameEngine/TimeManager.h"
#include "engine/Log.h"
#include "engine/net/HttpRequest.h"

namespace {
bool consistent(const SmartTime& t) {
    if (t.stamp == 0) return t.year == 0 && t.month == 0 && t.day == 0 && t.hour == 0 && t.minute == 0 && t.second == 0;
    if (t.stamp <= TimeManager::kEarliestStamp) return false;
    const int64_t rebuilt = ((static_cast<int64_t>(t.year) * 10000 + t.month * 100 + t.day) * 1000000) +
                            t.hour * 10000 + t.minute * 100 + t.second;
    return rebuilt == t.stamp && t.month >= 0 && t.month <= 99 && t.day <= 99 && t.hour <= 99;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::setEchoToStderr(false), true);
    (void)quiet;
    static const char* const kTags[] = {"pause", "resume", "tick"};
    engine::HttpResponse response;
    response.succeeded = true;
    response.statusCode = 200;
    response.tag = kTags[size > 0 ? data[0] % 3 : 0];
    if (size > 0) response.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);

    TimeManager& time = *TimeManager::getInstance();
    time.onHttpRequestCompleted(nullptr, &response);
    const SmartTime& slot = response.tag == std::string("pause") ? time.getPauseTime() : time.getTime();
    if (!consistent(slot)) std::abort();
    const int64_t direct = TimeManager::stringToLong(response.body);
    if (slot.stamp != TimeManager::loadSmartTime(direct).stamp) std::abort();
    (void)TimeManager::calculateSleepTime(time.getPauseTime(), time.getTime());
    return 0;
}
