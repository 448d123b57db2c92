/*
 * Merges the default garden table into the player's stored garden and keeps the running upgrade's
 * end as text in the player preferences. The merge runs only when the stored version is below the
 * table's, and it matches elements and upgrade steps by name. It adds or updates entries but
 * removes none.
 */
#include "garden/KGarden.h"

#include <algorithm>

#include "engine/Log.h"
#include "foundation/TimeConverter.h"
#include "player/Garden.h"
#include "player/KPlayerPrefs.h"
#include "player/KPlayer.h"

Garden KGarden::GetDefaultGarden() {
    // The garden's elements join this table with the garden scene; until then the table is empty.
    return Garden(gardenVersion, {});
}

void KGarden::UpdateGardenVersion() {
    Garden& garden = KPlayer::garden;
    if (garden.version >= gardenVersion) return;
    // Raising the version first means a second call returns at the check above.
    garden.version = gardenVersion;
    const Garden table = GetDefaultGarden();
    for (const auto& [name, element] : table.gardenElements) {
        auto found = garden.gardenElements.find(name);
        if (found == garden.gardenElements.end()) {
            garden.gardenElements.emplace(name, element);
            continue;
        }
        auto& steps = found->second.upgrades;
        for (const UpgradeElement& step : element.upgrades) {
            auto same = std::find_if(steps.begin(), steps.end(),
                                     [&](const UpgradeElement& s) { return s.name == step.name; });
            if (same == steps.end()) {
                steps.push_back(step);
                continue;
            }
            // Only these three fields come from the table. The rest of the stored step, and the
            // stored element's level, stay as they were.
            same->upgradePrice = step.upgradePrice;
            same->quickUpgradePrice = step.quickUpgradePrice;
            same->upgradeTime = step.upgradeTime;
        }
    }
}

engine::DateTime KGarden::GetUpgradeEndDate() {
    const std::string stored = KPlayerPrefs::GetString(kUpgradeEndKey);
    if (stored.empty()) return engine::DateTime::MaxValue;
    // Reads back the text that SetUpgradeEndDate wrote through the same converter.
    if (auto end = TimeConverter::TryParseDateTime(stored)) return *end;
    engine::Log::Error("The garden upgrade's end does not read: '" + stored + "'");
    return engine::DateTime::MaxValue;
}

void KGarden::SetUpgradeEndDate(engine::DateTime end) {
    KPlayerPrefs::SetString(kUpgradeEndKey, TimeConverter::ToStoredText(end));
}
