// Language documents are assets, but a damaged or hand-edited one must only ever give
// fallbacks: the input is the whole document, and every member of it is looked up plainly,
// by index paths and by size.
#include <rapidjson/document.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameEngine/BoundedJsonParser.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {
std::string setUp() {
    char pattern[] = "/tmp/vnfuzz-locale-XXXXXX";
    const char* made = mkdtemp(pattern);
    const std::string dir = std::string(made ? made : "/tmp") + "/";
    engine::Log::setEchoToStderr(false);
    engine::FileSystem::setWritableDir(dir);
    engine::FileSystem::setResourceRoot(dir);
    engine::KeyValueStore::resetForTests();
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::FileSystem::writeFile(dir + "localized_ja.json", text);
    LocaleManager::resetForTests();
    LocaleManager& locale = *LocaleManager::getInstance();

    std::vector<std::string> names = {"", "TEXT_REGIONS", "TEXT_LANGUAGES"};
    rapidjson::Document document;
    BoundedJsonParser::parse(document, text);
    if (document.IsObject())
        for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it)
            names.emplace_back(it->name.GetString(), it->name.GetStringLength());

    const std::vector<std::vector<int>> paths = {{}, {0}, {1}, {-1}, {0, 0}, {1, 2, 0}, {2, 0, 5}, {0, 0, 0, 0}};
    for (const std::string& name : names) {
        (void)locale.getString(name, "");
        (void)locale.getString(name, "fallback");
        for (const auto& path : paths) (void)locale.getString(name, path, "");
        (void)locale.getStringArraySize(name);
    }
    (void)locale.getLanguageString();
    return 0;
}
