/*
 * Loads what a level needs when it starts and answers questions about levels, such as their type,
 * hardness and background. Awake resets shared state, the level record is read into the
 * controller, and the record's path index picks a path file whose curves become lists of points
 * with an angle. Spline files bring their crossings along, while those of older files are computed
 * from the points. Level tables are merged part by part into one shared map, and a change counter
 * tells the cached level type when to look again. The spline memo has a lock and the last path
 * file is kept per thread; the tables have neither.
 */
#include "gameplay/specials/KDragonfly.h"
#include "gameplay/specials/KGemBall.h"
#include "gameplay/specials/KLavaBall.h"
#include "gameplay/specials/KStoneBall.h"
#include "gameplay/KMetaData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "analytics/EvLevelStarted.h"
#include "analytics/EvUserState.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ABTestingController.h"
#include "foundation/KGameSettings.h"
#include "foundation/KRandomExtensions.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/SkinnedResourceLoader.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/LevelStartedMessage.h"
#include "gameplay/BezierSpline.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/KMain.h"
#include "gameplay/KMaths.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelFiles.h"
#include "gameplay/specials/KVizozud.h"
#include "map/chapters/ChapterLevelData.h"
#include "map/chapters/KChapters.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "shell/KDebug.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Older path files are in pixels of a 1366 x 768 screen, origin top-left, y down.
constexpr float kPixelToWorld = 0.01f;
// Half of 1366 x 768 pixels in world units: pixel (683, 384) becomes the world origin and pixel
// (0, 0) becomes (-6.83, 3.84).
constexpr float kHalfWidth = 6.83f;
constexpr float kHalfHeight = 3.84f;

Vector2 LegacyToWorld(float x, float y) {
    return {x * kPixelToWorld - kHalfWidth, kHalfHeight - y * kPixelToWorld};
}

// A crossing recorded within this many points of the one before it is the same crossing.
constexpr int32_t kCrossMergeDistance = 149;
// Two passes of one grid cell closer than this along the path are one bend, not a crossing.
constexpr int32_t kMinCrossSeparation = 1000;

void ThinTogether(std::vector<int32_t>& first, std::vector<int32_t>& later) {
    // Both sizes are read again on each pass because either list may just have shrunk. The lists
    // are thinned separately, so afterwards equal positions in them need not belong to the same
    // crossing.
    for (size_t k = 1; k < first.size() && k < later.size(); ++k) {
        if (std::abs(first[k] - first[k - 1]) <= kCrossMergeDistance) first.erase(first.begin() + long(k));
        if (std::abs(later[k] - later[k - 1]) <= kCrossMergeDistance) later.erase(later.begin() + long(k));
    }
}

// Grid cell of a coordinate; values in (-1, 0) truncate into cell 0, like the pixel position does.
bool GridCell(float scaled, int32_t size, int32_t& cell) {
    // Written as a negation so that NaN is turned away as well; converting NaN or a float far out
    // of range to an integer would be undefined. When the result is false, cell keeps its old
    // value.
    if (!(scaled > -1.f && scaled < static_cast<float>(size))) return false;
    cell = static_cast<int32_t>(scaled);
    return true;
}

// The rim sits this far into the path, at this scale.
constexpr size_t kHoleRimPoint = 185;
constexpr float kHoleRimScale = 0.482f;

// Width of the grid that finds the crossings of an older path with itself.
constexpr int32_t kCrossGridWidth = 320;
// No level path comes anywhere near this (a screen is 13.66 wide); a file that does is broken.
constexpr double kMaxPathPoints = 2'000'000;

// An upper bound of the path's length in points, worked out before the points are made.
double EstimatedPoints(const BallPath& path, bool isSpline) {
    double length = 0;
    if (isSpline) {
        BezierPathSystem::BezierSpline spline;
        spline.SetupBezierSpline(path.points, path.modes);
        length = spline.GetAproximateSplineLenght();
    } else {
        // A quadratic segment is never longer than its control polygon.
        std::vector<Vector2> q = KMetaData::ProcessJson(path);
        for (size_t i = 1; i < q.size(); ++i) length += Vector2::Distance(q[i - 1], q[i]);
    }
    return length / KMetaData::pathPointSpacing;
}

// Stored crossings that point outside the path are dropped.
std::vector<int32_t> InsidePath(const std::vector<int32_t>& indices, size_t count) {
    std::vector<int32_t> out;
    for (int32_t i : indices)
        if (i >= 0 && static_cast<size_t>(i) < count) out.push_back(i);
    return out;
}

// The master-level table when none usable has arrived: the last twenty levels (newest excluded)
// in two pools, drawn medium, hard, hard.
MasterLevelsData DefaultMasterLevels() {
    // With 100 levels the pool is 80 .. 99. Both bounds are held at 1 or more, so a count of 0 or
    // 1 still gives the pool {1}, and the pool is never empty.
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    std::vector<int32_t> pool;
    for (int32_t level = std::max(1, all - 20); level <= std::max(1, all - 1); ++level) pool.push_back(level);
    MasterLevelsData data;
    data.SequenceOrder = {"m", "h", "h"};
    data.LevelPools = {{"h", pool}, {"m", pool}};
    return data;
}

// Returns the reason a table cannot be used, or an empty string when it can. GetNextLevelPool and
// GetMasterLevel index the sequence and its pools without tests of their own, so these checks are
// what keeps them in range.
std::string UnusableMasterLevels(const MasterLevelsData& data) {
    if (data.SequenceOrder.empty()) return "its sequence is empty";
    for (const std::string& name : data.SequenceOrder) {
        auto pool = data.LevelPools.find(name);
        if (pool == data.LevelPools.end()) return "it has no pool '" + name + "'";
        if (pool->second.empty()) return "its pool '" + name + "' is empty";
    }
    return {};
}

// Builds the defaults at the first request that finds no table, so callers need no test for a
// missing one. The returned reference lasts only until SetMasterLevels replaces or drops the
// table.
const MasterLevelsData& MasterLevels() {
    if (!KMetaData::_mLevelData) KMetaData::_mLevelData = DefaultMasterLevels();
    return *KMetaData::_mLevelData;
}

