/*
 * Drives two widgets: a meter with a progress fill, a points fill and indicator dots, and a button
 * with a count and a cooldown shade. The meter can be set at once or filled over time by a
 * routine, and both ways end in the same fill methods, so the dots follow the points fill. The
 * button is set up by Init, and SetCooldown locks it until its routine unlocks it. Each widget
 * tolerates missing parts by testing its handles before use.
 */
#include "ranking/RuneRacePowerUpWidgets.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "ranking/RePopupKit.h"

using engine::GameObject;

// --- The bar ----------------------------------------------------------------------------------------

void PowerUpBar::SetBar(float progressPercent, float pointsPercent) {
    // Shares run from 0 to 1. An empty points bar is hidden altogether, and the full marker shows
    // from 1 upwards.
    if (auto* points = pointsImage.get()) points->gameObject().SetActive(pointsPercent > 0);
    if (auto* full = fullBarIndicator.get()) full->SetActive(progressPercent >= 1);
    FillProgressBar(progressPercent);
    FillPointsBar(pointsPercent);
}

void PowerUpBar::FillProgressBar(float percent) {
    if (auto* bar = barImage.get()) bar->SetFillAmount(percent);
}

void PowerUpBar::FillPointsBar(float percent) {
    if (auto* points = pointsImage.get()) points->SetFillAmount(percent);
    SetIndicators(GetActiveIndicators(percent));
}

// Turns the points share into a number of dots: 0.2 gives 0, 0.5 gives 1 and 0.7 gives 2. A value
// exactly on a threshold belongs to the higher step.
int32_t PowerUpBar::GetActiveIndicators(float percent) {
    if (percent < 0.333f) return 0;
    if (percent < 0.666f) return 1;
    return 2;
}

void PowerUpBar::SetIndicators(int32_t totalActive) {
    for (size_t i = 0; i < indicators.size(); ++i) {
        GameObject* indicator = indicators[i].get();
        if (!indicator) continue;
        const bool on = static_cast<int32_t>(i) < totalActive;
        // Particles play only when a dot goes from off to on. FillBarOverTime comes through here
        // every frame, and without this test it would restart them each time. The argument true
        // includes inactive children, which is needed because the dot is still off.
        if (on && !indicator->activeSelf())
            for (auto* particles : indicator->GetComponentsInChildren<engine::ParticleSystem>(true)) particles->Play();
        indicator->SetActive(on);
    }
}

// Must be started as a coroutine. It fills the progress bar first, rests half a second, then fills
// the points bar. A duration of 0 skips both loops, so the bars jump to their goals and nothing is
// divided by zero.
engine::Routine PowerUpBar::FillBarOverTime(float progressPercent, float pointsPercent) {
    auto move = [this](engine::Image* image, float goal, float t) {
        if (!image) return;
        // Each frame covers a share of what is left, not a fixed step. With a frame of 1/60 s,
        // speed 2 and the template's curve, the share is about 0.033 at the start and nears 0.1 at
        // the end. The clamp keeps a long frame from passing the goal.
        const float share = std::clamp(fillCurve.Evaluate(t / progressBarFillDuration) * engine::Time::deltaTime() * fillSpeed, 0.0f, 1.0f);
        image->SetFillAmount(image->fillAmount() + (goal - image->fillAmount()) * share);
    };
    for (float t = 0; t < progressBarFillDuration; t += engine::Time::deltaTime()) {
        move(barImage.get(), progressPercent, t);
        co_await engine::NextFrame();
    }
    // The loop only approaches the goal, so the exact value is set here.
    FillProgressBar(progressPercent);
    co_await engine::WaitForSeconds(0.5f);
    if (auto* points = pointsImage.get()) points->gameObject().SetActive(pointsPercent > 0);
    for (float t = 0; t < progressBarFillDuration; t += engine::Time::deltaTime()) {
        engine::Image* points = pointsImage.get();
        move(points, pointsPercent, t);
        // Feeds the current fill back in so that the dots light up as the bar passes their
        // thresholds, not all at the end.
        if (points) FillPointsBar(points->fillAmount());
        co_await engine::NextFrame();
    }
    FillPointsBar(pointsPercent);
}

