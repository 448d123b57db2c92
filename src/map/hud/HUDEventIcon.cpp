/*
 * Runs an event icon that counts down to an end time and switches its own object off once that
 * time is reached. Initialize or SetRemainingTime stores the end, and Update refreshes the label
 * twice a second from the time provider. RegisterTemplate builds the object and fills the handles
 * that the other methods read.
 */
#include "map/hud/HUDEventIcon.h"

#include <utility>

#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"

// A null parent leaves the icon where it is, and a null sprite keeps the present picture. The end
// time has to be on the same clock as useLocalTime selects, local or UTC, or the countdown is off
// by the zone's offset.
void HUDEventIcon::Initialize(engine::GameObject* parent, engine::SpritePtr sprite, engine::DateTime endTime,
                              std::function<void()> clickAction, bool useLocalTime) {
    if (parent) gameObject().SetParent(parent, false);
    if (engine::Image* image = icon.get(); image && sprite) image->SetSprite(std::move(sprite));
    SetCallback(std::move(clickAction));
    _endTime = endTime;
    _useLocalTime = useLocalTime;
}

void HUDEventIcon::SetCallback(std::function<void()> clickAction) {
    engine::Button* button = selectionButton.get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    // An empty action is accepted: the button then takes taps and does nothing.
    button->onClick.AddListener([action = std::move(clickAction)] {
        if (action) action();
    });
}

void HUDEventIcon::SetRemainingTime(engine::DateTime endTime) {
    _endTime = endTime;
}

void HUDEventIcon::Update() {
    _timer -= engine::Time::deltaTime();
    if (_timer > 0) return;
    // Set anew, not added to, so one long frame causes a single refresh and no series of them to
    // catch up.
    _timer = RefreshSeconds;
    Refresh();
}

void HUDEventIcon::Refresh() {
    const ITimeProvider& clock = TimeProvider::Current();
    const engine::TimeSpan remaining = _endTime - (_useLocalTime ? clock.Now() : clock.UtcNow());
    // Exactly zero counts as over, so the label is not given a zero or negative time.
    if (remaining <= engine::TimeSpan()) {
        gameObject().SetActive(false);
        return;
    }
    if (engine::Text* label = timerText.get()) label->SetText(TimeConverter::ToTimerString(remaining));
}

void HUDEventIcon::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({84, 84});
        auto* picture = root.AddComponent<engine::Image>();
        picture->SetSprite(engine::Sprite::RoundedBox(16));
        auto* button = root.AddComponent<engine::Button>();
        auto* self = root.AddComponent<HUDEventIcon>();
        self->icon = picture->handle<engine::Image>();
        self->selectionButton = button->handle<engine::Button>();
        engine::GameObject* timer = engine::DefaultControls::CreateText(&root, "TimerText", "", 18, engine::Color::White());
        engine::PlaceAt(timer, {0.5f, 0}, {96, 24}, {0, -4});
        auto* label = timer->GetComponent<engine::Text>();
        label->SetRaycastTarget(false);
        self->timerText = label->handle<engine::Text>();
    });
}