// The stored sequence position, clamped into the sequence.
size_t SequencePosition() {
    // The stored position can lie past the end when a shorter sequence has arrived since it was
    // saved: position 5 in a sequence of three reads as 2.
    const int32_t last = static_cast<int32_t>(MasterLevels().SequenceOrder.size()) - 1;
    return static_cast<size_t>(std::clamp(KPlayerPrefs::GetSequenceIndex(), 0, std::max(last, 0)));
}

}  // namespace

std::vector<Vector3> KMetaData::flowerCordinates;
std::map<int32_t, std::map<int32_t, LevelData>> KMetaData::chaptersCaches;
std::optional<MasterLevelsData> KMetaData::_mLevelData;
int32_t KMetaData::isLevelEasier = 0;

bool KMetaData::isSplineFile = false;

int32_t KMetaData::GetNumberOfAllLevels() {
    return ChapterLevelData::Instance().levelCount;
}

// Returns the raw text of every readable level table, keyed by the number in its name. A table
// that cannot be read is logged and left out, and a folder that cannot be listed gives an empty
// map.
std::map<int32_t, std::string> KMetaData::GetAllChapterData() {
    constexpr std::string_view kFolder = "Game/LevelsDataJSON";
    constexpr size_t kPrefixLength = 10;  // "levelsData"
    std::map<int32_t, std::string> tables;
    auto entries = engine::Resources::List(kFolder);
    if (!entries.ok()) return tables;
    int32_t unnumbered = 0;
    for (const engine::ResourceEntry& entry : entries.value()) {
        if (entry.folder) continue;
        auto text = engine::Resources::LoadText(entry.path);
        if (!text.ok()) {
            KDebug::LogError("Level table " + entry.path + ": " + text.error());
            continue;
        }
        std::string_view rest = entry.name.size() > kPrefixLength
                                    ? std::string_view(entry.name).substr(kPrefixLength)
                                    : std::string_view();
        int32_t part = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), part);
        // The whole rest of the name has to be a number. For "levelsData1_ux1" parsing stops at
        // the underscore, so the file gets the next negative key (-1, -2, ...) and cannot
        // overwrite part 1.
        if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size()) part = --unnumbered;
        tables[part] = std::move(text.value());
    }
    return tables;
}

engine::Result<std::map<int32_t, LevelData>> KMetaData::DeserializeLevelsDataFromJSON(int32_t mapArea,
                                                                                      bool useCaches) {
    using Table = std::map<int32_t, LevelData>;
    // The cache key is the map part alone. Which variant of part 1 was read is therefore settled
    // by the first load and holds until the cache is cleared or a call passes useCaches as false.
    if (useCaches)
        if (auto cached = chaptersCaches.find(mapArea); cached != chaptersCaches.end()) return cached->second;
    std::string name = "Game/LevelsDataJSON/levelsData" + std::to_string(mapArea);
    if (mapArea == 1 && ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll)) name += "_ux1";
    const std::vector<int32_t>& parts = KGameSettings::mapLevelParts();
    if (mapArea < 1 || static_cast<size_t>(mapArea) > parts.size())
        return LevelFiles::Fail<Table>("Level table", name, "the game has no such map part");
    auto entries = LevelFiles::Read<std::vector<LevelData>>("Level table", name);
    if (!entries) return engine::Result<Table>::Fail(entries.error());
    Table table;
    // Entries carry no level number of their own here; it comes from their position. With parts
    // {0, 20, 50}, part 2 starts at 20 + 1, so its entry 0 is level 21.
    const int32_t first = parts[static_cast<size_t>(mapArea - 1)] + 1;
    for (size_t i = 0; i < entries->size(); ++i)
        table[first + static_cast<int32_t>(i)] = std::move((*entries)[i]);
    // The fresh table is stored even when useCaches is false, so such a call also renews the
    // cache. A failed load returns earlier and stores nothing.
    chaptersCaches[mapArea] = table;
    return table;
}

// Takes over a table only after it has parsed and passed the usability checks. Otherwise the
// current table is dropped as well, and the next call of MasterLevels builds the defaults.
void KMetaData::SetMasterLevels(std::string_view data) {
    auto parsed = engine::JsonRecord::Parse<MasterLevelsData>(data);
    std::string why = parsed ? UnusableMasterLevels(*parsed) : parsed.error();
    if (!why.empty()) {
        KDebug::LogError("Master levels from the remote configuration are not usable (" + why +
                         "); using the defaults");
        _mLevelData.reset();
        return;
    }
    _mLevelData = std::move(*parsed);
}

std::string KMetaData::GetNextLevelPool() {
    return MasterLevels().SequenceOrder[SequencePosition()];
}

// Draws a level from the pool at the current sequence position without moving that position, so
// repeated calls draw from the same pool until SetNextLevelPool is called.
int32_t KMetaData::GetMasterLevel(engine::Random& random) {
    const std::vector<int32_t>& pool = MasterLevels().LevelPools.at(GetNextLevelPool());
    return pool[static_cast<size_t>(random.Next(static_cast<int32_t>(pool.size())))];
}

void KMetaData::SetNextLevelPool() {
    size_t next = SequencePosition() + 1;
    // SequencePosition is at most the last index, so next can reach the size but not pass it. The
    // default sequence runs through positions 0, 1, 2 and then 0 again.
    if (next == MasterLevels().SequenceOrder.size()) next = 0;
    KPlayerPrefs::SetSequenceIndex(static_cast<int32_t>(next));
}

