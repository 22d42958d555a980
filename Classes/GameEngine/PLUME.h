#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

/// Registers this installation with the maker's device-registration service once per run:
/// posts the package name and version, the system version, a language code and the model,
/// with the identifier the service gave on an earlier run, and keeps the identifier it
/// answers with ("device_id", directly in the engine's key-value store, not enciphered).
/// A reply that announces dialog ads tells the ads coordinator.
///
/// Endpoint and Basic credentials are build settings; the password is never logged. Every
/// failure (network, status, reply) is one log line and the game goes on; nothing is
/// retried within the run. A lazily created singleton; main thread only.
class PLUME {
public:
    static constexpr const char* kTag = "PLUME";
    static constexpr const char* kDeviceIdKey = "device_id";
    /// How much of a reply the log shows (with its size).
    static constexpr size_t kLoggedReplyBytes = 200;

    static PLUME* getInstance();
    /// Deletes the singleton; a reply still on its way is then dropped (tests).
    static void resetForTests();

    /// Starts the registration request unless one is under way.
    void logIn();
    /// Handles the reply: `response` is nullptr when there is none.
    void onHttpRequestCompleted(engine::HttpClient* client, const engine::HttpResponse* response);

    bool isInFlight() const { return inFlight_; }
    bool isRegistered() const { return registered_; }

    /// The form body logIn() posts for these values; `deviceId` is appended when above 0.
    /// Each value is form-encoded, so none can add or change a field.
    static std::string formBody(const std::string& packageName, const std::string& packageVersion,
                                const std::string& osVersion, const std::string& language, const std::string& model,
                                int deviceId);
    /// The Authorization header line for the configured credentials.
    static std::string authorizationHeader();

    /// Where logIn() posts: the configured endpoint unless a test replaced it (empty
    /// restores it).
    static void setEndpointForTests(const std::string& url);
    static std::string endpoint();

private:
    PLUME() = default;

    bool inFlight_ = false;
    bool registered_ = false;
};
