#include "ranking/RuneRace.h"

std::string RuneRace::PowerUpActivationName(PowerUpActivation activation) {
    switch (activation) {
        case PowerUpActivation::None:
            return "None";
        case PowerUpActivation::MagnetByNormalBall:
            return "MagnetByNormalBall";
        case PowerUpActivation::MagnetByChakraBall:
            return "MagnetByChakraBall";
        case PowerUpActivation::MagnetByBooster:
            return "MagnetByBooster";
        case PowerUpActivation::DoubleByNormalBall:
            return "DoubleByNormalBall";
        case PowerUpActivation::DoubleByChakraBall:
            return "DoubleByChakraBall";
        case PowerUpActivation::DoubleByBooster:
            return "DoubleByBooster";
        case PowerUpActivation::SpawnByNormalBall:
            return "SpawnByNormalBall";
        case PowerUpActivation::SpawnByChakraBall:
            return "SpawnByChakraBall";
        case PowerUpActivation::SpawnByBooster:
            return "SpawnByBooster";
    }
    return std::to_string(static_cast<int32_t>(activation));
}

std::vector<std::pair<std::string, int32_t>> RuneRace::GetAmountOfCollectedRunes() const {
    const bool full = amounts.size() >= 4;
    auto at = [&](size_t index) { return full ? amounts[index] : 0; };
    return {{"Rune1", at(3)}, {"Rune2", at(2)}, {"Rune5", at(1)}, {"Rune10", at(0)}};
}
