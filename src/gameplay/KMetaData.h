#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "foundation/Subscription.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Result.h"
#include "gameplay/BallPath.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelElements.h"
#include "gameplay/LevelType.h"
#include "gameplay/MasterLevelsData.h"

// The hub of level metadata: which level is current, the level tables, and the loading of the
// running level's record and geometry.
class KMain;
class KLevel;

class KMetaData : public engine::Component {
public:
    using PathPoint = KLevelPath::PathPoint;

    // Spacing of path points along every path, in world units.
    static constexpr float pathPointSpacing = 0.001f;

    // --- The current level -------------------------------------------------------------------
    // Kept in the store itself under META_DATA_CURRENT_LEVEL (no user prefix). Read once; a
    // missing or unusable value becomes level 1 for a player who has passed no level yet and
    // the player's next playable level otherwise, and is written back. Setting writes only a
    // change.
    static int32_t CurrentLevel();
    static void CurrentLevel(int32_t level);
    static void SetCurrentLevel(int32_t level) { CurrentLevel(level); }
    // The cached current level; none until first read or set.
    static inline std::optional<int32_t> _currentLevel;
    // The level after the player's last completed one, within the shipped levels.
    static int32_t NextPlayableLevel();
    // Fails, naming the level and the file, when `level` is not shipped or its level or path
    // file cannot be read: such a level is never started.
    static engine::Result<void> CheckLevelPlayable(int32_t level);
    // Forgets the cached current level and the level tables (tests).
    static void ResetForTests();

    // The level-table entries loaded so far, of any map parts.
    static std::map<int32_t, LevelData>& GetAllLevelsData();
    static void SetAllLevelsData(const std::map<int32_t, LevelData>* table);
    // The entry of a level, loading the table of its chapter on a miss.
    static bool TryGetLevel(int32_t level, LevelData& levelData);
    static LevelType GetCurrentLevelType();
    static LevelType GetLevelType(int32_t level, bool ignoreArenaLevels = false);
    static bool IsHardLevel();
    static bool IslevelHard(int32_t level);
    static bool isLastLevelInMapPart();
    static bool isLastLevelInMapPart(int32_t lvl);
    // Background numbers 1 and 2 share resource 1, 3 and 4 share 2, and so on.
    static int32_t GetBkgIndexResource(int32_t bkgIndex);
    // The background picture of the current level's chapter.
    static std::string MapBackground();

    // Set when a level scene opens.
    static inline bool levelPlayedinSession = false;
    // A level was passed since the home screen last looked.
    static inline bool IsLevelPassed = false;
    // The running level is a master level.
    static inline bool IsMasterLevel = false;
    static constexpr int32_t charmedChestFixedActivationLevel = 11;
    static constexpr int32_t welcomeBackAfterDays = 7;
    static constexpr int32_t razoRaviverMinLevel = 25;
    static constexpr int32_t seasonalTicketMinLevel = 20;

    // --- Loading the running level -----------------------------------------------------------
    // Set-up of the level scene: resets the end of level and both marble pools, loads the
    // level, starts the music and listens for the level being passed. The scene adds its
    // controller (and HUD) before this object, whose set-up comes first.
    void Awake() override;
    void OnDestroy() override;
    // Record, background, paths (with their rims at the end of the frame).
    engine::Result<void> LoadAllDataForCurrentLevel();
    // The controller's record (balanced), the HUD's clock, the speeds and colour-run weights.
    engine::Result<void> LoadCurrentLevel();
    void LoadCurrentBackground();
    // The resource of the background LoadCurrentBackground shows.
    static std::string CurrentBackgroundResource();
    // The speed table for the level's "speedOfBallInPath".
    static void SetSpeed(const KLevel& level);
    // Normal or hard music, one of two tracks at random.
    static std::string PlayMusicForGame(engine::Random& random = engine::Random::Global());
    // Tells analytics the level started and opens the level's pipeline group.
    static void ReportLevelStart();

    // How many levels the game has.
    static int32_t GetNumberOfAllLevels();
    // Levels passed when the level scene opened (in the arena, the arena's), for replay tests.
    static inline int32_t lastCompletedLevel = 0;
    // Every level table under "Game/LevelsDataJSON" as text, keyed by the map part's number in its
    // name ("levelsData12" is 12); names without a number take -1, -2, ... in the order met.
    static std::map<int32_t, std::string> GetAllChapterData();

