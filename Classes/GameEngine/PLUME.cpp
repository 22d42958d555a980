#include "GameEngine/PLUME.h"

#include <rapidjson/document.h>

#include <cstdint>

#include "BuildSettings.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/BoundedJsonParser.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/UrlFormEncoder.h"
#include "engine/Base64.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/StringUtils.h"
#include "engine/net/HttpClient.h"

namespace {
PLUME* g_instance = nullptr;
// Counts singletons made, so a reply to an earlier one is never handled by a later one.
uint64_t g_generation = 0;

std::string& endpointOverride() {
    static std::string url;
    return url;
}
}  // namespace

PLUME* PLUME::getInstance() {
    if (!g_instance) {
        g_instance = new PLUME();
        ++g_generation;
    }
    return g_instance;
}

void PLUME::resetForTests() {
    delete g_instance;
    g_instance = nullptr;
}

void PLUME::setEndpointForTests(const std::string& url) { endpointOverride() = url; }

std::string PLUME::endpoint() {
    return endpointOverride().empty() ? std::string(settings::kPlumeEndpoint) : endpointOverride();
}

std::string PLUME::authorizationHeader() {
    // Basic authentication splits the pair at the first colon, so the user name must not contain
    // one; the password may.
    const std::string credentials = std::string(settings::kPlumeUser) + ":" + settings::kPlumePassword;
    return "Authorization: Basic " + engine::Base64::encode(credentials);
}

std::string PLUME::formBody(const std::string& packageName, const std::string& packageVersion,
                            const std::string& osVersion, const std::string& language, const std::string& model,
                            int deviceId) {
    using E = UrlFormEncoder;
    std::string body = "pn=" + E::encode(packageName) + "&pv=" + E::encode(packageVersion) +
                       "&ov=" + E::encode(osVersion) + "&lang=" + E::encode(language) +
                       "&model=" + E::encode(model) + "&json=1";
    // An id of 0, which logIn reads when none is stored, is left out; an id of 42 appends
    // "&id=42".
    if (deviceId > 0) body += engine::format("&id=%d", deviceId);
    return body;
}

void PLUME::logIn() {
    if (inFlight_) return;
    inFlight_ = true;

    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = endpoint();
    request.tag = kTag;
    request.headers.push_back(authorizationHeader());

    HostDevice& host = HostDevice::current();
    const int deviceId = engine::KeyValueStore::shared().getInt(kDeviceIdKey, 0);
    const std::string language = engine::Device::language() == engine::LanguageType::Japanese ? "ja" : "en";
    request.body = formBody(host.getPackageName(), host.getPackageVersion(), host.getOSVersion(), language,
                            host.getModelName(), deviceId);
    engine::Log::print("PLUME: logIn post data %s", request.body.c_str());

    const uint64_t generation = g_generation;
    engine::HttpClient& client = engine::HttpClient::shared();
    client.send(std::move(request), [generation, &client](const engine::HttpResponse& response) {
        if (g_instance && generation == g_generation) g_instance->onHttpRequestCompleted(&client, &response);
    });
}

void PLUME::onHttpRequestCompleted(engine::HttpClient*, const engine::HttpResponse* response) {
    inFlight_ = false;
    if (!response) return;
    engine::Log::print("PLUME: onHttpRequestCompleted status code: %ld, tag = %s", response->statusCode,
                       response->tag.c_str());
    // No reply, an error status, or a reply the client cut off (too large: it keeps its
    // status but carries an error): the log says it failed, never that the login succeeded.
    if (response->statusCode != 200 || !response->errorText.empty()) {
        engine::Log::warning("PLUME: onHttpRequestCompleted response failed, error buffer: %s",
                             response->errorText.c_str());
        return;
    }
    engine::Log::write("PLUME: onHttpRequestCompleted login success!");
    if (registered_) return;

    // The log keeps a short prefix and the size, never a whole reply; the body may hold zero
    // bytes, and the prefix shows it up to the first.
    const std::string& text = response->body;
    const bool cut = text.size() > kLoggedReplyBytes;
    engine::Log::print("PLUME: onHttpRequestCompleted json string: %s%s (%zu bytes)",
                       text.substr(0, kLoggedReplyBytes).c_str(), cut ? "..." : "", text.size());
    rapidjson::Document document;
    if (!BoundedJsonParser::parse(document, text).ok) {
        engine::Log::write("PLUME: onHttpRequestCompleted parse json object failed.");
        return;
    }
    if (!document.IsObject()) {
        engine::Log::write("PLUME: onHttpRequestCompleted parse json is not an object.");
        return;
    }

    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    const auto userId = document.FindMember("USERID");
    if (userId != document.MemberEnd()) {
        // The service numbers devices from 1; anything else would be sent back as no id or a
        // negative one.
        if (userId->value.IsInt() && userId->value.GetInt() > 0)
            store.setInt(kDeviceIdKey, userId->value.GetInt());
        else
            engine::Log::write("PLUME: onHttpRequestCompleted USERID is not a positive number, device_id kept.");
    }
    if (document.HasMember("DIALOGAD")) AdsManager::getInstance()->setHasDialogAds(true);
    if (!store.flush()) engine::Log::print("PLUME: device_id not saved: %s", store.lastError().c_str());
    registered_ = true;
}
