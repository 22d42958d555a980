#pragma once
#include <array>
#include <cstdint>

/// The configured constants of one idle-score item.
struct TrillionItemInfo {
    int id = 0;                         ///< 1 to 10
    int64_t produceAmount = 0;          ///< production per second per level
    int64_t produceAmountLv10Bonus = 0; ///< extra production per second per full 10 levels
    int64_t baseCost = 0;               ///< price of the first level
    std::array<int, 3> itemUpgradeCost{};
    std::array<int, 3> itemUpgradeUnlockLevel{};
    std::array<int, 2> incCostLevel{};
    std::array<float, 2> incCostRatio{};
    std::array<int64_t, 20> customIncCost{};
    bool customPricing = false;         ///< "CustomIncCost" was given
};
