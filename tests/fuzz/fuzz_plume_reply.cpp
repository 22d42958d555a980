// Registration replies: any status and body must be handled (or refused) without a crash,
// and only a 200 reply that is a JSON object with an integer "USERID" may change the kept
// identifier. The first byte picks the status, the rest is the body.
#include <rapidjson/document.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "GameEngine/AdsManager.h"
#include "GameEngine/BoundedJsonParser.h"
#include "GameEngine/PLUME.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/net/HttpRequest.h"

namespace {
constexpr int kStoredId = 77;

void setUp() {
    char pattern[] = "/tmp/vnfuzz-plume-XXXXXX";
    const char* made = mkdtemp(pattern);
    const std::string dir = std::string(made ? made : "/tmp") + "/";
    engine::Log::setEchoToStderr(false);
    engine::FileSystem::setWritableDir(dir);
    engine::KeyValueStore::resetForTests();
}

// What the reply may leave as the identifier.
int expectedId(long status, const std::string& body) {
    if (status != 200) return kStoredId;
    rapidjson::Document document;
    if (!BoundedJsonParser::parse(document, body).ok || !document.IsObject()) return kStoredId;
    const auto id = document.FindMember("USERID");
    return id != document.MemberEnd() && id->value.IsInt() ? id->value.GetInt() : kStoredId;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (setUp(), true);
    (void)ready;
    static const long kStatuses[] = {200, 200, 200, 0, 204, 301, 404, 500};
    engine::HttpResponse response;
    response.statusCode = size > 0 ? kStatuses[data[0] % 8] : 200;
    response.succeeded = response.statusCode >= 200 && response.statusCode < 300;
    response.errorText = response.succeeded ? "" : "HTTP status " + std::to_string(response.statusCode);
    response.tag = PLUME::kTag;
    if (size > 0) response.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);

    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setInt(PLUME::kDeviceIdKey, kStoredId);
    PLUME::resetForTests();
    PLUME::getInstance()->onHttpRequestCompleted(nullptr, &response);
    if (store.getInt(PLUME::kDeviceIdKey, 0) != expectedId(response.statusCode, response.body)) std::abort();
    return 0;
}
