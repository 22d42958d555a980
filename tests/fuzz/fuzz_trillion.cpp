// The idle-score configuration: any text must load (or be refused) without a crash, and
// production, fever and away-time arithmetic on whatever numbers it holds must stay
// defined.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GameEngine/DataManager.h"
#include "GameEngine/Trillion.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {
std::string setUp() {
    char pattern[] = "/tmp/vnfuzz-trillion-XXXXXX";
    const char* made = mkdtemp(pattern);
    const std::string dir = std::string(made ? made : "/tmp") + "/";
    engine::Log::setEchoToStderr(false);
    engine::FileSystem::setWritableDir(dir);
    engine::FileSystem::setResourceRoot(dir);
    engine::FileSystem::writeFile(dir + "Trillion/.keep", "");
    engine::KeyValueStore::resetForTests();
    engine::Clock::setNow(1767225600);
    DataManager& data = *DataManager::getInstance();
    // A player away for a day with some items, upgrades, a tap level and fever left.
    data.saveData("TRILLION_KEY_LOCAL_TIME", 1767225600 - 86400, true);
    data.saveData("TRILLION_KEY_FEVER_TIME", 12.5f, true);
    data.saveData("TRILLION_KEY_SCORE", std::string("9000000000000000000"), true);
    for (int i = 0; i < 10; ++i) data.saveData("TRILLION_KEY_ITEM_LEVEL[" + std::to_string(i) + "]", 10 * i + 5, true);
    data.saveData("TRILLION_KEY_ITEM_UPGRADE[3][2]", true, true);
    data.saveData("TRILLION_KEY_TAP_UPGRADE[4]", true, true);
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);

    TrillionRes res;
    (void)res.loadText(text);

    engine::FileSystem::writeFile(dir + "Trillion/trillion.xml", text);
    Trillion trillion;
    trillion.init();
    const int away = trillion.loadLocalTime();
    for (int left = away > 8 * 3600 ? 8 * 3600 : away; left > 0; left -= 3600)
        trillion.processAddScore(static_cast<float>(left < 3600 ? left : 3600));
    trillion.processAddScore(0.5f);
    for (int i = -1; i <= TrillionRes::kItemCount; ++i) (void)trillion.getItemProduceRate(i);
    return 0;
}