// Reads a path file and returns it only if each of its paths can be built. The text is read on
// every call and only the parsing is saved, so a file whose content has changed is parsed again.
engine::Result<LevelElements> KMetaData::LoadPathFile(int32_t pathIndex, bool& isSpline) {
    const std::string name = "Game/PathsJSON/extractedpath" + std::to_string(pathIndex);
    auto fail = [&](const std::string& why) {
        return LevelFiles::Fail<LevelElements>("Path file", name, why);
    };
    // A level's start checks its path file and then loads it, and a retry loads it again: the
    // last good file is kept with its text, and the same text is not parsed twice.
    struct Parsed {
        std::string name, text;
        LevelElements elements;
        bool isSpline = false;
    };
    // One slot per thread, so threads that load path files at the same time need no lock and do
    // not replace each other's entry.
    thread_local std::optional<Parsed> last;
    auto loaded = engine::Resources::LoadText(name);
    if (!loaded) return fail(loaded.error());
    if (last && last->name == name && last->text == *loaded) {
        isSpline = last->isSpline;
        return last->elements;
    }
    auto elements = engine::JsonRecord::Parse<LevelElements>(*loaded);
    if (!elements) return fail(elements.error());
    // The file has no format field to ask: the word "modes" anywhere in its text marks it as a
    // spline file. That choice decides the units, the minimum number of points and where the
    // crossings come from.
    isSpline = loaded->find("modes") != std::string::npos;
    if (elements->paths.empty()) return fail("it holds no path");
    for (size_t i = 0; i < elements->paths.size(); ++i) {
        const BallPath& path = elements->paths[i];
        std::string which = "path " + std::to_string(i + 1);
        if (isSpline ? path.points.size() < 4 : path.points.size() < 3)
            return fail(which + " has too few points (" + std::to_string(path.points.size()) + ")");
        // Checked before any point is made, because the points of a broken file could use up
        // memory. The comparison is negated so that an estimate of NaN fails too.
        if (!(EstimatedPoints(path, isSpline) < kMaxPathPoints)) return fail(which + " is far too long");
    }
    // Stored only after every path has passed, so a hit in the slot above can skip the checks. The
    // text is moved out here, which is why the search for "modes" comes earlier.
    last = Parsed{name, std::move(*loaded), *elements, isSpline};
    return elements;
}

// Fills one path from its file entry. The points have to come first: stored crossings are filtered
// against their number, and computed crossings are found by walking them. In both formats
// pathCrosses receives the earlier pass of a self-crossing in a computed path or the stored
// forward list, and pathCrossesBackward the counterpart.
void KMetaData::BuildPath(const BallPath& path, bool isSpline, KLevelPath& levelPath) {
    if (isSpline) {
        levelPath.pathCordinatesArray = GetBezierSplinePathCoordinatesArray(path);
        levelPath.pathCrossesBackward =
            InsidePath(path.intersectionsBackward, levelPath.pathCordinatesArray.size());
        levelPath.pathCrosses = InsidePath(path.intersectionsForward, levelPath.pathCordinatesArray.size());
    } else {
        levelPath.pathCordinatesArray = SetPointsOfPath(ProcessJson(path));
        auto [later, first] = CalculatePathCrosses(levelPath.pathCordinatesArray, kCrossGridWidth);
        levelPath.pathCrossesBackward = std::move(later);
        levelPath.pathCrosses = std::move(first);
    }
    levelPath.PrepareMovePoints();
}

engine::Result<void> KMetaData::LoadCurrentLevelPaths() {
    KMain* controller = KMain::Instance();
    if (!controller) return engine::Result<void>::Fail("Level paths: the level has no controller");
    // A reload replaces the paths of an earlier load; a broken file leaves none.
    for (auto& old : controller->levelPaths)
        if (KLevelPath* path = old.get()) engine::GameObject::Destroy(&path->gameObject());
    controller->levelPaths.clear();
    bool isSpline = false;
    // The controller's level record has to be in place by now, since its pathIndex selects the
    // file.
    auto file = LoadPathFile(controller->currentLevel.pathIndex, isSpline);
    if (!file) return engine::Result<void>::Fail(file.error());
    for (KLevelPath* path : LoadPathsData(*file, isSpline))
        controller->levelPaths.push_back(path->handle<KLevelPath>());
    return {};
}

// Turns a checked path file into path objects in the scene and hands its other contents to the
// shooter, the flower positions and the boss. It works without a shooter, pools or a controller;
// without a controller the paths simply get no parent.
std::vector<KLevelPath*> KMetaData::LoadPathsData(const LevelElements& levelElements, bool isSpline) {
    isSplineFile = isSpline;
    if (KShooter* shooter = KShooter::Instance())
        shooter->SetShooterPositions(levelElements.shooterPositions, isSpline);
    flowerCordinates = SetCoordinates(levelElements.flowerCoordinates, isSpline);
    // Paths go next to the controller's background root.
    KMain* controller = KMain::Instance();
    engine::GameObject* root = controller ? controller->BackgroundRoot.get() : nullptr;
    engine::GameObject* parent = root ? root->parent() : nullptr;
    std::vector<KLevelPath*> paths;
    for (size_t i = 0; i < levelElements.paths.size(); ++i) {
        engine::GameObject* object = engine::Templates::Has(levelPathTemplate)
                                         ? engine::Templates::Instantiate(levelPathTemplate, parent)
                                         : nullptr;
        if (!object) object = engine::GameObject::Create("LevelPath", parent);
        object->SetName("LevelPath" + std::to_string(i + 1));
        object->transform().SetPosition({0, 0, 0});
        // An object made from the template may already have the component, while one made by
        // Create does not; this covers both.
        KLevelPath* levelPath = object->GetOrAddComponent<KLevelPath>();
        BuildPath(levelElements.paths[i], isSpline, *levelPath);
        paths.push_back(levelPath);
        // The pools fill up front, so a level's first marbles cost no creation.
        if (KBallPool* pool = KBallPool::InstancePath()) pool->AddNewToBallPool(kPathPoolPrefill);
        if (KBallPool* pool = KBallPool::InstanceShooter()) pool->AddNewToBallPool(kShooterPoolPrefill);
    }
    // Runs after the loop because it needs the points of both paths and appends to their crossing
    // lists, which BuildPath assigns anew. Any other number of paths gets no crossings between
    // paths.
    if (paths.size() == 2) CalculateMultiPathCrosses(*paths[0], *paths[1]);
    LoadBoss(levelElements, isSpline);
    return paths;
}

