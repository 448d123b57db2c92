#pragma once

#include <string>

#include "devtools/IDebugMenu.h"

// "Bombs & Chakra": the level's chakra, bombs and the shooter's can-shoot report.
class GameplayDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "Bombs & Chakra"; }
    DebugItemList CreateItems() override;

    static std::string ShooterFreezeReport();
    static void DebugShooterFreeze();
};
