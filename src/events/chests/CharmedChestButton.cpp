/*
 * Shows the charmed chest's count, and can hold back the level just won until an animation adds
 * it. Setup stores the record and writes the first counter; PlayGain starts the animation, whose
 * "UpdateProgress" event rewrites the counter from the stored record.
 */
#include "events/chests/CharmedChestButton.h"

#include <string>

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"

void CharmedChestButton::Setup(const CCData& data) {
    record = data;
    WireClick(KSingletonePopupController::PopupType::PopupCharmedChestSplash);
    // One less is shown only when an animator is there to bring the count up later: 4 of 10 starts
    // as "3/10" and the event makes it "4/10". Without an animator it is "4/10" at once.
    const int32_t shown = showAnimation && animator.get() ? data.levelsPassed - 1 : data.levelsPassed;
    SetCounter(std::to_string(shown) + "/" + std::to_string(data.numberOfPassedLevelsNeeded));
    ShowProgressState(data.levelsPassed, data.numberOfPassedLevelsNeeded, data.isUserJourney);
}

void CharmedChestButton::SetLevelCount(int32_t passed, int32_t needed) {
    SetCounter(std::to_string(passed) + "/<#ffffff>" + std::to_string(needed) + "</color>");
}

void CharmedChestButton::UpdateCharmedChestProgress() {
    // Before Setup there is no record, and the counter is left alone.
    if (record)
        SetCounter(std::to_string(record->levelsPassed) + "/" + std::to_string(record->numberOfPassedLevelsNeeded));
}

void CharmedChestButton::ShowCharmedChestPassedLevel() {
    if (!showAnimation) return;
    if (auto* a = animator.get()) a->Play("ShowCharmLevelAdd", -1, 0);
}

void CharmedChestButton::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* view = root.AddComponent<CharmedChestButton>();
        BuildLook(root, view, engine::Color::FromRGBA8(220, 90, 200));
        // The animation's end writes the new count.
        engine::AnimationEvents::Register(*view, "UpdateProgress", std::function<void()>([view] {
                                              view->UpdateCharmedChestProgress();
                                          }));
    });
}
