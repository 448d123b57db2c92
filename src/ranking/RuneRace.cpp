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