void KMetaData::LoadBoss(const LevelElements& levelElements, bool isSpline) {
    KMain* controller = KMain::Instance();
    if (!controller) {
        // The boss data is static, so it is emptied here to keep an earlier level's boss from
        // lingering when there is no controller.
        KVizozud::vizozudData = {};
        return;
    }
    const KLevel& level = controller->currentLevel;
    if (!KVizozud::LoadData(levelElements.vizozudCoordinates, level.vizozudPositionUsed, level.vizozudHealth,
                            level.vizozudJumpTime, level.vizozudJumpOnEveryHit, isSpline))
        KDebug::LogError("Level file Game/LevelsJSON/level" + std::to_string(level.levelIndex) + " (path file " +
                         "Game/PathsJSON/extractedpath" + std::to_string(level.pathIndex) +
                         "): a boss level without a usable boss stand cannot be won");
}

void KMetaData::DrawPathStart() {
    KMain* controller = KMain::Instance();
    if (!controller) return;
    for (size_t i = 0; i < controller->levelPaths.size(); ++i) {
        KLevelPath* path = controller->levelPaths[i].get();
        // The test for an empty path also protects the index below, where size() - 1 would wrap
        // around to a huge number. A path of 100 points puts its rim at index 99.
        if (!path || path->pathCordinatesArray.empty()) continue;
        // A path shorter than the rim's place gets it at its hole.
        const PathPoint& p =
            path->pathCordinatesArray[std::min(kHoleRimPoint, path->pathCordinatesArray.size() - 1)];
        engine::LineRenderer* band = path->pathBackground.get();
        engine::GameObject* parent =
            band && band->gameObject().parent() ? band->gameObject().parent() : &path->gameObject();
        AddHoleRim({p[0], p[1], 0}, p[2], parent, static_cast<int32_t>(i));
    }
}

void KMetaData::DelayDrawPathStart() {
    // The lambda captures nothing and takes the handle as a parameter. A coroutine keeps its
    // parameters in its own frame, whereas captures would vanish with the temporary lambda before
    // the wait ends. The handle is checked afterwards because the object may be gone by then.
    StartCoroutine([](engine::Handle<KMetaData> self) -> engine::Routine {
        co_await engine::EndOfFrame();
        if (KMetaData* meta = self.get()) meta->DrawPathStart();
    }(handle<KMetaData>()));
}

void KMetaData::AddHoleRim(Vector3 position, float angle, engine::GameObject* parent, int32_t pathIndex) {
    KMain* controller = KMain::Instance();
    if (!controller || pathIndex < 0 || static_cast<size_t>(pathIndex) >= controller->levelPaths.size())
        return;
    KLevelPath* path = controller->levelPaths[static_cast<size_t>(pathIndex)].get();
    if (!path) return;
    // The rim is a new object on each call, so calling DrawPathStart twice for the same paths
    // would stack two rims.
    engine::GameObject* rim = engine::GameObject::Create("PathHoleRim", parent);
    auto* renderer = rim->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(path->holeRim);
    renderer->SetSortingLayerName("Hole");
    rim->transform().SetLocalScale({kHoleRimScale, kHoleRimScale, kHoleRimScale});
    // The sprite is turned a quarter turn from the path's heading: a path heading along 0 degrees
    // gets a rim rotated by 90. Rotation, scale and position are all relative to the parent.
    rim->transform().SetLocalRotation(angle + 90.f);
    rim->transform().SetLocalPosition(position);
}

std::vector<Vector3> KMetaData::SetCoordinates(const std::vector<Vector2>& coordinates, bool isSpline) {
    std::vector<Vector3> out;
    out.reserve(coordinates.size());
    // Spline files already hold world coordinates; older files hold pixels and have to be
    // converted.
    for (Vector2 c : coordinates) out.push_back(isSpline ? Vector3(c) : Vector3(LegacyToWorld(c.x, c.y)));
    return out;
}

std::vector<Vector2> KMetaData::ProcessJson(const BallPath& path) {
    std::vector<Vector2> out;
    out.reserve(path.points.size());
    for (const Vector3& p : path.points) out.push_back(LegacyToWorld(p.x, p.y));
    return out;
}

// Chains quadratic segments through the control points. Inner joins lie halfway between two
// controls, on the line connecting them, so neighbouring segments share their direction there and
// the path has no kink. Five points q0 .. q4 give three segments: q0, q1, mid(q1,q2); then
// mid(q1,q2), q2, mid(q2,q3); then mid(q2,q3), q3, q4. Fewer than three points give an empty path.
std::vector<KMetaData::PathPoint> KMetaData::SetPointsOfPath(const std::vector<Vector2>& q) {
    std::vector<PathPoint> out;
    if (q.size() < 3) return out;
    const size_t last = q.size() - 3;
    for (size_t s = 0; s <= last; ++s) {
        Vector2 p0 = s == 0 ? q[0] : (q[s] + q[s + 1]) * 0.5f;
        Vector2 p1 = q[s + 1];
        Vector2 p2 = s == last ? q[s + 2] : (q[s + 1] + q[s + 2]) * 0.5f;
        // Loads this segment into the static state of KMaths, which getAnchorPoint reads below, so
        // no other segment may be set up before the inner loop is done. A segment without length
        // gives 0 steps and adds nothing.
        int32_t steps = KMaths::GetSteps(p0, p1, p2, pathPointSpacing);
        out.reserve(out.size() + static_cast<size_t>(steps));
        // Point 0 of a segment is the last point of the one before.
        for (int32_t k = 1; k <= steps; ++k) {
            // k stays within 1 .. steps, the range for which getAnchorPoint returns three values;
            // outside it the result is empty and the indexing below would be invalid.
            std::vector<float> p = KMaths::getAnchorPoint(k);
            out.push_back({p[0], p[1], p[2]});
        }
    }
    return out;
}

namespace {

// A spline's points depend only on its control points and modes: a level started again (a retry,
// the level checker's seeds) takes them from here instead of sampling the curve again.
struct SplinePointsMemo {
    static constexpr size_t kMaxEntries = 32;
    std::mutex lock;
    std::map<std::string, std::vector<KMetaData::PathPoint>> entries;

