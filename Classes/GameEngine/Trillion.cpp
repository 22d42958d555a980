/*
 * Turns elapsed seconds into score at a rate built from the base amount, the current tap level and
 * the items. init() has to come first, as it loads the constants, levels and unlocks the rate is
 * made of; the time mark, fever and total time are read separately by loadLocalTime(). Away time
 * is credited through processAddScore() as well, so it uses up fever and carries fractions in the
 * same way.
 */
#include "GameEngine/Trillion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "GameEngine/DataManager.h"
#include "GameEngine/SaturatingMath.h"
#include "engine/Clock.h"
#include "engine/StringUtils.h"

namespace {
constexpr const char* kKeyScore = "TRILLION_KEY_SCORE";
constexpr const char* kKeyMaxScore = "TRILLION_KEY_MAX_SCORE";
constexpr const char* kKeyTapCount = "TRILLION_KEY_TAP_COUNT";
constexpr const char* kKeyTapScore = "TRILLION_KEY_TAP_SCORE";
// Filled with the tap level, 2 to 6, while the item keys below take indexes from 0. Changing a key
// or its numbering cuts players off from what they saved under it.
constexpr const char* kKeyTapUpgrade = "TRILLION_KEY_TAP_UPGRADE[%d]";
constexpr const char* kKeyItemLevel = "TRILLION_KEY_ITEM_LEVEL[%d]";
constexpr const char* kKeyItemUpgrade = "TRILLION_KEY_ITEM_UPGRADE[%d][%d]";
constexpr const char* kKeyLocalTime = "TRILLION_KEY_LOCAL_TIME";
constexpr const char* kKeyFeverTime = "TRILLION_KEY_FEVER_TIME";
constexpr const char* kKeyTotalTime = "TRILLION_KEY_TOTAL_TIME";

DataManager& saved() { return *DataManager::getInstance(); }

// 64-bit values are stored as decimal text; a missing key reads as "0" and so gives 0.
int64_t loadInt64(const char* key) {
    return std::strtoll(saved().loadData(key, std::string("0"), true).c_str(), nullptr, 10);
}

void saveInt64(const char* key, int64_t value) {
    saved().saveData(key, std::to_string(value), true);
}
}  // namespace

void Trillion::init() {
    res_.loadXML();
    DataManager& data = saved();
    for (int i = 0; i < TrillionRes::kItemCount; ++i) {
        TrillionItem& item = items_[static_cast<size_t>(i)];
        item.info = res_.items[static_cast<size_t>(i)];
        item.level = data.loadData(engine::format(kKeyItemLevel, i), 0, true);
        for (int k = 0; k < 3; ++k)
            item.upgrades[static_cast<size_t>(k)] = data.loadData(engine::format(kKeyItemUpgrade, i, k), false, true);
    }
    tapUnlocked_.fill(false);
    // Level 1 is always unlocked and has no saved key, which is why the loading loop below starts
    // at 2.
    tapUnlocked_[0] = true;
    score_ = loadInt64(kKeyScore);
    maxScore_ = loadInt64(kKeyMaxScore);
    tapCount_ = loadInt64(kKeyTapCount);
    tapScore_ = loadInt64(kKeyTapScore);
    for (int level = 2; level <= TrillionRes::kTapLevels; ++level)
        tapUnlocked_[static_cast<size_t>(level - 1)] = data.loadData(engine::format(kKeyTapUpgrade, level), false, true);
}

int Trillion::getTapLevel() const {
    // Searching from the top ignores gaps: with only levels 2 and 5 unlocked the result is 5.
    for (int level = TrillionRes::kTapLevels; level > 1; --level)
        if (tapUnlocked_[static_cast<size_t>(level - 1)]) return level;
    return 1;
}

int64_t Trillion::getItemProduceRate(int item) const {
    if (item < 0 || item >= TrillionRes::kItemCount) return 0;
    return items_[static_cast<size_t>(item)].produceRate(res_.itemUpgradeBonus);
}

