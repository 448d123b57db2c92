#pragma once

#include <string>

#include "devtools/IDebugMenu.h"

// "Economy": the shooter coins ("Gem") and the inventory on the economy service.
class EconomyDebugCategoryData : public IDebugMenu {
public:
    static constexpr const char* ReasonDebugTool = "DebugTool";

    std::string Path() const override { return "Economy"; }
    DebugItemList CreateItems() override;

    // Moves the cached "Gem" balance to the typed target by one add or spend.
    static void SetBalance(const std::string& text);
};
