/*
 * Works out where collectables may stand on a level and keeps the table of those standing there.
 * Init lays a jittered grid, strikes out blocked and crowded points and stores the rest as places.
 * Update then holds a place occupied while a live object is near, and RequestRandomEmptySlot draws
 * from the places whose countdown has run out. Collecting can make a collectable leave the table,
 * so the area collections gather their targets first and collect them afterwards. Init empties the
 * table, so it has to run before collectables register.
 */
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelType.h"
#include "gameplay/specials/KVizozud.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/collectables/InGameCollectable.h"

namespace {

using engine::Vector2;
using engine::Vector3;

engine::Vector3 ShooterPosition() {
    KShooter* shooter = KShooter::Instance();
    return shooter ? shooter->transform().position() : engine::Vector3{};
}

float Distance(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool NearerThanAny(Vector2 p, const std::vector<Vector2>& obstacles, float distance) {
    for (const Vector2& o : obstacles)
        if (Distance(p, o) < distance) return true;
    return false;
}

template <class Predicate>
void RemoveIf(std::vector<Vector2>& points, Predicate&& predicate) {
    points.erase(std::remove_if(points.begin(), points.end(), predicate), points.end());
}

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

InGameCollectableSpawnSystem::InGameCollectableSpawnSystem(engine::Random* random)
    : random_(random ? random : &randomGenerator()) {}

// One generator serves every system built without its own, and its state carries on from one
// system to the next, so a repeatable board needs a reseed before Init.
engine::Random& InGameCollectableSpawnSystem::randomGenerator() {
    // Made without a draw of the shared sequence.
    static engine::Random generator(uint64_t{0xC0113C7Au});
    return generator;
}

// --- Building the places ----------------------------------------------------------------------

void InGameCollectableSpawnSystem::Init() {
    // Each try jitters the grid anew because the generator has moved on. Three or more places end
    // the loop; if the third try still gives fewer, its result stays, even when it is empty.
    for (int32_t build = 0; build < MaxBuilds; ++build) {
        ClearLiveTable();
        CreateDictionaryWithSpawnablePlaces();
        if (places.size() > 2) return;
    }
}

void InGameCollectableSpawnSystem::ClearLiveTable() {
    entries_.clear();
    freeSlots_.clear();
}

void InGameCollectableSpawnSystem::CreateDictionaryWithSpawnablePlaces() {
    const std::vector<Vector2> path = GetLevelPathInVector3Points();
    const std::vector<Vector2> holes = GetLevelHolePoints();
    const std::vector<Vector2> stands = GetShooterStandPoints();
    const std::vector<Vector2> bossStands = GetVizozudStandPoints();
    const std::vector<Vector2> charms = GetCharmPoints();
    std::vector<Vector2> grid = GetGridGenerateRandomPoints();
    // Blocked points go before the thinning, so that a point which is struck out anyway can't
    // crowd out a usable neighbour.
    RemoveBlockedPoints(grid, path, holes, stands, bossStands, charms);
    ThinOut(grid);
    // Ids restart at 0 and emplace leaves an existing key alone, so without this clear a rebuild
    // would keep the old places.
    places.clear();
    int32_t id = 0;
    for (const Vector2& point : grid) {
        places.emplace(id, SpawnablePlace(id, {point.x, point.y, 0}, ResetCountdown));
        ++id;
    }
}

namespace {

std::vector<Vector2> BackgroundLine(const KLevelPath& path) {
    std::vector<Vector2> line;
    const engine::LineRenderer* renderer = path.pathBackground.get();
    if (!renderer) return line;
    for (int i = 0; i < renderer->positionCount(); ++i) line.push_back(Flat(renderer->GetPosition(i)));
    return line;
}

std::vector<const KLevelPath*> LevelPaths() {
    std::vector<const KLevelPath*> paths;
    if (const KMain* main = KMain::Instance())
        for (const auto& handle : main->levelPaths)
            if (const KLevelPath* path = handle.get()) paths.push_back(path);
    return paths;
}

}  // namespace

void InGameCollectableSpawnSystem::AddPathPoints(const std::vector<Vector2>& line, std::vector<Vector2>& out) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (i >= 1) {
            const float d = Distance(line[i], line[i - 1]);
            if (d > LevelPathPointsMinimalDistance) {
                // n is at least 1 because d is over 0.5, so the division below can't be by zero.
                // For d = 2, n is 4 and the shares 1, 0.75, 0.5 and 0.25 run from the previous
                // point towards this one. The spacing d / n stays under 1, so circles of
                // MinDistanceToPath around the points leave no gap along the line.
                const int32_t n = static_cast<int32_t>(std::floor(2 * d));
                for (int32_t k = n; k >= 1; --k) {
                    const float share = std::min(1.0f, static_cast<float>(k) / static_cast<float>(n));
                    out.push_back(line[i] + (line[i - 1] - line[i]) * share);
                }
            }
        }
        out.push_back(line[i]);
    }
}

