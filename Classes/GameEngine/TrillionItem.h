#pragma once
#include <array>
#include <cstdint>

#include "GameEngine/TrillionItemInfo.h"

/// One idle-score item: its configuration, its level and which of its three upgrades were
/// bought.
struct TrillionItem {
    TrillionItemInfo info;
    int level = 0;
    std::array<bool, 3> upgrades{};

    /// Production per second: "ProduceAmount" x level, plus the per-10-levels bonus from
    /// level 2 on, times the bonus of the highest upgrade bought (bonuses do not combine).
    int64_t produceRate(const std::array<int, 3>& upgradeBonus) const;
};
