/*
 * Shows one event's picture and remaining time, and turns its own object off when the time runs
 * out. Initialize or SetTime stores the end time, and Restart replaces any running countdown with
 * a new one. Because the end time is kept, OnEnable can start the countdown again after the object
 * was inactive.
 */
#include "map/hud/QuestsSidebarIcon.h"

#include <utility>

#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "shell/popups/UIToggleSelectableAssigner.h"

using engine::GameObject;

void QuestsSidebarIcon::Initialize(int32_t minLevel, engine::DateTime end, engine::SpritePtr sprite,
                                   engine::Toggle* toggle) {
    // With minLevel 20, a count of 19 hides the icon and a count of 20 starts the timer. The
    // hidden path stores no end time, yet the sprite and toggle below are still applied.
    if (KPlayer::GetLevelScoresCount() < minLevel)
        gameObject().SetActive(false);
    else
        SetTime(end);
    // A null sprite leaves the picture that the template gave.
    if (engine::Image* image = icon.get(); image && sprite) image->SetSprite(std::move(sprite));
    // A null toggle clears the earlier selection instead of keeping it.
    if (UIToggleSelectableAssigner* selectable = assigner.get())
        selectable->selectionToggle = toggle ? toggle->handle<engine::Toggle>() : engine::Handle<engine::Toggle>{};
}

void QuestsSidebarIcon::SetTime(engine::DateTime end) {
    endTime_ = end;
    Restart();
}

void QuestsSidebarIcon::OnEnable() {
    if (endTime_) Restart();
}

void QuestsSidebarIcon::Restart() {
    // Stopping first keeps two loops from writing to the same label.
    countdown_.Stop();
    // Nothing starts while the object is inactive; OnEnable comes back here later.
    if (!gameObject().activeInHierarchy()) return;
    countdown_ = StartCoroutine(Countdown());
}

engine::Routine QuestsSidebarIcon::Countdown() {
    if (!endTime_) co_return;
    for (;;) {
        const engine::TimeSpan remaining = *endTime_ - TimeProvider::Current().Now();
        // A remainder of exactly zero is still shown; only a negative one ends the loop.
        if (remaining < engine::TimeSpan()) break;
        if (engine::Text* label = eventDurationText.get()) label->SetText(TimeConverter::ToTimerString(remaining));
        co_await engine::WaitForSeconds(RefreshSeconds);
    }
    // The end time stays set, so enabling an ended icon leads back here.
    gameObject().SetActive(false);
}

void QuestsSidebarIcon::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({96, 96});
        root.AddComponent<engine::CanvasGroup>();
        auto* self = root.AddComponent<QuestsSidebarIcon>();
        GameObject* picture = engine::DefaultControls::CreateImage(&root, "Icon", {80, 80}, engine::Color::White());
        engine::PlaceAt(picture, {0.5f, 0.5f}, {80, 80}, {0, 8});
        auto* image = picture->GetComponent<engine::Image>();
        image->SetSprite(engine::Sprite::RoundedBox(16));
        image->SetRaycastTarget(false);
        self->icon = image->handle<engine::Image>();
        self->assigner = picture->AddComponent<UIToggleSelectableAssigner>()->handle<UIToggleSelectableAssigner>();
        GameObject* time = engine::DefaultControls::CreateText(&root, "EventDurationText", "", 18, engine::Color::White());
        engine::PlaceAt(time, {0.5f, 0}, {110, 24}, {0, -6});
        time->GetComponent<engine::Text>()->SetRaycastTarget(false);
        self->eventDurationText = time->GetComponent<engine::Text>()->handle<engine::Text>();
    });
}
