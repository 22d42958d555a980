// Cloud data comes back from the services kit as the player (or anyone with the file) left
// it. Any text must be taken or refused without a crash: a refused one leaves the document
// as it was, a taken one must survive the next cloud save, which writes the whole document.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GameEngine/DataManager.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {
void setUp() {
    char pattern[] = "/tmp/vnfuzz-cloud-XXXXXX";
    const char* made = mkdtemp(pattern);
    engine::Log::setEchoToStderr(false);
    engine::FileSystem::setWritableDir(std::string(made ? made : "/tmp") + "/");
    engine::KeyValueStore::resetForTests();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (setUp(), true);
    (void)ready;
    DataManager::resetForTests();
    DataManager& manager = *DataManager::getInstance();
    manager.onLoadGameData(R"({"before":"kept"})");
    manager.onLoadGameData(std::string(reinterpret_cast<const char*>(data), size));
    manager.setStorageMode(StorageMode::Cloud);
    manager.saveData("after", 1, true);
    if (!manager.cloudDocument().IsObject() || !manager.cloudDocument().HasMember("after")) std::abort();
    return 0;
}
