#pragma once

#include <string>

#include "devtools/IDebugMenu.h"

// The colour race's page of the debug panel: add marbles and set the win streak of the running race.
class ColorChaseDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "LiveOps/Events/Color Chase"; }
    DebugItemList CreateItems() override;
};
