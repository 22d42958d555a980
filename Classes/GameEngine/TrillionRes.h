#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "GameEngine/TrillionItemInfo.h"

/// The idle-score module's constants, read from the XML configuration. Arrays are the
/// element's text split at commas; missing elements and missing pieces stay 0.
struct TrillionRes {
    static constexpr int kItemCount = 10;
    static constexpr int kTapLevels = 6;
    static constexpr const char* kFile = "Trillion/trillion.xml";

    std::array<int, 3> itemUpgradeBonus{};
    std::array<int, 3> itemUpgradeUnlockLevel{};
    std::array<int, 2> incCostLevel{};
    std::array<float, 2> incCostRatio{};
    std::array<int64_t, kTapLevels> tapScore{};
    std::array<int64_t, kTapLevels> tapCost{};
    std::array<int64_t, kTapLevels> tapUpgradeUnlockCount{};
    std::array<int64_t, kTapLevels> tapProduceAmount{};
    int64_t baseProduceAmount = 0;
    int64_t maxSleepSeconds = 0;    ///< "MaxSleepHour" in seconds
    int64_t sleepFirstSeconds = 0;  ///< "SleepFirstHour" in seconds
    int64_t sleepRatio = 0;         ///< "SleepRatio"; 0 (missing) is taken as 1 once loaded
    int64_t feverSecond = 0;
    float feverRatio = 0.0f;
    /// Item i holds the configuration of Id i + 1 (all 0 when the configuration names none).
    std::array<TrillionItemInfo, kItemCount> items{};

    /// Reads the configuration asset; false (logged, every constant 0) when it is missing
    /// or is not XML.
    bool loadXML(const std::string& file = kFile);
    /// The same from XML text.
    bool loadText(const std::string& xml);

private:
    void mendSleepRatio();
};