int64_t Trillion::getTotalProduceRate() const {
    // Only the current tap level's amount counts; the amounts of lower levels are not added up.
    int64_t rate = saturatingAdd(res_.baseProduceAmount, res_.tapProduceAmount[static_cast<size_t>(getTapLevel() - 1)]);
    for (int i = 0; i < TrillionRes::kItemCount; ++i) rate = saturatingAdd(rate, getItemProduceRate(i));
    return rate;
}

void Trillion::processAddScore(float seconds) {
    const int64_t rate = getTotalProduceRate();
    double produced = static_cast<double>(rate) * seconds;
    if (res_.feverRatio > 1.0f && res_.feverSecond > 0 && feverTime_ > 0.0f) {
        // Only the part of the stretch covered by fever earns the extra. At rate 10, ratio 3, 5
        // seconds and 2 seconds of fever left, 50 grows by 10 x 2 x 2 to 90.
        const float feverSeconds = std::min(seconds, feverTime_);
        feverTime_ -= seconds;
        produced += static_cast<double>(rate) * feverSeconds * (static_cast<double>(res_.feverRatio) - 1.0);
    }
    const double whole = std::floor(produced);
    // Two stretches worth 1.5 points each add 1 and then 2: the halves kept here make a whole
    // point the second time.
    scoreFraction_ += produced - whole;
    const double carry = std::floor(scoreFraction_);
    scoreFraction_ -= carry;
    addScore(saturatingAdd(clampToInt64(whole), clampToInt64(carry)), false);
}

void Trillion::addScore(int64_t amount, bool save) {
    score_ = saturatingAdd(score_, amount);
    // Spending lowers only score_, so maxScore_ adds up everything earned and is not a peak: from
    // 100 each, +50, -30 and +10 leave 130 and 160.
    if (amount > 0) maxScore_ = saturatingAdd(maxScore_, amount);
    if (save) {
        saveInt64(kKeyScore, score_);
        saveInt64(kKeyMaxScore, maxScore_);
    }
}

int Trillion::loadLocalTime() {
    DataManager& data = saved();
    localTime_ = data.loadData(kKeyLocalTime, 0, true);
    feverTime_ = data.loadData(kKeyFeverTime, 0.0f, true);
    totalTime_ = loadInt64(kKeyTotalTime);
    if (localTime_ == 0) return 0;

    int64_t away = engine::Clock::now() - localTime_;
    // A clock set back counts as no time away, and the cap applies before the reduction. With a
    // cap of 28800, first seconds 7200 and ratio 2, 36000 seconds away become 28800, then 21600 /
    // 2 + 7200 = 18000.
    away = std::max<int64_t>(0, std::min(away, res_.maxSleepSeconds));
    if (res_.sleepFirstSeconds == 0) {
        away /= res_.sleepRatio;
    } else if (away > res_.sleepFirstSeconds) {
        // Saturating: a configuration with negative hours must not overflow.
        away = saturatingAdd(saturatingAdd(away, -res_.sleepFirstSeconds) / res_.sleepRatio, res_.sleepFirstSeconds);
    }
    return static_cast<int>(std::min<int64_t>(away, INT32_MAX));
}

void Trillion::catchUpAwayTime() {
    // 9000 seconds are credited as 3600, 3600 and 1800.
    for (int left = loadLocalTime(); left > 0; left -= kCatchUpChunkSeconds)
        processAddScore(static_cast<float>(std::min(left, kCatchUpChunkSeconds)));
    // Moves the saved time mark to now; otherwise the next start would credit the same stretch
    // again.
    save();
}

void Trillion::save() {
    saveInt64(kKeyTapCount, tapCount_);
    saveInt64(kKeyTapScore, tapScore_);
    // Adding 0 changes nothing and is only there to store both scores.
    addScore(0, true);
    saveLocalTime();
}

void Trillion::saveLocalTime() {
    DataManager& data = saved();
    data.saveData(kKeyLocalTime, static_cast<int>(engine::Clock::now()), true);
    data.saveData(kKeyFeverTime, feverTime_, true);
    saveInt64(kKeyTotalTime, totalTime_);
}
