#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// Sits on the owl on the map (the flying one and the one resting on a pin); the owl's clips call
// these through animation events of the same names. Every move ends by closing the top popup: the
// blocker the map shows while the owl moves.
class KotusCharacter : public engine::Component {
public:
    // The flight to just off the lower left corner of the screen; its end is VaduLerpFinished.
    void VaduFlyToCorner();
    // The end of a flight: the owl goes and the blocker closes (once, however often it is called).
    void VaduLerpFinished();
    // Lands the owl: the map's resting owl is made where it is (depth 0) and plays "Vadu_land".
    void CreateNewVadu();
    // The same, at the depth of `reference`.
    void CreateNewVadu(const engine::RectTransform* reference);
    // The end of the map's intro: the orientation, the stored flag, the start dialogue, the boss
    // figure, the back key and the map's input.
    engine::Routine ShowDialogue();
    // While true the popup manager ignores the back key.
    static void overideBackButton(bool value);

    // The resting owl's landing clip and its layer.
    static constexpr const char* kLandState = "Vadu_land";

    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Land(float depth);

    engine::Handle<engine::GameObject> corner_;
    bool finished_ = false;
};
