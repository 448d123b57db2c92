#pragma once

#include "engine/DateTime.h"

#include <cstdint>

class Garden;

// The garden's table: the default elements a new garden starts with and the table version that
// stored gardens are brought up to.
class KGarden {
public:
    enum class ElementCondition : int32_t { TIME = 0, LEVELS = 1, POTIONS = 2, STARS = 3, UPGRADES = 4 };
    using UpgradeCondition = ElementCondition;
    enum class State : int32_t { LOCKED = 0, UNLOCKED = 1, INPROGRESS = 2, COMPLETED = 3, UNAVAILABLE = 4 };

    // The version of the table below; a stored garden of a lower version is updated on install.
    static inline int32_t gardenVersion = 1;

    // A new default garden table on every call.
    static Garden GetDefaultGarden();
    // Brings KPlayer's garden up to the table version: adds the elements it lacks, takes the
    // table's prices and durations for steps of the same name and appends the steps it lacks.
    static void UpdateGardenVersion();

    // When the running garden upgrade finishes: the stored end, MaxValue while none runs (or the
    // stored text does not read), so that no finished upgrade is announced by mistake.
    static engine::DateTime GetUpgradeEndDate();
    static void SetUpgradeEndDate(engine::DateTime end);
    static constexpr const char* kUpgradeEndKey = "GardenUpgradeEndDate";
};