    static std::string Key(const BallPath& path) {
        std::string key(path.points.size() * sizeof(engine::Vector3) + path.modes.size() * sizeof(int32_t), '\0');
        if (!path.points.empty()) std::memcpy(key.data(), path.points.data(), path.points.size() * sizeof(engine::Vector3));
        if (!path.modes.empty())
            std::memcpy(key.data() + path.points.size() * sizeof(engine::Vector3), path.modes.data(),
                        path.modes.size() * sizeof(int32_t));
        // The number of points goes in front because the raw bytes alone do not show where points
        // end and modes begin; two different splits could otherwise share a key.
        return std::to_string(path.points.size()) + ":" + key;
    }
};

SplinePointsMemo& SplineMemo() {
    static SplinePointsMemo memo;
    return memo;
}

}  // namespace

// Samples without holding the lock, so a long curve does not block other threads. Two threads may
// then sample the same path at once; the results are equal, and emplace keeps the one stored
// first. Callers get a copy, since clearing the memo would invalidate a reference.
std::vector<KMetaData::PathPoint> KMetaData::GetBezierSplinePathCoordinatesArray(const BallPath& path) {
    SplinePointsMemo& memo = SplineMemo();
    const std::string key = SplinePointsMemo::Key(path);
    {
        std::lock_guard guard(memo.lock);
        if (auto it = memo.entries.find(key); it != memo.entries.end()) return it->second;
    }
    std::vector<PathPoint> out = SampleBezierSpline(path);
    std::lock_guard guard(memo.lock);
    // A full memo is emptied completely instead of dropping its oldest entry, which keeps at most
    // 32 paths in memory without tracking their use.
    if (memo.entries.size() >= SplinePointsMemo::kMaxEntries) memo.entries.clear();
    memo.entries.emplace(key, out);
    return out;
}

std::vector<KMetaData::PathPoint> KMetaData::SampleBezierSpline(const BallPath& path) {
    BezierPathSystem::BezierSpline spline;
    spline.SetupBezierSpline(path.points, path.modes);
    std::vector<Vector3> points = spline.GetNormalizedPoints(pathPointSpacing);
    std::vector<PathPoint> out;
    out.reserve(points.size());
    // The third value is z in the spline's output but is used as the angle from here on:
    // DrawPathStart turns the hole rim by it.
    for (const Vector3& p : points) out.push_back({p.x, p.y, p.z});
    return out;
}

// Finds where a path crosses itself by laying a grid over the screen and noting in each cell the
// index of the point that entered it. Entering a cell marked long before is a crossing, recorded
// as the older index in first and the new one in later. This takes one walk over the points
// instead of comparing every pair.
std::pair<std::vector<int32_t>, std::vector<int32_t>> KMetaData::CalculatePathCrosses(
    const std::vector<PathPoint>& points, int32_t width) {
    std::vector<int32_t> first, later;
    if (width <= 0) return {later, first};
    // A width of 320 gives 180 rows, so a cell is about 4.3 pixels, or 0.043 world units, on each
    // side.
    const int32_t height = width / 16 * 9;
    const float scale = static_cast<float>(width) / 1366.f;
    // 0 marks a cell that has not been entered yet.
    std::vector<int32_t> grid(static_cast<size_t>(width) * static_cast<size_t>(std::max(height, 0)), 0);
    constexpr int32_t kOutside = -2;
    int32_t prevCol = -1, prevRow = -1;
    for (size_t n = 0; n < points.size(); ++n) {
        const int32_t i = static_cast<int32_t>(n);
        int32_t col = kOutside, row = kOutside;
        bool inside = GridCell(scale * (points[n][0] + kHalfWidth) / kPixelToWorld, width, col) &&
                      GridCell(scale * (points[n][1] - kHalfHeight) / -kPixelToWorld, height, row);
        // Forgets the last cell, so a path that leaves the grid and returns to the same cell
        // counts as entering it again.
        if (!inside) col = row = kOutside;
        if (inside && (col != prevCol || row != prevRow)) {
            int32_t& cell =
                grid[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)];
            if (cell != 0) {
                // Example: a cell marked at 2000 and entered again at 2400 is a bend and keeps
                // 2000. Entered at 5000 it is a crossing, recorded as 2000 and 5000, and the mark
                // moves to 5000.
                if (i - cell < kMinCrossSeparation) continue;  // a tight bend: the cell keeps its index
                first.push_back(cell);
                later.push_back(i);
            }
            cell = i;
        }
        prevCol = col;
        prevRow = row;
    }
    ThinTogether(first, later);
    // The later passes come first in the pair; BuildPath unpacks them in this order.
    return {later, first};
}

// Finds where two paths cross by comparing every 120th point of one with every 120th of the other,
// which cuts the number of pairs by a factor of 14400. Near means less than 0.2 apart in x and in
// y separately. One crossing usually yields several neighbouring hits, so they are grouped and one
// is kept per group.
void KMetaData::CalculateMultiPathCrosses(KLevelPath& path1, KLevelPath& path2) {
    constexpr size_t kStride = 120;
    constexpr int32_t kGroupGap = 600;
    constexpr float kNear = 0.2f;
    const auto& a = path1.pathCordinatesArray;
    const auto& b = path2.pathCordinatesArray;
    struct Hit {
        int32_t i, j;
    };
    std::vector<Hit> crossings, group;
    auto closeGroup = [&] {
        // Keeps the middle hit, or the upper of the two middle ones: hits at 1200, 1320 and 1440
        // give 1320. An empty group adds nothing, so the final call after the loops needs no test.
        if (!group.empty()) crossings.push_back(group[group.size() / 2]);
        group.clear();
    };
    for (size_t i = 0; i < a.size(); i += kStride) {
        for (size_t j = 0; j < b.size(); j += kStride) {
            if (!(std::fabs(a[i][0] - b[j][0]) < kNear && std::fabs(a[i][1] - b[j][1]) < kNear)) continue;
            Hit hit{static_cast<int32_t>(i), static_cast<int32_t>(j)};
            // Hits arrive with i rising in steps of 120, so a gap of 600 still belongs to the
            // group and 720 starts a new one. Only the position along the first path is compared.
            if (!group.empty() && hit.i - group.back().i > kGroupGap) closeGroup();
            group.push_back(hit);
        }
    }
    closeGroup();
    for (const Hit& c : crossings) {
        // The path that is further along at the crossing gets it as a backward crossing, and the
        // other as a plain one. With i = 3000 and j = 1200, path1 gets 3000 backward and path2
        // gets 1200; equal indices count path2 as further along.
        if (c.i > c.j) {
            path1.pathCrossesBackward.push_back(c.i);
            path2.pathCrosses.push_back(c.j);
        } else {
            path2.pathCrossesBackward.push_back(c.j);
            path1.pathCrosses.push_back(c.i);
        }
    }
}