std::vector<Vector2> InGameCollectableSpawnSystem::GetLevelPathInVector3Points() {
    std::vector<Vector2> points;
    for (const KLevelPath* path : LevelPaths()) AddPathPoints(BackgroundLine(*path), points);
    return points;
}

std::vector<Vector2> InGameCollectableSpawnSystem::GetLevelHolePoints() {
    std::vector<Vector2> points;
    for (const KLevelPath* path : LevelPaths()) {
        const std::vector<Vector2> line = BackgroundLine(*path);
        // The last point of the drawn line counts as the hole, so the order of the renderer's
        // points matters here. A path without a background adds no hole.
        if (!line.empty()) points.push_back(line.back());
    }
    return points;
}

std::vector<Vector2> InGameCollectableSpawnSystem::GetShooterStandPoints() {
    std::vector<Vector2> points;
    const KShooter* shooter = KShooter::Instance();
    if (!shooter) return points;
    // Two or more areas take the place of the stand as obstacles; with one area or none, the
    // single stand is used.
    if (shooter->replaceAreaList.size() > 1) {
        for (const auto& area : shooter->replaceAreaList)
            if (const engine::GameObject* object = area.get()) points.push_back(Flat(object->transform().position()));
    } else if (const engine::GameObject* stand = shooter->postolje.get()) {
        points.push_back(Flat(stand->transform().position()));
    }
    return points;
}

std::vector<Vector2> InGameCollectableSpawnSystem::GetVizozudStandPoints() {
    std::vector<Vector2> points;
    if (KMetaData::GetCurrentLevelType() != LevelType::VIZOZUD) return points;
    for (const auto& stand : KVizozud::GetVizozudData().instances) points.push_back(stand.position);
    return points;
}

std::vector<Vector2> InGameCollectableSpawnSystem::GetCharmPoints() {
    std::vector<Vector2> points;
    for (const Vector3& charm : KMetaData::flowerCordinates) points.push_back(Flat(charm));
    return points;
}

// Each axis moves by min to max in either direction, so a point leaves its grid node whenever min
// is above 0. The four draws are separate statements and so have a fixed order; swapping them
// changes the board that a given seed yields.
Vector2 InGameCollectableSpawnSystem::RandomizedDir(float min, float max) {
    const float signX = random_->Next(0, 2) == 0 ? -1.0f : 1.0f;
    const float x = random_->Range(min, max);
    const float signY = random_->Next(0, 2) == 0 ? -1.0f : 1.0f;
    const float y = random_->Range(min, max);
    return {signX * x, signY * y};
}

// Covers x from -5 to 5 and y from -3 to 3 before the jitter: 21 by 13 nodes, or 273 points,
// column by column. This order becomes the id order of the places. Neighbours start 0.5 apart and
// can end up 0.1 to 0.9 apart along their axis, which is why ThinOut is needed.
std::vector<Vector2> InGameCollectableSpawnSystem::GetGridGenerateRandomPoints() {
    std::vector<Vector2> points;
    for (int32_t i = -GridHalfWidth; i <= GridHalfWidth; ++i)
        for (int32_t j = -GridHalfHeight; j <= GridHalfHeight; ++j) {
            const Vector2 offset = RandomizedDir(RandomOffsetMin, RandomOffsetMax);
            points.push_back({GridStep * static_cast<float>(i) + offset.x, GridStep * static_cast<float>(j) + offset.y});
        }
    return points;
}

