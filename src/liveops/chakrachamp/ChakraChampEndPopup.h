#pragma once

#include <functional>

#include "shell/popups/PopupBase.h"

// A results popup of its own type; the race shows its results in the main popup instead.
class ChakraChampEndPopup : public PopupBase {
public:
    struct PopupData {
        std::function<void()> collectCallback;
    };

    PopupType popupType() const override { return PopupType::ChakraChampEndPopup; }
};
