/*
 * Works out one item's production per second in saturating steps, so large levels and bonuses
 * cannot wrap around.
 */
#include "GameEngine/TrillionItem.h"

#include <cstddef>

#include "GameEngine/SaturatingMath.h"

int64_t TrillionItem::produceRate(const std::array<int, 3>& upgradeBonus) const {
    int64_t rate = saturatingMul(info.produceAmount, level);
    // Whole tens count: level 25 earns the bonus twice, levels 2 to 9 earn none.
    if (level >= 2) rate = saturatingAdd(rate, saturatingMul(info.produceAmountLv10Bonus, level / 10));
    // Goes from the highest upgrade down and stops at the first one bought.
    for (int k = 2; k >= 0; --k) {
        if (upgrades[static_cast<size_t>(k)]) {
            rate = saturatingMul(rate, upgradeBonus[static_cast<size_t>(k)]);
            break;
        }
    }
    return rate;
}
