/*
 * Fills the failed popup's texts with the goal from the stored record and plays its way in and
 * out. Leave starts the closing animation, and the Hide event bound in Awake takes the popup down.
 */
#include "events/chests/KPopupCharmedChestFailed.h"

#include "engine/anim/AnimationEvents.h"
#include "events/chests/CharmedChest.h"

void KPopupCharmedChestFailed::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupCharmedChestFailed::OnShow(const Parameters&) {
    // Wired before the record is read, so the button works even when there is none and OnShow
    // stops early.
    WireButton(&KPopupCharmedChestFailed::Leave);
    const auto data = CharmedChest::Instance().GetEventData();
    if (!data) return;
    ShowTexts(ChestPopupArt::ReplaceTwenty(KLocalization::Get("charmed_chest_fail_top"),
                                           std::to_string(data->numberOfPassedLevelsNeeded)));
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
}

void KPopupCharmedChestFailed::Leave() {
    if (auto* a = animator.get()) a->Play("PopupDefault_out", -1, 0);
}

// Not virtual: Register calls it through the concrete type, so this one runs in place of the
// base's empty one. The root needs its Animator by then.
void KPopupCharmedChestFailed::OnBuilt(engine::GameObject& root) {
    animator = root.GetComponent<engine::Animator>()->handle<engine::Animator>();
}

void KPopupCharmedChestFailed::RegisterTemplate() {
    Register<KPopupCharmedChestFailed>(KSingletonePopupController::PopupType::PopupCharmedChestFailed,
                                       "sidebar_title_charmed_chest", engine::Color::FromRGBA8(200, 90, 200));
}
