#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "shell/ui/CustomToggleButton.h"

// Three switches: sound, music and vibration; each stores its setting and applies it.
class SettingsSoundAndVibrationView : public engine::Component {
public:
    engine::Handle<CustomToggleButton> soundToggle, musicToggle, vibrationToggle;

    void Start() override;
};
