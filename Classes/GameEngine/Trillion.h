#pragma once
#include <array>
#include <cstdint>

#include "GameEngine/TrillionItem.h"
#include "GameEngine/TrillionRes.h"

/// The idle-score module: a 64-bit score that grows by a production rate per second made
/// of a base amount, the tap level's amount and ten items, with a temporary fever
/// multiplier and a capped, reduced credit for time away. Constants come from
/// "Trillion/trillion.xml", state from the saved data (enciphered). Main thread.
class Trillion {
public:
    /// Longest stretch credited by one processAddScore() when catching up.
    static constexpr int kCatchUpChunkSeconds = 3600;

    /// Reads the configuration, makes the ten items and loads the saved state.
    void init();

    /// Loads the saved time mark, fever and total time; returns the away seconds to credit
    /// (0 on a first start).
    int loadLocalTime();
    /// Credits production for `seconds`, carrying fractions of a point to the next call.
    void processAddScore(float seconds);
    /// Credits the away time in chunks of at most an hour, then saves everything.
    void catchUpAwayTime();

    /// Saves counters, score and times.
    void save();
    /// Saves the time mark (now), the fever left and the total time.
    void saveLocalTime();

    /// Adds `amount` (positive amounts also to maxScore); with `save` stores both scores.
    void addScore(int64_t amount, bool save);

    int64_t getTotalProduceRate() const;
    int64_t getItemProduceRate(int item) const;
    /// Highest unlocked tap level, 1 to 6.
    int getTapLevel() const;

    int64_t score() const { return score_; }
    int64_t maxScore() const { return maxScore_; }
    int64_t tapCount() const { return tapCount_; }
    int64_t tapScore() const { return tapScore_; }
    float feverTime() const { return feverTime_; }
    int64_t totalTime() const { return totalTime_; }
    const TrillionRes& res() const { return res_; }
    const TrillionItem& item(int index) const { return items_[static_cast<size_t>(index)]; }

private:
    TrillionRes res_;
    std::array<TrillionItem, TrillionRes::kItemCount> items_{};
    std::array<bool, TrillionRes::kTapLevels> tapUnlocked_{};
    int64_t score_ = 0;
    int64_t maxScore_ = 0;
    int64_t tapCount_ = 0;
    int64_t tapScore_ = 0;
    int localTime_ = 0;
    float feverTime_ = 0.0f;
    int64_t totalTime_ = 0;
    double scoreFraction_ = 0.0;
};
