/*
 * Holds one garden upgrade step as plain data, with a template that hands each field to a visitor
 * under a fixed key.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "garden/KGarden.h"

// One level step of a garden element: what it costs, how long it takes and the looks it offers.
class UpgradeElement {
public:
    UpgradeElement() = default;
    // Takes no endTime: it stays at DateTime::MaxValue, which no clock reading exceeds, until an
    // end is assigned.
    UpgradeElement(std::string name, int32_t upgradePrice, int32_t quickUpgradePrice,
                   engine::TimeSpan upgradeTime, KGarden::UpgradeCondition upgradeCondition,
                   KGarden::State state, std::vector<std::string> choices)
        : name(std::move(name)),
          upgradePrice(upgradePrice),
          quickUpgradePrice(quickUpgradePrice),
          upgradeTime(upgradeTime),
          upgradeCondition(upgradeCondition),
          state(state),
          choices(std::move(choices)) {}

    std::string name;
    int32_t upgradePrice = 0;  // potions
    int32_t quickUpgradePrice = 0;
    engine::TimeSpan upgradeTime;
    engine::DateTime endTime = engine::DateTime::MaxValue;  // end of a running upgrade
    KGarden::UpgradeCondition upgradeCondition = KGarden::UpgradeCondition::TIME;
    KGarden::State state = KGarden::State::LOCKED;
    std::vector<std::string> choices;

    // The members are passed as lvalues, so a visitor can read or fill them and one list can serve
    // both directions. The keys are independent of the member names; changing a key means that
    // data written under the old one is no longer found by it.
    template <class F>
    void JsonFields(F& f) {
        f.field("name", name);
        f.field("upgradePrice", upgradePrice);
        f.field("quickUpgradePrice", quickUpgradePrice);
        f.field("upgradeTime", upgradeTime);
        f.field("endTime", endTime);
        f.field("upgradeCondition", upgradeCondition);
        f.field("state", state);
        f.field("choices", choices);
    }
};
