/*
 * Picks one of the candidate level numbers listed for an event level.
 */
#include "colorsort/event/AlchemistConfig.h"

#include "foundation/Extensions.h"

namespace ColorSort {

int32_t AlchemistLevelData::GetLevel() const {
    return Extensions::GetRandomElement(Level);
}

}  // namespace ColorSort