// --- The current level and the level tables ---------------------------------------------------

namespace {

// Having no value means that nothing has asked for the table yet, which is different from an empty
// table: LevelForTests merges the current map part only in the first case.
std::optional<std::map<int32_t, LevelData>> allLevels;

// Indexed by chapter number modulo 9 in MapBackground, so the order of the names matters, and a
// change in their number has to be made there too.
constexpr std::array<const char*, 9> kChapterBackgrounds = {
    "lvl_background_cobblestone_red", "lvl_background_cobblestone_yellow",
    "lvl_background_dark_purple",     "lvl_background_dirt_yellow",
    "lvl_background_grass",           "lvl_background_gray",
    "lvl_background_green_rock",      "lvl_background_pink",
    "lvl_background_red_rock"};

// Map parts whose table did not load; asked for on every fixed step, so tried only once.
std::set<int32_t> missingParts;

// Counts the times the loaded entries may have changed: every hand-out of the table to be
// written, every merge, load and reset. The current level's type, asked several times in each
// path's fixed step, is kept while the count and the level stay the same.
uint64_t tableChanges = 0;
// The count starts at the largest value, which tableChanges does not have at the start, so the
// first request cannot match by accident.
struct {
    int32_t level = 0;
    uint64_t changes = ~uint64_t{0};
    LevelType type = LevelType::NONE;
} currentType;

std::map<int32_t, LevelData>& Levels() {
    if (!allLevels) allLevels.emplace();
    return *allLevels;
}

// Copies every entry of a map part's table into the loaded entries.
void MergeTable(int32_t mapPart) {
    if (missingParts.count(mapPart)) return;
    auto table = KMetaData::DeserializeLevelsDataFromJSON(mapPart, true);
    if (!table) {
        KDebug::LogError(table.error());
        missingParts.insert(mapPart);
        return;
    }
    ++tableChanges;
    // Entries already loaded are overwritten, including changes made through GetAllLevelsData.
    // Assigning in place keeps pointers from FindLevel valid, though their content may change.
    for (auto& [level, entry] : table.value()) Levels()[level] = entry;
}

// The pointer stays valid while more parts are merged, because map nodes do not move, but not once
// the whole table is replaced or reset. Searching also creates the table if there is none.
const LevelData* FindLevel(int32_t level) {
    auto& levels = Levels();
    auto found = levels.find(level);
    return found == levels.end() ? nullptr : &found->second;
}

// The entry of a level for the type and hardness tests: the map's part first, then the part
// that holds the level.
const LevelData* LevelForTests(int32_t level) {
    if (!allLevels) MergeTable(KSceneMap::currentMapPart);
    if (const LevelData* entry = FindLevel(level)) return entry;
    // Looks up the part by the number before the level, held at 1 or more: level 21 asks for the
    // part of level 20, and level 1 for that of level 1.
    MergeTable(KSceneMap::GetMapPart(std::max(1, level - 1)));
    return FindLevel(level);
}

}  // namespace

// Takes the level from memory, then from the stored preferences, then from the player's progress.
// A stored value below 1 counts as missing. The result is remembered, so a later change made
// directly in the preferences is not noticed.
int32_t KMetaData::CurrentLevel() {
    if (!_currentLevel) {
        int32_t stored = engine::Prefs::GetInt(KPlayerPrefs::META_DATA_CURRENT_LEVEL, 0);
        if (stored < 1) {
            // A fresh install has no stored level: a new player starts at the first one.
            stored = NextPlayableLevel();
            engine::Prefs::SetInt(KPlayerPrefs::META_DATA_CURRENT_LEVEL, stored);
        }
        _currentLevel = stored;
    }
    return *_currentLevel;
}

int32_t KMetaData::NextPlayableLevel() {
    const int32_t next = KPlayer::GetLevelScoresCount() + 1;
    const int32_t all = GetNumberOfAllLevels();
    // With 41 scores out of 100 levels the next one is 42, and with all 100 done it stays 100.
    // When the level count is 0 only the lower bound applies, since clamping to 1 .. 0 would be
    // invalid.
    return all > 0 ? std::clamp(next, 1, all) : std::max(next, 1);
}

// Reads the level's record and then its path file, and reports the first problem found. The path
// index comes from the record, hence the order. The remembered current level is not touched.
engine::Result<void> KMetaData::CheckLevelPlayable(int32_t level) {
    using Failure = engine::Result<void>;
    const int32_t all = GetNumberOfAllLevels();
    // Without a readable level count the level's own files decide.
    if (level < 1 || (all > 0 && level > all))
        return Failure::Fail("Level " + std::to_string(level) + " is not one of the game's levels (1 to " +
                             std::to_string(all) + ")");
    auto record = KLevel::LoadLevel(level);
    if (!record)
        return Failure::Fail("Level " + std::to_string(level) + " cannot be played: " + record.error());
    bool isSpline = false;
    if (auto paths = LoadPathFile(record.value().pathIndex, isSpline); !paths)
        return Failure::Fail("Level " + std::to_string(level) + " cannot be played: " + paths.error());
    return {};
}

void KMetaData::CurrentLevel(int32_t level) {
    // An unset level never equals a number, so the first call always stores its value; later calls
    // with the same level skip the write.
    if (_currentLevel == level) return;
    _currentLevel = level;
    engine::Prefs::SetInt(KPlayerPrefs::META_DATA_CURRENT_LEVEL, level);
}

