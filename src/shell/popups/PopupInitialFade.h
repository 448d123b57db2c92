#pragma once

#include "engine/Component.h"

// Starts its popup invisible: the popup's own opening timeline fades it in.
class PopupInitialFade : public engine::Component {
public:
    void Awake() override;
};
