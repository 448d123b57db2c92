/*
 * Hands the charmed chest's stored record to the shared splash and registers the template that
 * builds it; the flow of showing and closing stays in KChestSplashBase.
 */
#include "events/chests/KPopupCharmedChestSplash.h"

#include "engine/Templates.h"
#include "events/chests/CharmedChest.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"

std::optional<KChestSplashBase::Shown> KPopupCharmedChestSplash::ReadChest() {
    const auto data = CharmedChest::Instance().GetEventData();
    if (!data) return std::nullopt;
    // The values go in by position, so they must keep the order of Shown's fields: goal, end time,
    // user-journey flag.
    return Shown{data->numberOfPassedLevelsNeeded, data->endTime, data->isUserJourney};
}

void KPopupCharmedChestSplash::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupCharmedChestSplash)),
        [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupCharmedChestSplash>(root);
            BuildLook(root, *popup, KLocalization::Get("sidebar_title_charmed_chest"),
                      engine::Color::FromRGBA8(220, 90, 200));
        });
}
