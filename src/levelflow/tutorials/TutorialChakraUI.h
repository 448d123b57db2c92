#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

// The chakra meter in a tutorial step (a mask only).
class TutorialChakraUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> chakraMask;

    static TutorialChakraUI& Build(engine::GameObject& parent);

    void ActivateChakraTutorial();

    void Awake() override;
};
