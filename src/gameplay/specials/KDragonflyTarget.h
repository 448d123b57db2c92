#pragma once

#include "engine/Component.h"

// The place the dragonflies fly to, "DragonflyTarget": on the board, under the HUD's goal icon,
// which it follows. Its first child's particles burst as each dragonfly arrives.
class KDragonflyTarget : public engine::Component {
public:
    static constexpr const char* ObjectName = "DragonflyTarget";

    // Makes the target with its particles in the level scene.
    static engine::GameObject* Create();

    void LateUpdate() override;
};
