#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

class KLevelPath;

// The holes at the ends of the paths in a tutorial step (masks only).
class TutorialHoleUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> holeMask;
    engine::Handle<engine::GameObject> holeMask2;

    static TutorialHoleUI& Build(engine::GameObject& parent);

    // The hole of the first path; the holes of the first two.
    void ActivateHoleTutorial(const std::vector<engine::Handle<KLevelPath>>& paths);
    void ActivateTwoHolesTutorial(const std::vector<engine::Handle<KLevelPath>>& paths);

    void Awake() override;
};
