/*
 * Draws the marker at 1.3 times its size for a boss level and shows it.
 */
#include "events/legacy/SeasonalTicketPin.h"

#include "engine/GameObject.h"

void SeasonalTicketPin::Initialize(bool isBossLevel) {
    bossLevel = isBossLevel;
    const float scale = isBossLevel ? 1.3f : 1.0f;
    gameObject().transform().SetLocalScale({scale, scale, 1});
    gameObject().SetActive(true);
}