void KMetaData::ResetForTests() {
    _currentLevel.reset();
    allLevels.reset();
    // The count is raised, not set back to 0, so that a type cached earlier cannot match it again.
    ++tableChanges;
    chaptersCaches.clear();
    missingParts.clear();
    levelPlayedinSession = IsLevelPassed = IsMasterLevel = false;
    lastCompletedLevel = 0;
}

// Hands out the live table for writing and counts that as a change straight away. Callers should
// ask again for each round of changes: writing through a reference kept from earlier does not
// raise the count, and GetCurrentLevelType could go on returning the old type. Nothing is loaded
// here, so the table may be empty.
std::map<int32_t, LevelData>& KMetaData::GetAllLevelsData() {
    ++tableChanges;
    return Levels();
}

void KMetaData::SetAllLevelsData(const std::map<int32_t, LevelData>* table) {
    ++tableChanges;
    // A null table leaves the loaded entries as they are.
    if (table) allLevels = *table;
}

// Looks among the loaded entries first and merges the level's part only if it is not there. On
// false, levelData is left unchanged.
bool KMetaData::TryGetLevel(int32_t level, LevelData& levelData) {
    const LevelData* entry = FindLevel(level);
    if (!entry) {
        MergeTable(KChapters::GetChapterNumber(level));
        entry = FindLevel(level);
    }
    if (!entry) return false;
    levelData = *entry;
    return true;
}

LevelType KMetaData::GetCurrentLevelType() {
    const int32_t level = CurrentLevel();
    if (currentType.level == level && currentType.changes == tableChanges) return currentType.type;
    // The lookup may merge a part and raise the change count, so the count is stored with the type
    // only afterwards; a value taken before would already be out of date.
    const LevelData* entry = LevelForTests(level);
    if (!entry) return LevelType::NONE;
    // A level not found is looked for again next time, as before.
    currentType = {level, tableChanges, entry->levelType};
    return entry->levelType;
}

LevelType KMetaData::GetLevelType(int32_t level, bool /*ignoreArenaLevels*/) {
    const LevelData* entry = LevelForTests(level);
    return entry ? entry->levelType : LevelType::NONE;
}

bool KMetaData::IslevelHard(int32_t level) {
    const LevelData* entry = LevelForTests(level);
    // A level that is in no table counts as not hard.
    return entry && entry->hardLevel;
}

bool KMetaData::IsHardLevel() {
    return IslevelHard(CurrentLevel());
}

bool KMetaData::isLastLevelInMapPart() {
    const std::vector<int32_t>& parts = KGameSettings::mapLevelParts();
    return std::find(parts.begin(), parts.end(), CurrentLevel()) != parts.end();
}

bool KMetaData::isLastLevelInMapPart(int32_t lvl) {
    const std::vector<int32_t>& parts = KGameSettings::mapLevelParts();
    // The first entry is skipped because it is the offset in front of part 1, not the last level
    // of a part. The size test keeps begin() + 1 within the list.
    return parts.size() > 1 && std::find(parts.begin() + 1, parts.end(), lvl) != parts.end();
}

int32_t KMetaData::GetBkgIndexResource(int32_t bkgIndex) {
    // Halves and rounds up, so two neighbouring indices share a resource: 1 and 2 give 1, 3 and 4
    // give 2.
    return bkgIndex / 2 + (bkgIndex & 1);
}

std::string KMetaData::MapBackground() {
    // Backgrounds repeat every nine chapters: chapter 1 and chapter 10 both use index 1. The
    // remainder of a negative number is negative in C++, and that case falls back to the default
    // name.
    const int32_t remainder = KChapters::GetChapterNumber(CurrentLevel()) % 9;
    return remainder < 0 ? "DefaultMap" : kChapterBackgrounds[static_cast<size_t>(remainder)];
}

// --- Loading the running level ----------------------------------------------------------------

void KMetaData::Awake() {
    lastCompletedLevel =
        KArenaData::arenaPlaying ? KPlayer::GetLevelArenaScoresCount() : KPlayer::GetLevelScoresCount();
    levelPlayedinSession = true;
    KEndLevel::Initialize();
    // Has to come before the level is loaded, because LoadPathsData fills both pools again;
    // emptying them later would throw that stock away.
    KBallPool::ClearAndDropBoth();
    KBall::idCounter = 0;
    // Tools make this object only to build paths; without a level there is nothing to load or play.
    if (!KMain::Instance()) {
        KDebug::Log("KMetaData: no level controller in the scene, no level loaded");
        return;
    }
    // A failed load is only logged; music, reporting and the subscription below still follow.
    if (auto loaded = LoadAllDataForCurrentLevel(); !loaded) KDebug::LogError(loaded.error());
    PlayMusicForGame();
    ReportLevelStart();
    levelPassed_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::LevelPassedMessage>(
        [](const CustomEventSystem::LevelPassedMessage&) { IsLevelPassed = true; });
}

// The level's group id is made here, before the level takes its life, so that every event of the
// level (that life among them) carries it.
void KMetaData::ReportLevelStart() {
    const int32_t level = CurrentLevel();
    const int32_t gold = KPlayer::GetPlayerGold(false);
    if (auto* analytics = KAnalyticsController::Instance()) {
        if (KArenaData::arenaPlaying)
            analytics->EvArenaLevelStart(level, gold, isLevelEasier);
        else
            analytics->EvLevelStart(level, gold, isLevelEasier);
    }
    using FHAnalytics::SnowPlowAnalyticsManager;
    auto* pipeline = SnowPlowAnalyticsManager::Instance();
    // The plain analytics above do not depend on this pipeline, so the level start is still
    // reported there without it.
    if (!pipeline) return;
    // A level left without its result popup keeps no group of its own beyond its end.
    pipeline->ClearGuid(SnowPlowAnalyticsManager::GuidPriority::level);
    // The same id goes into the queue and into both events, which is what ties them together as
    // one level.
    const std::string groupId = SnowPlowAnalyticsManager::SetGroupId("");
    pipeline->GuidQueue(SnowPlowAnalyticsManager::GuidPriority::level, groupId, std::nullopt);
    pipeline->LogEvent(FHAnalytics::EvLevelStarted(level, groupId));
    pipeline->LogEvent(FHAnalytics::EvUserState(groupId, "LevelStart"));
}

