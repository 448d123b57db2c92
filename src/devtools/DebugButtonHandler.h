#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "shell/startup/KScenePlay.h"

// A developer's button that calls an operation of the title screen named in the scene.
class DebugButtonHandler : public engine::Component {
public:
    using Operation = void (KScenePlay::*)();

    engine::Handle<engine::Button> button;
    std::string message;
    // Found in the scene on first use and kept.
    engine::Handle<KScenePlay> receiver;

    void Start() override;
    void SendToReceiver();
    // The title screen's operation of that name; none for a name that is not one.
    static Operation Find(std::string_view name);
};
