#pragma once

#include "events/chests/KChestSplashBase.h"

// Announces a charmed chest that has just started: its goal and the time it has.
class KPopupCharmedChestSplash : public KChestSplashBase {
public:
    PopupType popupType() const override { return PopupType::PopupCharmedChestSplash; }

    static void RegisterTemplate();

protected:
    std::optional<Shown> ReadChest() override;
    std::string TaskKey() const override { return "charmed_chest_task"; }
    std::string ChestEntryState() const override { return "CharmedChestReward_InNoIdle"; }
};
