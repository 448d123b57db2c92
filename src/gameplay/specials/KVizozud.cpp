#include "gameplay/specials/KVizozud.h"

int32_t KVizozud::GetNumerOfStandsLeft() {
    int32_t left = 0;
    for (const VizozudInstance& stand : vizozudData.instances)
        if (stand.health > 0) ++left;
    return left;
}
