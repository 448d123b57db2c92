#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

// The ranking event's button on the map and the home screen. For now what the screens' checks
// ask of it: shown while the event is on, the qualification's progress bar, and an expired
// qualification ending the event. Its countdown and pictures join it with the event's views.
class KReButton : public engine::Component {
public:
    engine::Handle<engine::GameObject> progressBar;
    std::vector<engine::Handle<engine::GameObject>> _jewelPins;

    void UpdateState();
};
