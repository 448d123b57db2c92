#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"

// The touch area on the heroine that opens the skin selection, and the spot the makeover
// tutorial points at. Only the avatar has one: on a popup figure it removes itself.
class PlayerSkinSelection : public engine::Component {
public:
    engine::Handle<engine::GameObject> makeoverSpotlightPoint;
    engine::Handle<engine::Button> selectionButton;
    bool shouldFollowLiora = false;

    void Start() override;
    void Update() override;
    void OpenSelection();
};
