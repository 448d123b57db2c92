#pragma once

#include "engine/DateTime.h"
#include "events/chests/CCData.h"
#include "events/chests/SCData.h"
#include "events/chests/TCData.h"
#include "ranking/KArenaData.h"

// The announced starts of coming events, from which the events sidebar counts down. Each writer
// reads the stored record, changes its own fields and writes the whole record back.
class KQuestSidebarTimerData {
public:
    engine::DateTime arenaStart = engine::DateTime::MinValue;
    bool isChallenge = false;
    engine::DateTime treasureChestStart = engine::DateTime::MinValue;
    engine::DateTime jewelCarnivalStart = engine::DateTime::MinValue;
    engine::DateTime starChestStart = engine::DateTime::MinValue;
    engine::DateTime charmedChestStart = engine::DateTime::MinValue;

    // The stored record; the defaults when none is stored or it does not read.
    static KQuestSidebarTimerData GetSidebarDataFromDevice();
    static void SetDataOnDevice(const KQuestSidebarTimerData& data);
    // The coming treasure chests' beginning.
    static void SetTreasureChestData(const TCData& data);
    // A coming arena's start and whether it is a marble challenge.
    static void SetArenaData(const KArenaData& arena);
    // The coming ranking event's start.
    static void SetJewelCarnivalData(engine::DateTime dateStart);
    static void SetStarChestData(const SCData& chest);
    static void SetCharmedChestData(const CCData& chest);

    template <class F>
    void JsonFields(F& f) {
        f.field("arenaStart", arenaStart);
        f.field("isChallenge", isChallenge);
        f.field("treasureChestStart", treasureChestStart);
        f.field("jewelCarnivalStart", jewelCarnivalStart);
        f.field("starChestStart", starChestStart);
        f.field("charmedChestStart", charmedChestStart);
    }
};
