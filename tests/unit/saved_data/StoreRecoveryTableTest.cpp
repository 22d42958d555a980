// How much of a saved game comes back from a damaged file: a store of 154 values, reopened
// once (a launch whose check passed), then 12 values changed and 6 added in play, is cut at a
// table of offsets or has one bit flipped at each of 40 places; the reopened store must hold
// every value the last good launch had, each either as then or as changed later, and say in
// the log when it had to recover. The table of values recovered per case is printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "engine/KeyValueStore.h"

namespace {

using engine::KeyValueStore;
namespace fs = std::filesystem;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class StoreRecoveryTableTest : public vntest::EngineTest {
protected:
    static constexpr int kLaunchValues = 154;

    void SetUp() override {
        vntest::EngineTest::SetUp();
        const std::string path = writableDir() + "made.sqlite";
        {
            KeyValueStore store(path);
            for (int i = 0; i < kLaunchValues; ++i) {
                const std::string key = "answered_M_" + std::to_string(100 + i);
                store.setString(key, "launch value " + std::to_string(i) + std::string(30, 'a' + i % 26));
                ASSERT_TRUE(store.flush());
            }
        }
        {
            // The launch whose check passes, then some play.
            KeyValueStore store(path);
            for (int i = 0; i < kLaunchValues; ++i) atLaunch_[key(i)] = store.getString(key(i));
            for (int i = 0; i < 18; ++i) {
                const std::string k = key(i * 13 % (kLaunchValues + 6));
                store.setString(k, "played value " + std::to_string(i));
                latest_[k] = store.getString(k);
                ASSERT_TRUE(store.flush());
            }
        }
        good_ = readBytes(path);
        backup_ = readBytes(path + KeyValueStore::kBackupSuffix);
    }

    static std::string key(int i) { return "answered_M_" + std::to_string(100 + i); }

    struct Outcome {
        size_t launchValuesBack = 0;  // values of the last good launch that came back right
        size_t missing = 0;           // values of the last good launch that did not come back
        size_t changed = 0;           // values that came back as text never saved under the key
        bool logged = false;
    };

    // Opens a copy of the made store damaged as `bytes` (with the backup beside it).
    Outcome reopen(const std::string& name, const std::string& bytes) {
        const std::string path = writableDir() + name + ".sqlite";
        std::ofstream(path, std::ios::binary) << bytes;
        if (!backup_.empty()) std::ofstream(path + KeyValueStore::kBackupSuffix, std::ios::binary) << backup_;
        clearLog();
        Outcome outcome;
        KeyValueStore store(path);
        for (const auto& [k, value] : atLaunch_) {
            if (!store.has(k)) {
                ++outcome.missing;
                continue;
            }
            const std::string found = store.getString(k);
            const auto later = latest_.find(k);
            if (found == value || (later != latest_.end() && found == later->second))
                ++outcome.launchValuesBack;
            else
                ++outcome.changed;
        }
        outcome.logged = loggedContaining("is damaged");
        return outcome;
    }

    std::map<std::string, std::string> atLaunch_;
    std::map<std::string, std::string> latest_;
    std::string good_;
    std::string backup_;
};

TEST_F(StoreRecoveryTableTest, EveryValueOfTheLastGoodLaunchComesBackFromCutsAndFlippedBits) {
    ASSERT_GT(good_.size(), 4096u);
    std::vector<size_t> cuts = {0, 16, 100, 511};
    for (size_t at = 1024; at < good_.size(); at += 1024) cuts.push_back(at);
    cuts.push_back(good_.size() - 1);

    std::printf("file %zu bytes; cut at   values back (of %d)  changed  logged\n", good_.size(), kLaunchValues);
    int cutsLosingValues = 0;
    for (const size_t at : cuts) {
        const Outcome o = reopen("cut-" + std::to_string(at), good_.substr(0, at));
        std::printf("%8zu   %3zu   %3zu   %s\n", at, o.launchValuesBack, o.changed, o.logged ? "yes" : "no");
        cutsLosingValues += o.launchValuesBack < kLaunchValues ? 1 : 0;
        EXPECT_EQ(o.launchValuesBack, static_cast<size_t>(kLaunchValues)) << "cut at " << at;
        EXPECT_TRUE(o.logged) << "cut at " << at;
    }

    std::mt19937 random(2121);
    std::uniform_int_distribution<size_t> place(0, good_.size() * 8 - 1);
    int flipsLosingValues = 0, flipsSilentLoss = 0, flipsChangingValues = 0;
    std::printf("bit flipped   values back (of %d)  changed  logged\n", kLaunchValues);
    for (int n = 0; n < 40; ++n) {
        const size_t bit = place(random);
        std::string bytes = good_;
        bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
        const Outcome o = reopen("flip-" + std::to_string(n), bytes);
        std::printf("%11zu   %3zu   %3zu   %s\n", bit, o.launchValuesBack, o.changed, o.logged ? "yes" : "no");
        if (o.missing > 0) {
            ++flipsLosingValues;
            flipsSilentLoss += o.logged ? 0 : 1;
        }
        flipsChangingValues += o.changed > 0 ? 1 : 0;
        // SQLite keeps no checksums: a flip inside a value's bytes reads back as another
        // value, which no check can tell from a saved one. No value may go missing.
        EXPECT_EQ(o.missing, 0u) << "bit " << bit;
    }
    std::printf("cuts losing values: %d of %zu; flips losing values: %d of 40 (%d without a log line), flips "
                "changing a value: %d\n",
                cutsLosingValues, cuts.size(), flipsLosingValues, flipsSilentLoss, flipsChangingValues);
    EXPECT_EQ(flipsSilentLoss, 0);
}

}  // namespace
