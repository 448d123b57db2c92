#pragma once

#include <string>
#include <utility>

// A pre-level booster's info popup closed.
struct PLBTutorialPopupClosedMessage {
    explicit PLBTutorialPopupClosedMessage(std::string PlbName) : PlbName(std::move(PlbName)) {}

    std::string PlbName;  // the booster's name
};
