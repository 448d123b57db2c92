#pragma once

#include <string>

#include "devtools/IDebugMenu.h"

// "User": the player's level, gold, potions, segment, lives, skins, boosters, retired-feature
// switches, gold vault and hatched beasts.
class UserDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "User"; }
    DebugItemList CreateItems() override;

    static void SetPotions(const std::string& text);
    static void SetSegmentation(const std::string& text);
    static void ZeroLives();
    // Every catalogue beast as an Adult in the collection, unsaved.
    static void AddAllRazoRaviver();
    static void ZeroPlayerBoosters();
    static void ToggleBlockGarden();
    static void ToggleBlockPotions();
    static void EmptyGoldVault();
    static void FillGoldVault();
};
