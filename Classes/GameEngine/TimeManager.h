#pragma once
#include <cstdint>
#include <ctime>
#include <string>

#include "GameEngine/SmartTime.h"

class TimeUpdateListener;

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

/// Records the wall-clock time on going to the background ("pause") and on coming back
/// ("resume"), and measures the seconds spent away. Times come from the device clock, or,
/// when a server address is set, from a time server that answers a GET with the 14-digit
/// local time YYYYMMDDhhmmss as its whole body. Results go to one optional listener.
///
/// A stamp not after 2017-10-13 18:52:00 is refused (logged) and gives a record of zeros.
/// A failed server reply is logged and leaves both times as they were.
/// A lazily created singleton; main thread only.
class TimeManager {
public:
    /// Stamps up to this one are not valid times.
    static constexpr int64_t kEarliestStamp = 20171013185200;

    static TimeManager* getInstance();
    /// Deletes the singleton; a server reply still on its way is then dropped (tests).
    static void resetForTests();

    void pause() { updateTime("pause"); }
    void resume() { updateTime("resume"); }
    /// From the device clock while no server is set, else from the server.
    void updateTime(const std::string& tag);
    void updateTimeFromLocal(const std::string& tag);
    void updateTimeFromServer(const std::string& tag);
    /// Handles a time-server reply: `response` is nullptr when there is none.
    void onHttpRequestCompleted(engine::HttpClient* client, const engine::HttpResponse* response);

    /// URL of the time server (at first the build setting); empty uses the device clock.
    void setServer(const std::string& url) { server_ = url; }
    const std::string& server() const { return server_; }
    /// Keeps `listener` (not owned; nullptr for none).
    void setTimeUpdateListener(TimeUpdateListener* listener) { listener_ = listener; }

    const SmartTime& getTime() const { return current_; }
    const SmartTime& getPauseTime() const { return pauseTime_; }

    /// The record of a 14-digit stamp; zeros (after a log line) when the stamp is not valid.
    static SmartTime loadSmartTime(int64_t stamp);
    /// The record of a local broken-down time.
    static SmartTime loadSmartTime(const std::tm& local);
    /// Seconds from `from` to `to`, both read as local times under the current
    /// daylight-saving rule.
    static int64_t calculateSleepTime(const SmartTime& from, const SmartTime& to);
    /// The text read as a decimal number (through a double, truncated); -1 when it holds no
    /// number or one outside the 64-bit range.
    static int64_t stringToLong(const std::string& text);

private:
    TimeManager();
    void applyTime(const std::string& tag, const SmartTime& time);

    std::string server_;
    SmartTime current_;
    SmartTime pauseTime_;
    TimeUpdateListener* listener_ = nullptr;
};
