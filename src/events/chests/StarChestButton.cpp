/*
 * Shows the star chest's progress on a button and animates the stars just won. Setup keeps a copy
 * of the record and, for a gain, leaves the label at the old count; the animation event registered
 * with the template later brings it up to date from that copy.
 */
#include "events/chests/StarChestButton.h"

#include <string>

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"

void StarChestButton::SetAction() {
    WireClick(KSingletonePopupController::PopupType::PopupStarChestSplash);
}

void StarChestButton::Setup(const SCData& data) {
    record = data;
    SetAction();
    const int32_t goal = data.numberOfStarsNeeded;
    // Without an animator no event would update the label, so the new count is shown at once.
    // Going from 18 to 20 with one starts at 18/20.
    if (data.starsCollected - data.starsCollectedInPreviousLevel > 0 && animator.get()) {
        UpdateStarChestLabel(data.starsCollectedInPreviousLevel, goal);
        playAnimation = true;
    } else {
        UpdateStarChestLabel(data.starsCollected, goal);
    }
    ShowProgressState(data.starsCollected, goal, data.isUserJourney);
}

void StarChestButton::SetStarCount(int32_t collected, int32_t needed) {
    // Only the goal is coloured white, through rich-text markup.
    SetCounter(std::to_string(collected) + "/<#ffffff>" + std::to_string(needed) + "</color>");
}

void StarChestButton::UpdateStarChestLabel(int32_t collected, int32_t needed) {
    SetCounter(std::to_string(collected) + "/" + std::to_string(needed));
}

void StarChestButton::UpdateProgressText() {
    if (record) UpdateStarChestLabel(record->starsCollected, record->numberOfStarsNeeded);
}

void StarChestButton::ShowCollectedStars() {
    if (!record) return;
    const int32_t gained = record->starsCollected - record->starsCollectedInPreviousLevel;
    const char* states[] = {"", "1Star_in", "2Star_in", "3Star_in"};
    // The range check also keeps the index inside the table. A gain of 2 picks "2Star_in".
    const char* state = gained >= 1 && gained <= 3 ? states[gained] : states[0];
    if (auto* a = animator.get()) a->Play(state, -1, 0);
}

void StarChestButton::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* view = root.AddComponent<StarChestButton>();
        BuildLook(root, view, engine::Color::FromRGBA8(70, 120, 220));
        // The event name has to match the one the animation raises, or the label stays at the old
        // count.
        engine::AnimationEvents::Register(*view, "UpdateProgress", std::function<void()>([view] {
                                              view->UpdateProgressText();
                                          }));
    });
}