void KMetaData::OnDestroy() {
    // Ends the subscription made in Awake, so this object holds none after it is destroyed.
    levelPassed_.Reset();
}

// The level record comes first because it supplies the path index and the shooter's ball types. A
// missing background does not stop the load. A failed path file does, and then neither the hole
// rims nor the ball types are set up.
engine::Result<void> KMetaData::LoadAllDataForCurrentLevel() {
    if (auto level = LoadCurrentLevel(); !level) return level;
    LoadCurrentBackground();
    if (auto paths = LoadCurrentLevelPaths(); !paths) return paths;
    DelayDrawPathStart();
    LoadBallTypesForShooter();
    return {};
}

engine::Result<void> KMetaData::LoadCurrentLevel() {
    KMain* main = KMain::Instance();
    if (!main) return engine::Result<void>::Fail("Level data: the level has no controller");
    // The getter does not produce 0 by itself, but the setter accepts it, so a level set to 0 is
    // turned into 1 here.
    if (CurrentLevel() == 0) CurrentLevel(1);
    auto record = KLevel::LoadLevel(CurrentLevel());
    if (!record) return engine::Result<void>::Fail(record.error());
    // From here on the balanced record in the controller is the one that counts. The message below
    // takes its ball types from it, so it has to be sent after this assignment.
    main->currentLevel = KLevelBalanceSystem::GetBalancedLevel(std::move(record.value()));
    CustomEventSystem::Notifier::Instance().Notify(
        CustomEventSystem::LevelStartedMessage(main->currentLevel.typeOfballs));
    if (KHUD* hud = KHUD::Instance()) hud->tempTimeInLevel = main->currentLevel.timeToCompleteLevel;
    KMain::PopupTimeIsUpShown = false;
    KDragonfly::InitAverageShow(main->currentLevel);
    KStoneBall::InitAverageShow(main->currentLevel);
    KLavaBall::InitAverageShow(main->currentLevel);
    KGemBall::InitAverageShow(main->currentLevel);
    main->dragonFlyLeftToCollect = main->currentLevel.dragonflyToCollect;
    main->dragonflyEntered = 0;
    // These two calls get the controller's record itself, and the colour-run table and speeds
    // below are read from it afterwards, so the order decides which values they see.
    KLevel::FixSpeedUpParams(main->currentLevel);
    KLevel::AddPreLevelBoosters(main->currentLevel);
    SetRandomesFactorMatrix();
    SetSpeed(main->currentLevel);
    return {};
}

// A master level takes precedence over the arena, and the arena over the chapter's own background.
std::string KMetaData::CurrentBackgroundResource() {
    if (IsMasterLevel) return "Backgrounds/lvl_background_dark_purple";
    if (KArenaData::arenaPlaying) return "Backgrounds/lvl_background_arena";
    return "Backgrounds/" + MapBackground();
}

void KMetaData::LoadCurrentBackground() {
    KMain* main = KMain::Instance();
    engine::SpriteRenderer* renderer = main ? main->GameBackground.get() : nullptr;
    if (!renderer) return;
    const std::string name = CurrentBackgroundResource();
    if (auto sprite = engine::Sprite::Load(name))
        renderer->SetSprite(std::move(sprite));
    else
        KDebug::LogError("Level background " + name + " is missing");
}

// Builds a table with one row per run length: column 0 counts how often the length occurs in the
// weights, column 1 how many entries are longer. Weights {1, 1, 2, 3} give the rows {2, 2}, {1, 1}
// and {1, 0}.
void KMetaData::SetRandomesFactorMatrix() {
    KMain* main = KMain::Instance();
    if (!main) return;
    const std::vector<int32_t>& weights = main->currentLevel.randomesFactorForBallsInPath;
    // The last weight sets the number of rows, so the list is expected to end with its largest
    // value. An empty list or a negative last entry gives an empty table.
    main->matrixLength = weights.empty() ? 0 : std::max(weights.back(), 0);
    main->randMatrix.assign(static_cast<size_t>(main->matrixLength), {0, 0});
    for (int32_t v : weights) {
        // A run length outside 1 .. the last entry has no row; such a table is broken.
        if (v < 1 || v > main->matrixLength) {
            KDebug::LogError("Level " + std::to_string(main->currentLevel.levelIndex) + ": run length " +
                             std::to_string(v) + " outside its colour-run table");
            continue;
        }
        main->randMatrix[static_cast<size_t>(v - 1)][0] += 1;
    }
    int32_t longer = 0;
    // Runs from the longest length down, so that longer already holds the count of all rows above
    // this length. The decrement sits in the condition because r is unsigned and could not go
    // below 0 to end the loop.
    for (size_t r = main->randMatrix.size(); r-- > 0;) {
        main->randMatrix[r][1] = longer;
        longer += main->randMatrix[r][0];
    }
}

void KMetaData::SetSpeed(const KLevel& level) { KMain::SetSpeedTable(level.speedOfBallInPath); }

std::string KMetaData::PlayMusicForGame(engine::Random& random) {
    const bool hard = GetCurrentLevelType() == LevelType::VIZOZUD || IsHardLevel();
    // Drawn once whatever the level's hardness, so a seeded generator advances by the same amount
    // for every level. The track name is returned even when there is no audio controller to play
    // it.
    const bool first = random.Next(2) == 0;
    const std::string track = hard ? (first ? "musicGameHardLvlA" : "musicGameHardLvlB")
                                   : (first ? "musicGameNormalLvlA" : "musicGameNormalLvlB");
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlayMusic(track);
    return track;
}

void KMetaData::LoadBallTypesForShooter(engine::Random& random) {
    const KMain* main = KMain::Instance();
    KShooter* shooter = KShooter::Instance();
    if (!main || !shooter) return;
    shooter->typeOfballsLeft = main->currentLevel.typeOfballs;
    // Shuffles the shooter's copy only; the list in the level record keeps its order.
    KRandomExtensions::Shuffle(random, shooter->typeOfballsLeft);
}
