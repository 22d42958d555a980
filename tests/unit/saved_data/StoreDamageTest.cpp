// A store file damaged on disk (cut short, bytes changed, not a database at all) must never
// load partly in silence: it is moved aside untouched, what can be read is carried into a
// fresh file, and the log says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "TestEnvironment.h"
#include "engine/KeyValueStore.h"

namespace {

using engine::KeyValueStore;
namespace fs = std::filesystem;

constexpr size_t kPageSize = 4096;  // SQLite's default page size

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreDamageTest : public vntest::EngineTest {
protected:
    // A real store of 400 values, closed so its journal is folded into the file.
    std::map<std::string, std::string> makeStore(const std::string& path) {
        std::map<std::string, std::string> values;
        KeyValueStore store(path);
        for (int i = 0; i < 400; ++i) {
            const std::string key = "answered_M_" + std::to_string(1000 + i);
            values[key] = std::string(40, static_cast<char>('a' + i % 26)) + std::to_string(i);
            store.setString(key, values[key]);
        }
        EXPECT_TRUE(store.flush());
        return values;
    }
};

TEST_F(StoreDamageTest, DamagedFileIsKeptAsideAndWhatCanBeReadIsRecovered) {
    struct Case {
        const char* name;
        void (*damage)(std::string& bytes);
        bool somethingRecovered;
    };
    const Case cases[] = {
        {"cut to half", [](std::string& b) { b.resize(b.size() / 2); }, true},
        {"cut inside the header page", [](std::string& b) { b.resize(100); }, false},
        // The header of a page in the middle: SQLite keeps no checksums, so bytes changed
        // inside a value would read back changed; a broken page is what it can detect.
        {"bytes flipped in a middle page header",
         [](std::string& b) {
             const size_t page = (b.size() / kPageSize / 2) * kPageSize;
             for (size_t i = page; i < page + 8; ++i) b[i] = static_cast<char>(b[i] ^ 0x5a);
         },
         true},
        {"header overwritten", [](std::string& b) { b.replace(0, 16, "not a database!!"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writableDir() + c.name + ".sqlite";
        const auto original = makeStore(path);
        std::string bytes = readBytes(path);
        ASSERT_FALSE(fs::exists(path + "-wal"));
        c.damage(bytes);
        writeBytes(path, bytes);
        clearLog();

        std::map<std::string, std::string> recovered;
        {
            KeyValueStore store(path);
            ASSERT_EQ(store.state(), KeyValueStore::State::Open);
            // The damaged file is kept byte for byte under a time-stamped name.
            ASSERT_FALSE(store.damagedCopyPath().empty());
            EXPECT_EQ(store.damagedCopyPath().rfind(path + ".damaged-", 0), 0u);
            EXPECT_EQ(readBytes(store.damagedCopyPath()), bytes);
            for (const auto& [key, value] : original)
                if (store.has(key)) recovered[key] = store.getString(key);
            store.setString("after", "written to the fresh file");
            EXPECT_TRUE(store.flush());
        }
        // Every recovered value is the one that was saved, never a damaged one.
        for (const auto& [key, value] : recovered) EXPECT_EQ(value, original.at(key)) << key;
        EXPECT_EQ(!recovered.empty(), c.somethingRecovered) << recovered.size() << " recovered";

        int damageLines = 0;
        for (const auto& line : logLines())
            if (line.find("KeyValueStore: " + path + " is damaged") == 0) ++damageLines;
        EXPECT_EQ(damageLines, 1);
        EXPECT_TRUE(loggedContaining("recovered " + std::to_string(recovered.size()) + " values into a fresh store"));

        // The fresh file holds what was recovered and what came after, and is sound.
        clearLog();
        KeyValueStore reopened(path);
        EXPECT_TRUE(reopened.damagedCopyPath().empty());
        EXPECT_EQ(reopened.getString("after"), "written to the fresh file");
        for (const auto& [key, value] : recovered) EXPECT_EQ(reopened.getString(key), value);
        EXPECT_FALSE(loggedContaining("damaged"));
    }
}

TEST_F(StoreDamageTest, ASecondDamageOnTheSameSecondGetsItsOwnName) {
    const std::string path = writableDir() + "store.sqlite";
    std::string firstCopy;
    for (int round = 0; round < 2; ++round) {
        makeStore(path);
        writeBytes(path, "garbage that is no database at all, repeated " + std::to_string(round));
        KeyValueStore store(path);
        ASSERT_FALSE(store.damagedCopyPath().empty());
        if (round == 0) firstCopy = store.damagedCopyPath();
        else EXPECT_NE(store.damagedCopyPath(), firstCopy);
    }
    EXPECT_EQ(readBytes(firstCopy), "garbage that is no database at all, repeated 0");
}

}  // namespace
