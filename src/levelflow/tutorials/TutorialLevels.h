/*
 * Holds the level number for each level tutorial, with defaults in the code, and lists them by
 * name. JsonFields is the one list of names and values: Fields collects through it, and
 * RepeatedLevel compares what Fields returns. TutorialManager builds its level map from Fields and
 * refuses settings for which RepeatedLevel reports a clash. A new tutorial level needs its member,
 * a JsonFields line and an entry in the manager's ClassOfField; without the JsonFields line
 * neither the map nor the clash check sees it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ScriptableSingletonObject.h"

// The level on which each level tutorial runs: one settings asset in "ScriptableObjects". The
// defaults below are what a new asset holds; the field order is the order the tutorial manager
// builds its map in.
class TutorialLevels : public ScriptableSingletonObject<TutorialLevels> {
public:
    int32_t aimTutorial = 1;
    int32_t powerUpTutorial = 3;
    int32_t dragonflyTutorial = 5;
    int32_t chakraTutorial = 6;
    int32_t fireflyTutorial = 8;
    // TutorialManager::ShouldStartTutorial treats this level, rainbowTutorial and
    // chakraPLBTutorial apart: their tutorials are not repeated on a replay of the level.
    int32_t mineTutorial = 9;
    int32_t gapTutorial = 10;
    int32_t timedTutorial = 11;
    int32_t frozenTutorial = 13;
    int32_t rainbowTutorial = 15;
    int32_t skullTutorial = 17;
    int32_t thunderboltTutorial = 19;
    int32_t pearlBallTutorial = 22;
    int32_t shockwaveTutorial = 28;
    int32_t chakraPLBTutorial = 30;
    int32_t colorBombTutorial = 31;
    int32_t fireballTutorial = 34;
    int32_t superstormTutorial = 37;
    int32_t snowballTutorial = 61;
    int32_t doublePathTutorial = 64;
    int32_t gummyBallTutorial = 81;
    // Has to equal TutorialManager::kTutorialIsOnLevel, also 92; changing it here alone would part
    // the two.
    int32_t shooterReplaceArenaTutorial = 92;
    int32_t gummyHeadTutorial = 101;
    int32_t colorChangeTutorial = 110;
    int32_t gemBallTutorial = 241;
    int32_t defrostTutorial = 701;

    // Read access for code that needs one particular level, such as the three compared in
    // ShouldStartTutorial; the manager's map is built from Fields instead.
    int32_t AimTutorial() const { return aimTutorial; }
    int32_t PowerUpTutorial() const { return powerUpTutorial; }
    int32_t DragonflyTutorial() const { return dragonflyTutorial; }
    int32_t ChakraTutorial() const { return chakraTutorial; }
    int32_t FireflyTutorial() const { return fireflyTutorial; }
    int32_t MineTutorial() const { return mineTutorial; }
    int32_t GapTutorial() const { return gapTutorial; }
    int32_t TimedTutorial() const { return timedTutorial; }
    int32_t FrozenTutorial() const { return frozenTutorial; }
    int32_t RainbowTutorial() const { return rainbowTutorial; }
    int32_t SkullTutorial() const { return skullTutorial; }
    int32_t ThunderboltTutorial() const { return thunderboltTutorial; }
    int32_t PearlBallTutorial() const { return pearlBallTutorial; }
    int32_t ShockwaveTutorial() const { return shockwaveTutorial; }
    int32_t ChakraPLBTutorial() const { return chakraPLBTutorial; }
    int32_t ColorBombTutorial() const { return colorBombTutorial; }
    int32_t FireballTutorial() const { return fireballTutorial; }
    int32_t SuperstormTutorial() const { return superstormTutorial; }
    int32_t SnowballTutorial() const { return snowballTutorial; }
    int32_t DoublePathTutorial() const { return doublePathTutorial; }
    int32_t GummyBallTutorial() const { return gummyBallTutorial; }
    int32_t ShooterReplaceArenaTutorial() const { return shooterReplaceArenaTutorial; }
    int32_t GummyHeadTutorial() const { return gummyHeadTutorial; }
    int32_t ColorChangeTutorial() const { return colorChangeTutorial; }
    int32_t GemBallTutorial() const { return gemBallTutorial; }
    int32_t DefrostTutorial() const { return defrostTutorial; }

    // Every field's name and level, in the order of the fields.
    std::vector<std::pair<std::string, int32_t>> Fields() const {
        struct Collect {
            std::vector<std::pair<std::string, int32_t>> fields;
            // Takes the level by const reference, so this pass copies the values and cannot change
            // them.
            void field(const char* name, const int32_t& level) { fields.emplace_back(name, level); }
        } collect;
        // JsonFields is not const because a visitor may write through the references it gets.
        // Collect only reads, so the object stays unchanged despite the cast.
        const_cast<TutorialLevels*>(this)->JsonFields(collect);
        // The vector is a member of collect, so a plain return would copy it; the move hands its
        // storage over.
        return std::move(collect.fields);
    }

    // The first level that two fields share, as a message naming both; nothing when every level
    // is distinct (a level holds one tutorial).
    std::optional<std::string> RepeatedLevel() const {
        const auto fields = Fields();
        // Compares each pair once, 325 pairs for the 26 fields. With mineTutorial set to 10 like
        // gapTutorial, the message is "TutorialLevels: 'mineTutorial' and 'gapTutorial' both name
        // level 10".
        for (size_t i = 0; i < fields.size(); ++i)
            for (size_t j = i + 1; j < fields.size(); ++j)
                if (fields[i].second == fields[j].second)
                    return "TutorialLevels: '" + fields[i].first + "' and '" + fields[j].first +
                           "' both name level " + std::to_string(fields[i].second);
        return std::nullopt;
    }

    // Works with any visitor that has a field(name, value) member. The names are also the keys of
    // ClassOfField in TutorialManager.cpp, so renaming one here alone drops its tutorial from the
    // map.
    template <class F>
    void JsonFields(F& f) {
        f.field("aimTutorial", aimTutorial);
        f.field("powerUpTutorial", powerUpTutorial);
        f.field("dragonflyTutorial", dragonflyTutorial);
        f.field("chakraTutorial", chakraTutorial);
        f.field("fireflyTutorial", fireflyTutorial);
        f.field("mineTutorial", mineTutorial);
        f.field("gapTutorial", gapTutorial);
        f.field("timedTutorial", timedTutorial);
        f.field("frozenTutorial", frozenTutorial);
        f.field("rainbowTutorial", rainbowTutorial);
        f.field("skullTutorial", skullTutorial);
        f.field("thunderboltTutorial", thunderboltTutorial);
        f.field("pearlBallTutorial", pearlBallTutorial);
        f.field("shockwaveTutorial", shockwaveTutorial);
        f.field("chakraPLBTutorial", chakraPLBTutorial);
        f.field("colorBombTutorial", colorBombTutorial);
        f.field("fireballTutorial", fireballTutorial);
        f.field("superstormTutorial", superstormTutorial);
        f.field("snowballTutorial", snowballTutorial);
        f.field("doublePathTutorial", doublePathTutorial);
        f.field("gummyBallTutorial", gummyBallTutorial);
        f.field("shooterReplaceArenaTutorial", shooterReplaceArenaTutorial);
        f.field("gummyHeadTutorial", gummyHeadTutorial);
        f.field("colorChangeTutorial", colorChangeTutorial);
        f.field("gemBallTutorial", gemBallTutorial);
        f.field("defrostTutorial", defrostTutorial);
    }
};
