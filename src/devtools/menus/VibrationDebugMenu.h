#pragma once

#include <string>

#include "devtools/IDebugMenu.h"

// "Utils/Vibration": the device's vibration and the four predefined effects.
class VibrationDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "Utils/Vibration"; }
    DebugItemList CreateItems() override;
};