    // --- Level tables ------------------------------------------------------------------------
    // The table of map part `mapArea` (from 1), level number -> entry; kept once read. A missing
    // or broken table, or a part the game does not have, gives a failure naming it.
    static engine::Result<std::map<int32_t, LevelData>> DeserializeLevelsDataFromJSON(int32_t mapArea,
                                                                                      bool useCaches);
    // Parsed tables by map part.
    static std::map<int32_t, std::map<int32_t, LevelData>> chaptersCaches;

    // --- Master levels -----------------------------------------------------------------------
    // Keeps the remote master-level table. One that does not parse, has no sequence or names a
    // pool it lacks (or leaves empty) is refused, and the defaults serve instead.
    static void SetMasterLevels(std::string_view data);
    // A level drawn from the pool the sequence is at.
    static int32_t GetMasterLevel(engine::Random& random = engine::Random::Global());
    // The level shooter's colours to give: the running level's colours in a shuffled order.
    static void LoadBallTypesForShooter(engine::Random& random = engine::Random::Global());
    static std::string GetNextLevelPool();
    // Moves the sequence on, cyclically; after a master level is won.
    static void SetNextLevelPool();
    static std::optional<MasterLevelsData> _mLevelData;

    // 0, or the easing step (1 or 2) the dynamic difficulty applied to the running level.
    static int32_t isLevelEasier;

    // --- Path files --------------------------------------------------------------------------
    // "Game/PathsJSON/extractedpath<N>" and whether it is a spline file. A missing or broken file,
    // a path without points or an unreasonably long one gives a failure naming the file.
    static engine::Result<LevelElements> LoadPathFile(int32_t pathIndex, bool& isSpline);
    // Builds the level's paths: one object "LevelPath<i>" per path, from the level-path template
    // when it is registered, with its points and crossings; the lucky-charm places.
    std::vector<KLevelPath*> LoadPathsData(const LevelElements& levelElements, bool isSpline);
    // The boss's stands from the level's arrays (none outside boss levels); a boss level without
    // any is reported as broken.
    static void LoadBoss(const LevelElements& levelElements, bool isSpline);
    static constexpr int32_t kPathPoolPrefill = 100;
    static constexpr int32_t kShooterPoolPrefill = 10;
    // The points and self-crossings of one path.
    static void BuildPath(const BallPath& path, bool isSpline, KLevelPath& levelPath);
    // The path file of the controller's level, built into the controller's paths.
    engine::Result<void> LoadCurrentLevelPaths();
    // The controller's colour-run table from the level's sample of run lengths.
    static void SetRandomesFactorMatrix();

    // The rim at every path's entrance, now or at the end of this frame.
    void DrawPathStart();
    void DelayDrawPathStart();
    void AddHoleRim(engine::Vector3 position, float angle, engine::GameObject* parent, int32_t pathIndex);

private:
    CustomEventSystem::Subscription levelPassed_;

public:
    // Template of the level's path objects.
    std::string levelPathTemplate = "LevelPath";
    // Lucky-charm places of the running level.
    static std::vector<engine::Vector3> flowerCordinates;
    // The running level's path file is a spline file.
    static bool isSplineFile;

    // --- Geometry of path files -------------------------------------------------------------
    // Places of a path file in world units (pixels of the 1366 x 768 screen in older files).
    static std::vector<engine::Vector3> SetCoordinates(const std::vector<engine::Vector2>& coordinates,
                                                       bool isSpline);
    // Guide points of an older path in world units.
    static std::vector<engine::Vector2> ProcessJson(const BallPath& path);
    // The path points of an older path: quadratic segments through the midpoints of its guides.
    static std::vector<PathPoint> SetPointsOfPath(const std::vector<engine::Vector2>& points);
    // The path points of a spline path.
    static std::vector<PathPoint> GetBezierSplinePathCoordinatesArray(const BallPath& path);
    // The same sampled anew, without the memo of paths already sampled.
    static std::vector<PathPoint> SampleBezierSpline(const BallPath& path);
    // Self-crossings of an older path: {later-pass indices, first-pass indices}.
    static std::pair<std::vector<int32_t>, std::vector<int32_t>> CalculatePathCrosses(
        const std::vector<PathPoint>& points, int32_t width);
    // Adds the crossings between two paths to both.
    static void CalculateMultiPathCrosses(KLevelPath& path1, KLevelPath& path2);
};
