#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"

class InGameCollectable;
namespace engine {
class GameObject;
}

// A free spot on the board that a spawner may put a collectable on. It counts as taken while its
// countdown runs: every place starts taken, and a collectable standing near it keeps it so.
class SpawnablePlace {
public:
    SpawnablePlace(int32_t id, engine::Vector3 position, float countdown)
        : id_(id), position_(position), countdown(countdown) {}

    int32_t id() const { return id_; }
    engine::Vector3 position() const { return position_; }
    bool Full() const { return countdown > 0; }

private:
    int32_t id_;
    engine::Vector3 position_;

public:
    // Seconds until the place counts as free.
    float countdown;
};

// The level's collectables on the board and the places that spawners may put more on. At level
// start a jittered grid is laid over the field and every point near a path, a hole, a shooter
// stand, a boss stand, a charm coordinate or a HUD corner is struck out, then the points that
// crowd each other. The area collections of boosters and powers run over its live table right
// after they have hit the marbles. KMain makes one per level attempt.
class InGameCollectableSpawnSystem {
public:
    static constexpr float BlockerRadius = 0.5f;
    static constexpr float ResetCountdown = 2.0f;
    static constexpr float MinDistanceToPath = 0.5f;
    static constexpr float MinDistanceToHole = 1.0f;
    static constexpr float MinDistanceFromStandX = 3.5f;
    static constexpr float MinDistanceFromStandY = 2.5f;
    static constexpr float MinDistanceToCharm = 1.0f;
    static constexpr float MinDistanceToVizozudStand = 0.8f;
    static constexpr float MinDistanceBetweenEachPoint = 0.5f;
    static constexpr float LevelPathPointsMinimalDistance = 0.5f;
    static constexpr float RandomOffsetMin = 0.1f;
    static constexpr float RandomOffsetMax = 0.2f;
    static constexpr int32_t GridHalfWidth = 10;
    static constexpr int32_t GridHalfHeight = 6;
    static constexpr float GridStep = 0.5f;
    static constexpr float ScoreboardCornerX = -2.0f, ScoreboardCornerY = 2.9f;
    static constexpr float JewelHudCornerX = -4.9f, JewelHudCornerY = 2.4f;
    static constexpr float ChakraHudCornerX = -2.75f, ChakraHudCornerY = 5.05f;
    static constexpr float PLBColorBombCornerX = -5.0f, PLBColorBombCornerY = 2.6f;
    static constexpr float IndividualCheckDistance = 0.5f;
    // Builds tried before a field with too few places is taken as it is.
    static constexpr int32_t MaxBuilds = 3;

    // Draws from the collectables' own generator unless given one, so the board's collectables
    // never shift the marbles' draws.
    explicit InGameCollectableSpawnSystem(engine::Random* random = nullptr);

    // The process-wide generator of the level's collectables; a seeded run reseeds it.
    static engine::Random& randomGenerator();

    // Builds the places for the current level: once the paths, the shooter and the boss are set.
    void Init();
    // Every rendered frame while the level is not paused: the occupancy countdowns.
    void Update();
    // A random free place, or false when none is free. The place stays free until the
    // collectable put there is seen by the next frame's step.
    bool RequestRandomEmptySlot(SpawnablePlace& spawnablePlace);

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
    // A gun bullet: collects the first collectable within reach of the point.
    bool CollideWithAny(engine::Vector2 checkAgainst, InGameCollectable*& hitCollectable);

    // Live collectables' objects in table order (a gone object is skipped).
    std::vector<engine::GameObject*> LiveObjects() const;

    // Id -> place; ids run in creation order, so the map's order is the table order.
    std::map<int32_t, SpawnablePlace> places;

    // The building blocks of Init.
    void CreateDictionaryWithSpawnablePlaces();
    static std::vector<engine::Vector2> GetLevelPathInVector3Points();
    static std::vector<engine::Vector2> GetLevelHolePoints();
    static std::vector<engine::Vector2> GetShooterStandPoints();
    static std::vector<engine::Vector2> GetVizozudStandPoints();
    static std::vector<engine::Vector2> GetCharmPoints();
    std::vector<engine::Vector2> GetGridGenerateRandomPoints();
    engine::Vector2 RandomizedDir(float min, float max);

    // A path's drawn line as obstacle points, with gaps over LevelPathPointsMinimalDistance
    // filled in; appended to `out`.
    static void AddPathPoints(const std::vector<engine::Vector2>& line, std::vector<engine::Vector2>& out);
    // Strikes out the grid points that stand too near an obstacle or in a HUD corner.
    static void RemoveBlockedPoints(std::vector<engine::Vector2>& grid, const std::vector<engine::Vector2>& path,
                                    const std::vector<engine::Vector2>& holes,
                                    const std::vector<engine::Vector2>& stands,
                                    const std::vector<engine::Vector2>& bossStands,
                                    const std::vector<engine::Vector2>& charms);
    // Removes every point that has another within MinDistanceBetweenEachPoint, in place. Each
    // test reads the list's storage as the compaction has left it so far, so a removed point
    // blocks others only until a kept one is copied over it.
    static void ThinOut(std::vector<engine::Vector2>& points);

private:
    struct Entry {
        uint64_t id = 0;
        engine::Handle<engine::GameObject> object;
        bool used = false;
    };
    template <class Condition>
    std::vector<InGameCollectable*> Eligible(Condition&& condition) const;
    static void CollectAll(const std::vector<InGameCollectable*>& found);
    void ClearLiveTable();

    engine::Random* random_;
    // Table order is slot order; a new entry takes the slot last freed, as a hash table with a
    // free list does.
    std::vector<Entry> entries_;
    std::vector<size_t> freeSlots_;
};
