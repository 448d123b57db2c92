/*
 * Saves and loads, as one JSON text in the player prefs, the start times the sidebar counts down
 * to. The setters work on a copy loaded at that moment, so a record that someone already holds
 * stays as it was until it is loaded again.
 */
#include "map/hud/KQuestSidebarTimerData.h"

#include <string>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "player/KPlayerPrefs.h"

KQuestSidebarTimerData KQuestSidebarTimerData::GetSidebarDataFromDevice() {
    const std::string text = KPlayerPrefs::GetSidebarTimerData();
    if (text.empty()) return {};
    auto record = engine::JsonRecord::Parse<KQuestSidebarTimerData>(text);
    // Unreadable text counts as no record. The next setter that stores something then replaces it
    // with the defaults plus its own change.
    if (!record) {
        engine::Log::Error("The stored sidebar timers do not read, taken as none: " + record.error());
        return {};
    }
    return std::move(*record);
}

void KQuestSidebarTimerData::SetDataOnDevice(const KQuestSidebarTimerData& data) {
    KPlayerPrefs::SetSidebarTimerData(engine::JsonRecord::ToText(data));
}

void KQuestSidebarTimerData::SetTreasureChestData(const TCData& chests) {
    // Without working data there is no beginning to store, so the earlier time stays.
    if (!chests.workingData) return;
    KQuestSidebarTimerData data = GetSidebarDataFromDevice();
    data.treasureChestStart = chests.workingData->beginning;
    SetDataOnDevice(data);
}

void KQuestSidebarTimerData::SetArenaData(const KArenaData& arena) {
    KQuestSidebarTimerData data = GetSidebarDataFromDevice();
    data.arenaStart = arena.start;
    // Arena and challenge share one start time and this flag tells whose it is, so the two are
    // written together.
    data.isChallenge = arena.IsMarbleChallenge();
    SetDataOnDevice(data);
}

void KQuestSidebarTimerData::SetJewelCarnivalData(engine::DateTime dateStart) {
    KQuestSidebarTimerData data = GetSidebarDataFromDevice();
    data.jewelCarnivalStart = dateStart;
    SetDataOnDevice(data);
}

void KQuestSidebarTimerData::SetStarChestData(const SCData& chest) {
    KQuestSidebarTimerData data = GetSidebarDataFromDevice();
    data.starChestStart = chest.startTime;
    SetDataOnDevice(data);
}

void KQuestSidebarTimerData::SetCharmedChestData(const CCData& chest) {
    KQuestSidebarTimerData data = GetSidebarDataFromDevice();
    data.charmedChestStart = chest.startTime;
    SetDataOnDevice(data);
}
