#include "gameplay/KRechainer.h"

bool KRechainer::isSomethingDestroyed = false;
std::array<int32_t, 3> KRechainer::sums{};
std::array<engine::Vector3, 3> KRechainer::poss{};
engine::Vector3 KRechainer::positionOfScore{};

void KRechainer::SomethingDestroyed(int32_t match3, int32_t special, int32_t booster,
                                    engine::Vector3 position) {
    isSomethingDestroyed = true;
    FillSums(match3, special, booster, position);
}

void KRechainer::FillSums(int32_t match3, int32_t special, int32_t booster, engine::Vector3 position) {
    const std::array<int32_t, 3> counts{match3, special, booster};
    for (int32_t kind = MATCH3; kind <= BOOSTER; ++kind) {
        if (counts[kind] == 0) continue;
        sums[kind] += counts[kind];
        poss[kind] = position;
        return;
    }
}

void KRechainer::RestartSums() {
    sums = {};
    positionOfScore = {};
}
