#pragma once

#include <optional>
#include <string>

#include "shell/popups/KSingletonePopupController.h"

// What `marble popup --popup SPEC` opens: SPEC is a popup type's name, optionally followed by ':'
// and its parameters separated by ';'. A parameter "[1,2]" is a list of whole numbers, a whole
// number is one, "true" and "false" are truth values, anything else is text.
struct PopupShowcaseRequest {
    KSingletonePopupController::PopupType type = KSingletonePopupController::PopupType::None;
    KSingletonePopupController::Parameters params;

    // Nothing for a name that is no popup type or a list that does not read.
    static std::optional<PopupShowcaseRequest> Parse(const std::string& spec);
};

// Opens a quiet backdrop scene and the popup over it, as a screen of the game would ask for it.
// False (with a message on stderr) when the request does not read.
bool StartPopupShowcase(const std::string& spec);
