#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

class InGameCollectable;
namespace engine {
class GameObject;
}

// The level's table of collectables on the board, and the area collections that the boosters'
// and powers' sweeps run over it right after they have hit the marbles. KMain makes one per
// level attempt.
class InGameCollectableSpawnSystem {
public:
    // Starts the level's live table afresh.
    void Init();

    void AddCollectableToLiveList(InGameCollectable& collectable);
    void RemoveCollectableFromLiveList(InGameCollectable& collectable);

    // The area collections: each scans the live table in its order, then collects what it found
    // from the last to the first, so a collection never changes the table it scans.
    void CollectCollectableRadiusBooster(engine::Vector3 position, double radius);
    // The wedge from the shooter between the two points the wedge destruction turned.
    void CollectCollectableThunderboltBooster(engine::Vector3 leftPoint, engine::Vector3 rightPoint);
    // The strip whose corners the strip destruction has just stored.
    void CollectCollectableInWidth();
    // Marks every second collectable, with a lightning bolt at each; collects nothing.
    void CollectCollectableSuperstormBoosterStarted();
    // Collects the marked ones.
    void CollectCollectableSuperstormBooster();

    // Live collectables' objects in table order (a gone object is skipped).
    std::vector<engine::GameObject*> LiveObjects() const;

private:
    struct Entry {
        uint64_t id = 0;
        engine::Handle<engine::GameObject> object;
        bool used = false;
    };
    template <class Condition>
    std::vector<InGameCollectable*> Eligible(Condition&& condition) const;
    static void CollectAll(const std::vector<InGameCollectable*>& found);

    // Table order is slot order; a new entry takes the slot last freed, as a hash table with a
    // free list does.
    std::vector<Entry> entries_;
    std::vector<size_t> freeSlots_;
};
