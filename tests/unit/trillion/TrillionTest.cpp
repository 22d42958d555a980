/*
 * Exercises the score production model and the XML configuration behind it. Tests usually write a
 * small configuration, seed saved keys through DataManager, and then create and init a Trillion,
 * so both inputs must be in place before init(). From there they read production rates, pass time
 * with processAddScore(), or turn the time since the saved mark into credit with loadLocalTime()
 * and catchUpAwayTime(). Saved values and the clock are shared by all Trillion objects in a test,
 * which lets a second object show what the first one stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../saved_data/CommaDecimalLocale.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/Trillion.h"
#include "TestEnvironment.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"

namespace {

constexpr int64_t kHour = 3600;

class TrillionTest : public vntest::EngineTest {
protected:
    /// Assets holding only this configuration (none at all for an empty text).
    void useConfiguration(const std::string& xml) {
        const std::string root = writableDir() + "assets/";
        std::filesystem::create_directories(root + "Trillion");
        // An empty text writes no file, but it does not delete one written by an earlier call in
        // the same folder either.
        if (!xml.empty()) engine::FileSystem::writeFile(root + "Trillion/trillion.xml", xml);
        engine::FileSystem::setResourceRoot(root);
    }
    static std::string configuration(const std::string& body) {
        return "<?xml version=\"1.0\"?><data>" + body + "</data>";
    }
    DataManager& data() { return *DataManager::getInstance(); }
};

TEST_F(TrillionTest, ShippedConfigurationLoadsCleanly) {
    Trillion trillion;
    trillion.init();
    // rfind with position 0 matches at the start of the line alone, so this fails on a line that
    // begins with "Trillion", as the configuration's own error messages do.
    for (const auto& line : logLines()) EXPECT_EQ(line.rfind("Trillion", 0), std::string::npos) << line;
    const TrillionRes& res = trillion.res();
    for (int i = 0; i < TrillionRes::kItemCount; ++i) {
        // An item that was never configured keeps id 0, so matching ids show that the shipped file
        // fills every slot.
        EXPECT_EQ(res.items[static_cast<size_t>(i)].id, i + 1);
        EXPECT_GT(res.items[static_cast<size_t>(i)].produceAmount, 0);
    }
    EXPECT_EQ(res.maxSleepSeconds, 8 * kHour);
    EXPECT_GT(res.sleepRatio, 0);
    EXPECT_GT(trillion.getTotalProduceRate(), 0);
}

// Lists shorter than their array leave zeros (bonus 2, 3, 0), longer ones lose the surplus (the
// fourth unlock level, 99), and a missing element stays zero, like the cost levels. Ids count from
// 1 and are stored one lower, so Id 10 lands in items[9], while 11 and 0 are refused with one log
// line each. A CustomIncCost element is what switches customPricing on.
TEST_F(TrillionTest, ConfigurationArraysDefaultsAndItems) {
    useConfiguration(configuration(
        "<ItemUpgradeBonus>2, 3</ItemUpgradeBonus>"
        "<ItemUpgradeUnlockLevel>10,25,50,99</ItemUpgradeUnlockLevel>"
        "<IncCostRatio>1.5,1.25</IncCostRatio>"
        "<TapScore>1,2,3,4,5,6</TapScore>"
        "<MaxSleepHour>8</MaxSleepHour><SleepFirstHour>1</SleepFirstHour><SleepRatio>2</SleepRatio>"
        "<FeverRatio>2.5</FeverRatio>"
        "<ItemArray>"
        "<Item><Id>3</Id><ProduceAmount>7</ProduceAmount><ItemUpgradeUnlockLevel>5</ItemUpgradeUnlockLevel></Item>"
        "<Item><Id>11</Id><ProduceAmount>1</ProduceAmount></Item>"
        "<Item><Id>0</Id></Item>"
        "<Item><Id>10</Id><CustomIncCost>1,2,3</CustomIncCost></Item>"
        "</ItemArray>"));
    TrillionRes res;
    EXPECT_TRUE(res.loadXML());
    EXPECT_EQ(res.itemUpgradeBonus, (std::array<int, 3>{2, 3, 0}));
    EXPECT_EQ(res.itemUpgradeUnlockLevel, (std::array<int, 3>{10, 25, 50}));
    EXPECT_EQ(res.incCostLevel, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(res.incCostRatio, (std::array<float, 2>{1.5f, 1.25f}));
    EXPECT_EQ(res.tapScore[5], 6);
    EXPECT_EQ(res.sleepFirstSeconds, kHour);
    EXPECT_EQ(res.feverRatio, 2.5f);

    const TrillionItemInfo& third = res.items[2];
    EXPECT_EQ(third.id, 3);
    EXPECT_EQ(third.produceAmount, 7);
    // The item gives a single value, 5, which replaces the first default; 25 and 50 are kept from
    // the shared list.
    EXPECT_EQ(third.itemUpgradeUnlockLevel, (std::array<int, 3>{5, 25, 50}));  // own first piece over defaults
    EXPECT_EQ(third.incCostRatio, res.incCostRatio);
    EXPECT_FALSE(third.customPricing);
    EXPECT_TRUE(res.items[9].customPricing);
    EXPECT_EQ(res.items[9].customIncCost[2], 3);
    EXPECT_EQ(res.items[9].customIncCost[3], 0);
    EXPECT_EQ(res.items[0].id, 0);  // never configured
    int outOfRange = 0;
    for (const auto& line : logLines()) outOfRange += line == "TrillionRes error: ID out range!";
    EXPECT_EQ(outOfRange, 2);
}

TEST_F(TrillionTest, FractionsInTheConfigurationDoNotFollowTheProcessLocale) {
    const CommaDecimalLocale comma(writableDir());
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    TrillionRes res;
    EXPECT_TRUE(res.loadText(configuration("<IncCostRatio>1.15, 1.07</IncCostRatio><FeverRatio>2.5</FeverRatio>"
                                           "<ItemArray><Item><Id>1</Id><IncCostRatio>1.25</IncCostRatio></Item>"
                                           "</ItemArray>")));
    EXPECT_EQ(res.incCostRatio, (std::array<float, 2>{1.15f, 1.07f}));
    EXPECT_EQ(res.feverRatio, 2.5f);
    EXPECT_EQ(res.items[0].incCostRatio, (std::array<float, 2>{1.25f, 1.07f}));
}

TEST_F(TrillionTest, MissingOrBrokenConfigurationLeavesEverythingZero) {
    // No file, XML cut off in the middle, and a wrong root element. The case without a file has to
    // come first, because a trillion.xml written by another case would still be there.
    for (const std::string& xml : {std::string(), std::string("<data><BaseProduceAmount>5"), std::string("<other/>")}) {
        useConfiguration(xml);
        // Drops the messages of the previous case, which would otherwise satisfy the checks below.
        clearLog();
        Trillion trillion;
        trillion.init();
        EXPECT_TRUE(logged("TrillionRes loadXML error!")) << xml;
        EXPECT_TRUE(logged("TrillionRes: SleepRatio is 0, away time counts in full.")) << xml;
        EXPECT_EQ(trillion.getTotalProduceRate(), 0) << xml;
        EXPECT_EQ(trillion.res().maxSleepSeconds, 0) << xml;
        trillion.processAddScore(100.0f);
        EXPECT_EQ(trillion.score(), 0) << xml;
    }
}

// Away time is first capped at MaxSleepHour; the part within SleepFirstHour counts in full and the
// rest is divided by SleepRatio. Three hours give 3600 + 7200 / 2 = 7200 seconds. Twenty hours are
// capped to eight and give 3600 + 25200 / 2 = 16200. A ratio of 0 means no reduction, not a
// division by zero, and a mark in the future (away -500) gives 0.
TEST_F(TrillionTest, AwayTimeIsCappedAndReduced) {
    const struct {
        const char* sleep;
        int64_t away;
        int credited;
    } cases[] = {
        {"<MaxSleepHour>8</MaxSleepHour><SleepFirstHour>1</SleepFirstHour><SleepRatio>2</SleepRatio>", 3 * kHour, 7200},
        {"<MaxSleepHour>8</MaxSleepHour><SleepFirstHour>1</SleepFirstHour><SleepRatio>2</SleepRatio>", 20 * kHour, 16200},
        {"<MaxSleepHour>8</MaxSleepHour><SleepFirstHour>1</SleepFirstHour><SleepRatio>2</SleepRatio>", 1800, 1800},
        {"<MaxSleepHour>8</MaxSleepHour><SleepFirstHour>1</SleepFirstHour><SleepRatio>2</SleepRatio>", -500, 0},
        {"<MaxSleepHour>8</MaxSleepHour><SleepFirstHour>0</SleepFirstHour><SleepRatio>4</SleepRatio>", 2 * kHour, 1800},
        {"<MaxSleepHour>8</MaxSleepHour><SleepFirstHour>1</SleepFirstHour><SleepRatio>0</SleepRatio>", 3 * kHour, 10800},
        {"<MaxSleepHour>8</MaxSleepHour><SleepRatio>0</SleepRatio>", 9 * kHour, 28800},
    };
    for (const auto& c : cases) {
        useConfiguration(configuration(c.sleep));
        const int64_t now = engine::Clock::now();
        data().saveData("TRILLION_KEY_LOCAL_TIME", static_cast<int>(now - c.away), true);
        Trillion trillion;
        trillion.init();
        EXPECT_EQ(trillion.loadLocalTime(), c.credited) << c.sleep << " away " << c.away;
    }
}

TEST_F(TrillionTest, FirstStartCreditsNoAwayTime) {
    useConfiguration(configuration("<BaseProduceAmount>1</BaseProduceAmount><MaxSleepHour>8</MaxSleepHour>"
                                   "<SleepRatio>1</SleepRatio>"));
    Trillion trillion;
    trillion.init();
    // Without a saved mark the credit is 0. Were the missing mark taken as epoch 0, the cap of 8
    // hours would apply and the score would start at 28800.
    EXPECT_EQ(trillion.loadLocalTime(), 0);
    trillion.catchUpAwayTime();
    EXPECT_EQ(trillion.score(), 0);
    EXPECT_EQ(data().loadData("TRILLION_KEY_LOCAL_TIME", 0, true), static_cast<int>(engine::Clock::now()));
}

TEST_F(TrillionTest, ItemProductionWithLevelBonusAndHighestUpgrade) {
    useConfiguration(configuration("<ItemUpgradeBonus>2,3,4</ItemUpgradeBonus><ItemArray>"
                                   "<Item><Id>1</Id><ProduceAmount>2</ProduceAmount>"
                                   "<ProduceAmountLv10Bonus>5</ProduceAmountLv10Bonus></Item>"
                                   "</ItemArray>"));
    // The rate is amount times level, plus the bonus once for each full ten levels, times the
    // bonus of the highest upgrade bought. Level 25 gives 2 * 25 + 5 * 2 = 60. With upgrades 0 and
    // 2 this becomes 60 * 4 = 240, since the factors 2 and 4 are not multiplied together.
    const struct {
        int level;
        bool upgrades[3];
        int64_t rate;
    } cases[] = {
        {0, {false, false, false}, 0},   {1, {false, false, false}, 2},  {9, {false, false, false}, 18},
        {10, {false, false, false}, 25}, {25, {false, false, false}, 60}, {25, {true, false, true}, 240},
        {25, {true, false, false}, 120}, {25, {false, true, false}, 180},
    };
    for (const auto& c : cases) {
        data().saveData("TRILLION_KEY_ITEM_LEVEL[0]", c.level, true);
        // Writes all three flags, the false ones too, so that upgrades of the previous row do not
        // carry over.
        for (int k = 0; k < 3; ++k)
            data().saveData("TRILLION_KEY_ITEM_UPGRADE[0][" + std::to_string(k) + "]", c.upgrades[k], true);
        Trillion trillion;
        trillion.init();
        EXPECT_EQ(trillion.getItemProduceRate(0), c.rate) << "level " << c.level;
        EXPECT_EQ(trillion.getTotalProduceRate(), c.rate);
    }
}

TEST_F(TrillionTest, TotalProductionAddsBaseTapLevelAndItems) {
    useConfiguration(configuration("<BaseProduceAmount>3</BaseProduceAmount>"
                                   "<TapProduceAmount>0,10,20,30,40,50</TapProduceAmount><ItemArray>"
                                   "<Item><Id>2</Id><ProduceAmount>1</ProduceAmount></Item>"
                                   "<Item><Id>7</Id><ProduceAmount>100</ProduceAmount></Item>"
                                   "</ItemArray>"));
    // Saved item levels are indexed from 0: [1] belongs to Id 2 and [6] to Id 7.
    data().saveData("TRILLION_KEY_ITEM_LEVEL[1]", 4, true);
    data().saveData("TRILLION_KEY_ITEM_LEVEL[6]", 1, true);
    // Upgrade 3 alone makes the tap level 3, with no need for 1 and 2. Level 3 takes the third
    // TapProduceAmount, 20.
    data().saveData("TRILLION_KEY_TAP_UPGRADE[3]", true, true);
    Trillion trillion;
    trillion.init();
    EXPECT_EQ(trillion.getTapLevel(), 3);
    EXPECT_EQ(trillion.getTotalProduceRate(), 3 + 20 + 4 + 100);
}

TEST_F(TrillionTest, FractionsCarryToTheNextCredit) {
    useConfiguration(configuration("<BaseProduceAmount>3</BaseProduceAmount>"));
    Trillion trillion;
    trillion.init();
    // Half a second at rate 3 is 1.5: 1 is credited and 0.5 kept. The next half second makes 2.0,
    // so the score reaches 3; dropping the fraction would leave it at 2.
    trillion.processAddScore(0.5f);
    EXPECT_EQ(trillion.score(), 1);
    trillion.processAddScore(0.5f);
    EXPECT_EQ(trillion.score(), 3);
    EXPECT_EQ(trillion.maxScore(), 3);
}

TEST_F(TrillionTest, FeverMultipliesProductionWhileItLasts) {
    useConfiguration(configuration("<BaseProduceAmount>10</BaseProduceAmount>"
                                   "<FeverSecond>30</FeverSecond><FeverRatio>2</FeverRatio>"));
    data().saveData("TRILLION_KEY_FEVER_TIME", 5.0f, true);
    Trillion trillion;
    trillion.init();
    trillion.loadLocalTime();
    trillion.processAddScore(10.0f);
    // Ten seconds at rate 10 give 100, and the 5 seconds of fever left add their production once
    // more at ratio 2. Fever time keeps running below zero, to 5 - 10 = -5, and the next ten
    // seconds earn the plain 100.
    EXPECT_EQ(trillion.score(), 100 + 50);
    EXPECT_EQ(trillion.feverTime(), -5.0f);
    trillion.processAddScore(10.0f);
    EXPECT_EQ(trillion.score(), 250);
}

TEST_F(TrillionTest, CatchUpCreditsAwayTimeInHourChunksAndSaves) {
    useConfiguration(configuration("<BaseProduceAmount>2</BaseProduceAmount><MaxSleepHour>8</MaxSleepHour>"
                                   "<SleepFirstHour>1</SleepFirstHour><SleepRatio>2</SleepRatio>"));
    const int64_t now = engine::Clock::now();
    data().saveData("TRILLION_KEY_LOCAL_TIME", static_cast<int>(now - 20 * kHour), true);
    data().saveData("TRILLION_KEY_SCORE", std::string("1000"), true);
    Trillion trillion;
    trillion.init();
    trillion.catchUpAwayTime();
    // The 20 hours shrink to 16200 credited seconds, which is four and a half hours, so the
    // remainder after the whole hours must be credited too.
    EXPECT_EQ(trillion.score(), 1000 + 2 * 16200);
    EXPECT_EQ(data().loadData("TRILLION_KEY_SCORE", std::string(), true), std::to_string(1000 + 2 * 16200));
    EXPECT_EQ(data().loadData("TRILLION_KEY_LOCAL_TIME", 0, true), static_cast<int>(now));

    Trillion again;
    again.init();
    EXPECT_EQ(again.loadLocalTime(), 0);  // the time mark moved to now
}

// Uses amounts beyond 32 bits, so a score narrowed to int on the way to the store or back would
// show. The deduction of 1000 lowers the score but not the maximum, which stays at 5000000000.
TEST_F(TrillionTest, SavedStateSurvivesARestart) {
    useConfiguration(configuration("<BaseProduceAmount>1</BaseProduceAmount>"));
    data().saveData("TRILLION_KEY_TAP_COUNT", std::string("12"), true);
    data().saveData("TRILLION_KEY_TAP_SCORE", std::string("9000000000"), true);
    data().saveData("TRILLION_KEY_TOTAL_TIME", std::string("77"), true);
    data().saveData("TRILLION_KEY_FEVER_TIME", 2.5f, true);
    {
        Trillion trillion;
        trillion.init();
        trillion.loadLocalTime();
        trillion.addScore(5000000000LL, false);
        trillion.addScore(-1000, false);
        trillion.save();
    }
    // Drops the DataManager instance, so the second Trillion cannot simply read values held by the
    // first one's.
    DataManager::resetForTests();
    Trillion restarted;
    restarted.init();
    restarted.loadLocalTime();
    EXPECT_EQ(restarted.score(), 4999999000LL);
    EXPECT_EQ(restarted.maxScore(), 5000000000LL);
    EXPECT_EQ(restarted.tapCount(), 12);
    EXPECT_EQ(restarted.tapScore(), 9000000000LL);
    EXPECT_EQ(restarted.totalTime(), 77);
    EXPECT_EQ(restarted.feverTime(), 2.5f);
}

// The three keys get raw text that was never enciphered. Score and fever time fall back to 0. The
// time mark exists, so this is not treated as a first start, and the credit is the full cap of one
// hour, undivided at ratio 1.
TEST_F(TrillionTest, UndecipherableSavedStateDoesNotBreakLoading) {
    useConfiguration(configuration("<BaseProduceAmount>1</BaseProduceAmount><MaxSleepHour>1</MaxSleepHour>"
                                   "<SleepRatio>1</SleepRatio>"));
    for (const char* key : {"TRILLION_KEY_SCORE", "TRILLION_KEY_LOCAL_TIME", "TRILLION_KEY_FEVER_TIME"})
        data().saveDataLocal(key, "garbage!", false);
    Trillion trillion;
    trillion.init();
    EXPECT_EQ(trillion.score(), 0);
    // An undecipherable time mark reads as -1: far in the past, so the cap applies.
    EXPECT_EQ(trillion.loadLocalTime(), 3600);
    EXPECT_EQ(trillion.feverTime(), 0.0f);
}

}  // namespace
