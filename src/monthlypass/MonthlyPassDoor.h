#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "shell/popups/PopupBase.h"

namespace MonthlyPass::View {

// The door of a new season's introduction. Its opening timeline ends with CloseDoorPopup.
class MonthlyPassDoor : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> effectsToDetach;

    void CloseDoorPopup();
    void Awake() override;
    void Start() override;
};

// The door popups close by hiding at once: the door's own timeline is their closing.
class MonthlyPassOpenDoorPopup : public PopupBase {
public:
    static void RegisterTemplate();
    PopupType popupType() const override { return PopupType::MonthlyPassOpenDoorPopup; }
    void Close() override { Hide(); }
};

class MonthlyPassOpenDoorAfterVideoPopup : public PopupBase {
public:
    engine::Handle<engine::GameObject> cloudParticles;

    static void RegisterTemplate();
    PopupType popupType() const override { return PopupType::MonthlyPassOpenDoorAfterVideoPopup; }
    void OnShow(const Parameters& params) override;
    void Close() override { Hide(); }
};

// Moves `effect` from its parent to the popup's object, keeping its local placement, so that it
// stays where it is while the object it came from moves.
void DetachEffect(engine::GameObject& effect);

}  // namespace MonthlyPass::View
