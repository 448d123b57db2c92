#pragma once

#include "engine/Component.h"

// A floating score label: its animation's end event hands it back to the HUD's pool.
class KScoreLabel : public engine::Component {
public:
    void Awake() override;
    void OnEndAnimation();
};
