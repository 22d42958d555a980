#include "engine/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
    static std::mt19937 gen(5489u);
    return gen;
}
}  // namespace

void Random::seed(uint32_t value) { generator().seed(value); }

int Random::intInRange(int lo, int hi) {
    if (hi <= lo) return lo;
    // Rejection sampling over the raw 32-bit output keeps draws identical across standard
    // libraries, unlike std::uniform_int_distribution.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = generator()();
    } while (draw >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(draw % span));
}

}  // namespace engine
