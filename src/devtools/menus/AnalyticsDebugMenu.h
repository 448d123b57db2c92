#pragma once

#include <string>

#include "devtools/IDebugMenu.h"

// "Utils/Analytics": the event trackers' logging switch and level.
class AnalyticsDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "Utils/Analytics"; }
    DebugItemList CreateItems() override;
};
