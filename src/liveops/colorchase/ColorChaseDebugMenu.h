#pragma once

#include <string>

#include "devtools/IDebugMenu.h"

// The colour race's page of the debug panel: marbles added or taken and the win streak set.
class ColorChaseDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "LiveOps/Events/Color Chase"; }
    DebugItemList CreateItems() override;
};
