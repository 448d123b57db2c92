#pragma once

#include <functional>
#include <string>

class PopupTribeDialogue;

namespace Models {

// What the two-button confirmation shows and does; its opener decides whether a button closes it.
struct TribeDialogueInfoData {
    std::string Title;
    std::string Description;
    std::string RedText;
    std::string GreenText;
    std::function<void(PopupTribeDialogue&)> RedAction;
    std::function<void(PopupTribeDialogue&)> GreenAction;
};

}  // namespace Models
