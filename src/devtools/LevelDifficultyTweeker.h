#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "gameplay/KLevel.h"

// A level designer's tool: makes shipped levels harder by fixed rules within fixed limits and
// writes them to `outputFolder` for review; the check mode logs every treated file that breaks a
// limit. Runs the modes that are switched on when it starts.
class LevelDifficultyTweeker : public engine::Component {
public:
    static constexpr const char* levelsJSONpath = "Game/LevelsJSON/level";

    // Levels from startLevel up to endLevel excluded.
    int32_t startLevel = 0;
    int32_t endLevel = 0;
    // Further level numbers, comma separated.
    std::string levelList;
    bool change = false;
    bool check = false;
    // The project's "Assets/ModifiedLevels" unless told otherwise; made when missing.
    std::string outputFolder = DefaultOutputFolder();

    // The single-path set is the starting one.
    float maxFrozenAndGummyPercentTotal = 30;
    float maxFrozenPercent = 20;
    float maxGummyPercent = 20;
    int32_t frozenStartIndex = 1;
    float maxPearlSwapSkullValue = 20;
    float maxPearlSwapSkullValueTotal = 30;
    float pearlSwapSkullAddValue = 10;
    float snowHoleMinValue = 8;
    float gummyHoleMinValue = 8;
    float snowGummyHoleSubtractValue = 5;
    float reverseAddValue = 10;
    float plus5AddValue = 5;
    float plus5MinValue1 = 5;
    float plus5MinValue2 = 15;
    float reverseMaxValue1 = 20;
    float reverseMaxValue2 = 40;
    float gummyAddValue = 5;
    float freezeAddValue = 5;
    int32_t dragonflyAddAmount = 3;
    int32_t maxDragonflyAmount = 15;

    static std::string DefaultOutputFolder();

    void Start() override;

    engine::Routine MakeLevelsHarder(int32_t firstLevel, int32_t lastLevel);
    engine::Routine MakeLevelsHarder(std::vector<int32_t> levelNumbers);
    // False when the level could not be read or written (logged).
    bool MakeLevelHarder(int32_t levelNumber);
    void ChangeParametersIfNeeded(const KLevel& level);
    static bool CheckIfDoublePathLevel(const KLevel& level);
    // Writes the record over the text it was read from: members the rules did not change keep
    // their text, so a designer's diff shows only what the tool did.
    bool SaveLevel(const KLevel& level, const std::string& sourceText);
    // Logs each broken limit as an error; returns the messages in the order logged.
    std::vector<std::string> CheckModifiedLevels(int32_t firstLevel, int32_t lastLevel);
    static bool HasNonZeroValues(const std::vector<float>& values);

    // The rules of one treatment on a record whose tuning values are already chosen.
    void ApplyRules(KLevel& level) const;
    // The rules a record breaks, as "<message><levelNumber>".
    std::vector<std::string> BrokenRules(const KLevel& level, int32_t levelNumber) const;
    // The parts of "10,x,12" that read as whole numbers.
    static std::vector<int32_t> ParseLevelList(std::string_view text);
    // The file a record is written to.
    std::string OutputPath(int32_t levelIndex) const;

    // Both routines of the change mode have treated their last level.
    bool Finished() const;

private:
    engine::RoutineHandle rangeRoutine_;
    engine::RoutineHandle listRoutine_;
};

// The JSON text of `sourceText` with the members of `changed` that differ from `original`
// written in, everything else as it stood. Nullopt when the text is not a JSON object.
std::optional<std::string> PatchLevelText(const std::string& sourceText, const KLevel& original,
                                          const KLevel& changed);