void InGameCollectableSpawnSystem::RemoveBlockedPoints(std::vector<Vector2>& grid, const std::vector<Vector2>& path,
                                                       const std::vector<Vector2>& holes,
                                                       const std::vector<Vector2>& stands,
                                                       const std::vector<Vector2>& bossStands,
                                                       const std::vector<Vector2>& charms) {
    RemoveIf(grid, [&](Vector2 p) { return NearerThanAny(p, path, MinDistanceToPath); });
    RemoveIf(grid, [&](Vector2 p) { return NearerThanAny(p, holes, MinDistanceToHole); });
    // A stand blocks a rectangle, not a circle. With a stand at (0, -3), the point (3, -1) is 3
    // and 2 away and goes, while (4, -1) stays because 4 is over the x limit.
    RemoveIf(grid, [&](Vector2 p) {
        for (const Vector2& s : stands)
            if (std::fabs(p.x - s.x) < MinDistanceFromStandX && std::fabs(p.y - s.y) < MinDistanceFromStandY)
                return true;
        return false;
    });
    RemoveIf(grid, [&](Vector2 p) { return NearerThanAny(p, bossStands, MinDistanceToVizozudStand); });
    RemoveIf(grid, [&](Vector2 p) { return NearerThanAny(p, charms, MinDistanceToCharm); });
    // The corner tests strike what lies both above and to the left of a corner point: this one
    // removes (-3, 3) but leaves (-1, 3).
    RemoveIf(grid, [](Vector2 p) { return p.y > ScoreboardCornerY && p.x < ScoreboardCornerX; });
    RemoveIf(grid, [](Vector2 p) { return p.y > JewelHudCornerY && p.x < JewelHudCornerX; });
    RemoveIf(grid, [](Vector2 p) { return p.y > ChakraHudCornerY && p.x < ChakraHudCornerX; });
    RemoveIf(grid, [](Vector2 p) { return p.y > PLBColorBombCornerY && p.x < PLBColorBombCornerX; });
}

void InGameCollectableSpawnSystem::ThinOut(std::vector<Vector2>& points) {
    // n stays the old size until the final resize, so crowded also reads slots that have been
    // copied over or left behind. With x = 0, 0.4, 5, 6, 0.7 on one line, 0 and 0.4 go, 5 and 6
    // are copied over them, and 0.7 then stays because 0.4 is no longer in the list. The result is
    // 5, 6, 0.7.
    const size_t n = points.size();
    auto crowded = [&](size_t index) {
        const Vector2 p = points[index];
        for (size_t j = 0; j < n; ++j) {
            const float dx = points[j].x - p.x, dy = points[j].y - p.y;
            const float squared = dx * dx + dy * dy;
            // This skip also means that two points on the same spot don't remove each other.
            if (squared < 1e-10f) continue;  // the point itself, or a copy of it
            if (std::sqrt(squared) < MinDistanceBetweenEachPoint) return true;
        }
        return false;
    };
    size_t write = 0;
    while (write < n && !crowded(write)) ++write;
    if (write >= n) return;
    size_t read = write + 1;
    while (read < n) {
        while (read < n && crowded(read)) ++read;
        if (read < n) points[write++] = points[read++];
    }
    points.resize(write);
}

// --- Occupancy and free places ----------------------------------------------------------------

void InGameCollectableSpawnSystem::Update() {
    if (places.empty()) return;
    const std::vector<engine::GameObject*> live = LiveObjects();
    for (auto& [id, place] : places) {
        const Vector2 at = Flat(place.position());
        for (const engine::GameObject* object : live)
            if (Distance(Flat(object->transform().position()), at) < BlockerRadius) {
                // The reset comes before the subtraction below, so with a frame of 0.02 s a
                // blocked place ends each update at 1.98, and once its blocker leaves it needs
                // about two seconds to become free.
                place.countdown = ResetCountdown;
                break;
            }
    }
    const float dt = engine::Time::deltaTime();
    for (auto& [id, place] : places) place.countdown -= dt;
}

bool InGameCollectableSpawnSystem::RequestRandomEmptySlot(SpawnablePlace& spawnablePlace) {
    const SpawnablePlace* best = nullptr;
    int32_t bestKey = 0;
    for (const auto& [id, place] : places) {
        if (place.countdown > 0) continue;
        // Each free place draws a key and the smallest wins, which picks one at random in a single
        // pass. On equal keys the lower id stays: 40, 12, 12 gives the second place. The number of
        // draws follows the number of free places, which matters for seeded runs.
        const int32_t key = random_->Next();
        if (!best || key < bestKey) {
            best = &place;
            bestKey = key;
        }
    }
    if (!best) return false;
    // The caller gets a copy, so changing its countdown does not reserve the place in the table.
    spawnablePlace = *best;
    return true;
}

// --- The live table ---------------------------------------------------------------------------

void InGameCollectableSpawnSystem::AddCollectableToLiveList(InGameCollectable& collectable) {
    const uint64_t id = collectable.id();
    // A collectable enabled again while still listed keeps its slot and has its handle renewed, so
    // it can't appear twice.
    for (Entry& entry : entries_)
        if (entry.used && entry.id == id) {
            entry.object = collectable.gameObject().handle();
            return;
        }
    Entry entry{id, collectable.gameObject().handle(), true};
    if (!freeSlots_.empty()) {
        entries_[freeSlots_.back()] = entry;
        freeSlots_.pop_back();
    } else {
        entries_.push_back(entry);
    }
}

