#pragma once

#include "engine/Component.h"

// The scripted input's link activations: a line "<frame> deeplink <text>" hands the text to the
// platform's link reception as a phone's system would.
class DeepLinkInput : public engine::Component {
public:
    static constexpr const char* kAction = "deeplink";

    // The persistent object with this reader and the game's link listener.
    static void Install();
    void Update() override;
};
