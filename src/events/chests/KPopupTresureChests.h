#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/chests/TCData.h"
#include "events/chests/TreasureChestItem.h"
#include "shell/popups/KPopup.h"

// The three treasure chests with the level each opens at, which are open, and the time left.
// Opened after a chest was paid or the event ran out it also ends the event's result, so the map
// does not offer it again.
class KPopupTresureChests : public KPopup {
public:
    using TCOpenedFrom = ::TCOpenedFrom;
    enum class ChestType : int32_t { wood = 0, silver = 1, gold = 2 };

    struct Chest {
        engine::Handle<TreasureChestItem> item;
        engine::Handle<engine::Text> level;
        engine::Handle<engine::Image> check;
    };
    std::array<Chest, 3> chests;
    engine::Handle<engine::Text> descriptionText, timeLeftText;
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Animator> animator;

    std::optional<TCData> data;
    int32_t levelsWithScores = 0;
    TCOpenedFrom openedFrom = TCOpenedFrom::firstTime;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;

    // Both templates: the overview and its hidden-timer form for the journey's chests.
    static void RegisterTemplates();

private:
    // True when every chest is open.
    bool SetChests();
    void SetDescription(bool allOpen);
    engine::Routine Countdown(engine::DateTime end);
};