void InGameCollectableSpawnSystem::RemoveCollectableFromLiveList(InGameCollectable& collectable) {
    for (size_t slot = 0; slot < entries_.size(); ++slot)
        if (entries_[slot].used && entries_[slot].id == collectable.id()) {
            // The slot is emptied, not erased, which keeps the indexes in freeSlots_ valid. After
            // slots 0 and then 2 are freed, the next new collectable takes 2 and the one after it
            // 0.
            entries_[slot] = Entry{};
            freeSlots_.push_back(slot);
            return;
        }
}

std::vector<engine::GameObject*> InGameCollectableSpawnSystem::LiveObjects() const {
    std::vector<engine::GameObject*> out;
    for (const Entry& entry : entries_)
        if (entry.used)
            if (engine::GameObject* object = entry.object.get()) out.push_back(object);
    return out;
}

// The result holds raw pointers, to be used before any Collect runs, since that may destroy
// objects; CollectAll turns them into handles first.
template <class Condition>
std::vector<InGameCollectable*> InGameCollectableSpawnSystem::Eligible(Condition&& condition) const {
    std::vector<InGameCollectable*> found;
    for (engine::GameObject* object : LiveObjects()) {
        auto* collectable = object->GetComponent<InGameCollectable>();
        if (!collectable || !collectable->canCollectByBoosters) continue;
        if (condition(*collectable, object->transform().position())) found.push_back(collectable);
    }
    return found;
}

void InGameCollectableSpawnSystem::CollectAll(const std::vector<InGameCollectable*>& found) {
    // The handles keep a collectable that an earlier Collect removed from being touched again.
    std::vector<engine::Handle<InGameCollectable>> handles;
    for (InGameCollectable* collectable : found) handles.push_back(collectable->handle<InGameCollectable>());
    for (auto it = handles.rbegin(); it != handles.rend(); ++it)
        if (InGameCollectable* collectable = it->get()) collectable->Collect(false);
}

void InGameCollectableSpawnSystem::CollectCollectableRadiusBooster(engine::Vector3 position, double radius) {
    CollectAll(Eligible([&](InGameCollectable&, engine::Vector3 c) {
        return std::hypot(c.x - position.x, c.y - position.y) < radius;
    }));
}

void InGameCollectableSpawnSystem::CollectCollectableThunderboltBooster(engine::Vector3 leftPoint,
                                                                        engine::Vector3 rightPoint) {
    const engine::Vector3 s = ShooterPosition();
    CollectAll(Eligible([&](InGameCollectable&, engine::Vector3 c) {
        return KBallsDestroyer::isRight(s, leftPoint, c) && KBallsDestroyer::isLeft(s, rightPoint, c);
    }));
}

void InGameCollectableSpawnSystem::CollectCollectableInWidth() {
    CollectAll(Eligible(
        [](InGameCollectable&, engine::Vector3 c) { return KBallsDestroyer::ConditionIsInRectangle(c); }));
}

void InGameCollectableSpawnSystem::CollectCollectableSuperstormBoosterStarted() {
    int visit = 0;
    for (InGameCollectable* collectable :
         Eligible([](InGameCollectable&, engine::Vector3) { return true; })) {
        // Counting starts at 0, so of five eligible collectables the second and fourth are marked,
        // and a lone one is passed over. The mark is set even when the bolt template is missing.
        if (visit++ % 2 != 1) continue;
        const std::string& bolt = KBallsDestroyer::lightningBoltTemplate;
        if (!bolt.empty() && engine::Templates::Has(bolt))
            if (engine::GameObject* copy = engine::Templates::Instantiate(bolt))
                copy->transform().SetPosition(collectable->transform().position());
        collectable->isSuperStormed = true;
    }
}

// Eligibility is tested again here, so a marked collectable whose canCollectByBoosters has since
// been turned off is left alone.
void InGameCollectableSpawnSystem::CollectCollectableSuperstormBooster() {
    CollectAll(
        Eligible([](InGameCollectable& collectable, engine::Vector3) { return collectable.isSuperStormed; }));
}

bool InGameCollectableSpawnSystem::CollideWithAny(engine::Vector2 checkAgainst, InGameCollectable*& hitCollectable) {
    hitCollectable = nullptr;
    for (engine::GameObject* object : LiveObjects()) {
        auto* collectable = object->GetComponent<InGameCollectable>();
        if (!collectable || !collectable->canCollectByBoosters) continue;
        // The first match in slot order wins, not the nearest, and a distance of exactly
        // IndividualCheckDistance is a miss.
        if (Distance(Flat(object->transform().position()), checkAgainst) >= IndividualCheckDistance) continue;
        collectable->Collect(false);
        hitCollectable = collectable;
        // Returning at once matters: Collect may have destroyed objects whose raw pointers are
        // still in the list being walked.
        return true;
    }
    return false;
}