void PowerUpBar::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](GameObject& root) {
        auto* bar = root.AddComponent<PowerUpBar>();
        auto filled = [&](const char* name, engine::Vector2 size, engine::Color colour) {
            GameObject* o = RePopupKit::Box(root, name, size, {0, 0}, colour);
            auto* image = o->GetComponent<engine::Image>();
            image->SetType(engine::Image::Type::Filled);
            image->SetFillMethod(engine::Image::FillMethod::Horizontal);
            image->SetFillAmount(0);
            return image->handle<engine::Image>();
        };
        RePopupKit::Box(root, "Back", {300, 36}, {0, 0}, engine::Color::FromRGBA8(30, 20, 60));
        bar->barImage = filled("Bar", {296, 32}, engine::Color::FromRGBA8(90, 200, 250));
        // At 12 high against 32, the points bar leaves a strip of 10 of the progress bar visible
        // above and below.
        bar->pointsImage = filled("Points", {296, 12}, engine::Color::FromRGBA8(250, 200, 60));
        bar->pointsImage->gameObject().SetActive(false);
        for (int i = 0; i < 3; ++i) {
            // The dots stand at x = -40, 0 and 40, above the bar, and start switched off so that
            // SetIndicators sees their first change.
            GameObject* dot = RePopupKit::Box(root, "Indicator" + std::to_string(i), {18, 18}, {-40.0f + 40 * i, 30},
                                              engine::Color::FromRGBA8(255, 240, 160));
            dot->SetActive(false);
            bar->indicators.push_back(dot->handle());
        }
        GameObject* full = RePopupKit::Box(root, "Full", {320, 44}, {0, 0}, engine::Color::FromRGBA8(255, 255, 255, 60));
        full->SetActive(false);
        bar->fullBarIndicator = full->handle();
        // The curve rises from 1 to 3 over the fill, making up for the shrinking distance that
        // each share is taken from.
        bar->fillCurve = engine::AnimationCurve{"", "", {{0, 1}, {1, 3}}};
    });
}

// --- The button ------------------------------------------------------------------------------------

void PowerUpButton::Init(int32_t count, std::function<void()> activateCallback) {
    if (auto* button = activateButton.get()) {
        // Old listeners go first, so calling Init again replaces the callback instead of running
        // both on one click. An empty callback leaves the button with none.
        button->onClick.RemoveAllListeners();
        if (activateCallback) button->onClick.AddListener(std::move(activateCallback));
    }
    if (auto* image = cooldownImage.get()) {
        image->SetFillAmount(0);
        image->gameObject().SetActive(false);
    }
    Refresh(count);
}

// With none left, the number gives way to the plus sign; any other count shows as a number with
// the plus hidden.
void PowerUpButton::Refresh(int32_t count) {
    RePopupKit::SetText(countText, count == 0 ? "" : std::to_string(count));
    if (auto* p = plus.get()) p->SetActive(count == 0);
}

void PowerUpButton::SetCooldown(float seconds) {
    cooldown = seconds;
    if (auto* button = activateButton.get()) button->SetInteractable(false);
    if (auto* image = cooldownImage.get()) {
        image->SetFillAmount(1);
        image->gameObject().SetActive(true);
    }
    // A cooldown still running must stop first, or it would unlock the button at its own earlier
    // end and write the shade in turn with the new one.
    StopCoroutine(cooldown_);
    cooldown_ = StartCoroutine(Cooldown(seconds));
}

// The shade shows the share still to wait: 2 of 5 seconds left gives 0.4. For zero or negative
// seconds the loop is skipped, so there is no division and the button is unlocked at once.
engine::Routine PowerUpButton::Cooldown(float seconds) {
    for (float left = seconds; left > 0; left -= engine::Time::deltaTime()) {
        if (auto* image = cooldownImage.get()) image->SetFillAmount(left / seconds);
        co_await engine::NextFrame();
    }
    if (auto* image = cooldownImage.get()) image->gameObject().SetActive(false);
    if (auto* button = activateButton.get()) button->SetInteractable(true);
}

void PowerUpButton::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](GameObject& root) {
        auto* widget = root.AddComponent<PowerUpButton>();
        GameObject* face = RePopupKit::Box(root, "Button", {96, 96}, {0, 0}, engine::Color::FromRGBA8(70, 40, 120));
        widget->activateButton = face->AddComponent<engine::Button>()->handle<engine::Button>();
        // The shade, the count and the plus are children of the face, so they move and scale with
        // it.
        GameObject* shade = RePopupKit::Box(*face, "Cooldown", {96, 96}, {0, 0}, engine::Color::FromRGBA8(0, 0, 0, 140));
        auto* image = shade->GetComponent<engine::Image>();
        image->SetType(engine::Image::Type::Filled);
        image->SetFillMethod(engine::Image::FillMethod::Radial360);
        widget->cooldownImage = image->handle<engine::Image>();
        widget->countText = RePopupKit::Label(*face, "Count", {60, 36}, {26, -30}, 26);
        GameObject* plus = RePopupKit::Box(*face, "Plus", {30, 30}, {30, -30}, engine::Color::FromRGBA8(90, 220, 90));
        widget->plus = plus->handle();
    });
}
