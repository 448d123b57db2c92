#pragma once

#include "events/chests/KChestSplashBase.h"

// Announces a star chest that has just started: its goal and the time it has.
class KPopupStarChestSplash : public KChestSplashBase {
public:
    PopupType popupType() const override { return PopupType::PopupStarChestSplash; }
    void Hide() override;

    static void RegisterTemplate();

protected:
    std::optional<Shown> ReadChest() override;
    std::string TaskKey() const override { return "star_chest_task"; }
    std::string ChestEntryState() const override { return "StarChestSplash_In"; }
    void OnContinue() override;
};
