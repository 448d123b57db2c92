#pragma once

#include <cstdint>
#include <string>

#include "devtools/IDebugMenu.h"

// Testers' control of the daily prize's cycle, on the title screen.
class DailyPrizeDebugMenu : public IDebugMenu {
public:
    static constexpr const char* kScene = "ScenePlay";

    std::string Path() const override { return "Daily Prize"; }
    // Nothing while the debug switch is off.
    DebugItemList CreateItems() override;

    // The next check offers `day` (1 to 5).
    static void SetDay(int32_t day);
    static void MoveForwardADay();
};
