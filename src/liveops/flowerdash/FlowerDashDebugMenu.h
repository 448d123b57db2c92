#pragma once

#include <string>

#include "devtools/IDebugMenu.h"

// The flower race's page of the debug panel: grow or reset the streak of the running race.
class FlowerDashDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "LiveOps/Events/FlowerDash"; }
    DebugItemList CreateItems() override;
};
