#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

// The level's goal display in a tutorial step (a mask only).
class TutorialScoreUI : public engine::Component {
public:
    // The scene object that frames the goal display.
    static constexpr const char* ObjectiveName = "ObjectiveBase";

    engine::Handle<engine::GameObject> scoreMask;

    static TutorialScoreUI& Build(engine::GameObject& parent);

    void ActivateScoreTutorial();
    // The goal display the mask was put over; none before.
    engine::GameObject* target() const { return target_.get(); }

    void Awake() override;

private:
    engine::Handle<engine::GameObject> target_;
};
