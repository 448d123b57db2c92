#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class KBall;
namespace engine {
class Text;
}

// Special items: arena crowns and ranking-event ornaments carried by marbles. The numbers of
// the marbles that carry one are drawn when the level starts. The component sits on the item
// graphic a marble carries and keeps it upright while the marble rolls.
class KSpecialArenaItem : public engine::Component {
public:
    // The flying item waits this long, then flies this long to the ranking HUD's crown.
    static constexpr float FlyDelay = 0.4f;
    static constexpr float FlyTime = 0.7f;
    // The items' rotation about the view axis: the level camera's, which stands at 90 on a
    // portrait screen, so an item reads upright whichever way the board is turned.
    static constexpr float PortraitRotation = 90;
    static float UprightRotation();

    void LateUpdate() override;

    // Every destroyed marble, right after its firefly is released: one carrying an item sends it
    // to the ranking HUD.
    static void DestroyingBall(KBall& ball);
    // Counts `value` into the level's items at once and flies an item from `position` to the
    // ranking HUD's crown, whose counter rises by `value` when it lands. `withAmmount` shows
    // "+value" on the item.
    static void SpawnFlyingItem(engine::Vector3 position, int32_t value, bool withAmmount);

    // Redraws in a row that may hit numbers already taken before no further item is drawn.
    static constexpr int32_t maxRedraws = 1001;
    // The bound of the draws on timed and boss levels.
    static constexpr int32_t timedBound = 200;

    // Marble numbers that carry an item, ascending.
    static inline std::vector<int32_t> itemIndexes;
    static inline int32_t currentIndex = 0;
    static inline int32_t itemIndexesCount = 0;

    // The level's first frame: how many items and on which marble numbers.
    static void CreateIndexList();
    // How many items this level shows: the arena's count (none on a level already scored), else
    // the ranking event's ornaments for the level.
    static int32_t ItemCount();
    // How many marbles the level is expected to insert.
    static int32_t UpperBound();

    // Offered each new marble after the firefly. True when it carries an item now; the feed
    // then attaches the graphic.
    static bool AddSpecialItemSprite(KBall& ball);
    static void AttachGraphic(KBall& ball);
    // A marble with an item went back to the pool before it reached the path: the item is
    // offered again.
    static void GiveBack();
};
