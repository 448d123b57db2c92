/*
 * Holds the state of one garden element as plain public data and lists its fields once for a JSON
 * visitor. The defaults describe a locked element at level 0 with no upgrades.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "garden/KGarden.h"
#include "player/UpgradeElement.h"

// One element of the garden with its upgrade steps and chosen look.
class GardenElement {
public:
    GardenElement() = default;
    GardenElement(std::string elementName, int32_t level, std::vector<UpgradeElement> upgrades,
                  KGarden::ElementCondition condition, KGarden::State state, std::string currentOption)
        : elementName(std::move(elementName)),
          level(level),
          upgrades(std::move(upgrades)),
          condition(condition),
          state(state),
          currentOption(std::move(currentOption)) {}

    std::string elementName;
    int32_t level = 0;
    std::vector<UpgradeElement> upgrades;  // one per level step
    KGarden::ElementCondition condition = KGarden::ElementCondition::TIME;
    KGarden::State state = KGarden::State::LOCKED;
    std::string currentOption;
    // The long constructor does not take this, so it starts empty.
    std::string nextOption;

    // The visitor receives references to the members, so it can fill them as well as read them;
    // the quoted names are the record's keys.
    template <class F>
    void JsonFields(F& f) {
        f.field("elementName", elementName);
        f.field("level", level);
        f.field("upgrades", upgrades);
        f.field("condition", condition);
        f.field("state", state);
        f.field("currentOption", currentOption);
        f.field("nextOption", nextOption);
    }
};
