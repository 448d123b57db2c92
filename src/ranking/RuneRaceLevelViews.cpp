/*
 * Shows a popup that names a rune and its score, waits, then fades its panel out while the rune's
 * picture flies to a target object; a small component fills a separate description panel. OnShow
 * takes the data and pauses the game, and a timed routine calls Close. Close starts the fade and
 * the flight side by side, and the flight ends in Hide, which lifts the pause and runs the
 * caller's callback. Three private flags make closing, hiding and unpausing happen once each. Both
 * views are built in code by the templates they register.
 */
#include "ranking/RuneRaceLevelViews.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Placement.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "ranking/RePopupKit.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRaceCollectableData.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "foundation/KLocalization.h"

namespace {

constexpr float kCanvasUnitsPerWorldUnit = 100;

float DistanceXY(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// --- The onboarding popup ------------------------------------------------------------------------

void PopupRuneRaceLevelOnboarding::OnShow(const Parameters& params) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The caller
    // must pass exactly three values in this order: rune data, callback, target handle. If one is
    // wrong, the popup still opens and closes by itself, but with no pause, no callback and no
    // target.
    const RuneRaceCollectableData* rune = params.size() == 3 ? std::any_cast<RuneRaceCollectableData>(&params[0]) : nullptr;
    const auto* callback = params.size() == 3 ? std::any_cast<std::function<void()>>(&params[1]) : nullptr;
    const auto* target = params.size() == 3 ? std::any_cast<engine::Handle<engine::GameObject>>(&params[2]) : nullptr;
    if (rune && callback && target) {
        _closeCallback = *callback;
        _target = *target;
        if (auto* image = crownImage.get()) image->SetSprite(rune->looks);
        RePopupKit::SetText(crownValueText, std::to_string(rune->score));
        RePopupKit::SetText(tryText, RuneRace::GetTryText(rune->crownType));
        KMain::isGamePaused = true;
        // Remembers that this popup raised the global pause, so that Hide does not lower a pause
        // it never set.
        paused_ = true;
    }
    PopupBase::OnShow(params);
    StartCoroutine(CloseAfter(initialDuration));
}

engine::Routine PopupRuneRaceLevelOnboarding::CloseAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Close may already have run while this routine waited.
    if (!isClosing) Close();
}

// Starts the way out but does not hide the popup itself: Flight calls Hide when the crown lands.
// Until then the game stays paused and the callback has not run.
void PopupRuneRaceLevelOnboarding::Close() {
    if (closed_) return;
    closed_ = true;
    isClosing = true;
    if (auto* animator = BaseAnimator()) animator->SetEnabled(false);
    if (auto* value = crownValueText.get())
        if (auto* parent = value->gameObject().parent()) parent->SetActive(false);
    StartCoroutine(Fade());
    StartCoroutine(Flight());
}

engine::Routine PopupRuneRaceLevelOnboarding::Fade() {
    float t = 0;
    while (t < fadeDuration) {
        if (auto* group = canvasGroup.get()) group->SetAlpha(1 - t / fadeDuration);
        co_await engine::NextFrame();
        // Unscaled time lets the fade run at any time scale. With a duration of 0.7, t = 0.35
        // gives alpha 0.5; the line after the loop sets the exact 0 that the last frame may step
        // past.
        t += engine::Time::unscaledDeltaTime();
    }
    if (auto* group = canvasGroup.get()) group->SetAlpha(0);
}

engine::Routine PopupRuneRaceLevelOnboarding::Flight() {
    co_await engine::WaitForSeconds(moveDelay);
    engine::Image* image = crownImage.get();
    engine::GameObject* target = _target.get();
    // With nothing to fly or nowhere to go, the popup must still reach Hide, or the pause would
    // stay on.
    if (!image || !target) {
        Hide();
        co_return;
    }
    engine::GameObject& crown = image->gameObject();
    // The crown leaves the fading panel, so it stays seen on its way.
    if (auto* root = &gameObject()) crown.SetParent(root, true);
    // Measured once, as the yardstick for the whole flight: the remaining distance divided by it
    // drives both the scale and the speed.
    const float maxDistance = DistanceXY(crown.transform().position(), target->transform().position());
    while (true) {
        // The target is looked up again each frame, since it may move or be destroyed during the
        // flight. Losing it ends the flight early, and Hide still follows.
        engine::GameObject* to = _target.get();
        if (!to) break;
        const engine::Vector3 at = crown.transform().position(), goal = to->transform().position();
        const float d = DistanceXY(at, goal);
        // Arrival means within 0.03 * 100 = 3 canvas units. The second test keeps a zero start
        // distance out of the divisions below.
        if (d < 0.03f * kCanvasUnitsPerWorldUnit || maxDistance <= 0) break;
        const float ratio = std::min(d / maxDistance, 1.0f);
        // The crown shrinks as it nears the goal: halfway it has scale 0.5, and it stops shrinking
        // at 0.1.
        const float scale = std::clamp(d / maxDistance, 0.1f, 1.0f);
        crown.transform().SetLocalScale({scale, scale, 1});
        // At 18 units a second, a frame of 1/60 s gives 30 canvas units, times the curve: 0.3 at
        // the start makes 9. The floor of 0.05 keeps the crown moving even where the curve is
        // zero, and the cap at d stops it from overshooting the goal.
        const float step = std::min(engine::Time::deltaTime() * moveSpeed * kCanvasUnitsPerWorldUnit *
                                        std::max(movementCurve.Evaluate(1 - ratio), 0.05f),
                                    d);
        crown.transform().SetPosition(
            {at.x + (goal.x - at.x) / d * step, at.y + (goal.y - at.y) / d * step, at.z});
        co_await engine::NextFrame();
    }
    Hide();
}

void PopupRuneRaceLevelOnboarding::Hide() {
    // Flight and outside callers can both get here, and the callback might call Hide again; the
    // flag is set before any of that, so the rest runs once.
    if (hidden_) return;
    hidden_ = true;
    // The pause is lifted before the callback, so the callback already finds the game unpaused.
    if (paused_) KMain::isGamePaused = false;
    paused_ = false;
    if (_closeCallback) _closeCallback();
    PopupBase::Hide();
}

void PopupRuneRaceLevelOnboarding::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupRuneRaceLevelOnboarding>(root);
        PlainPopupPanel look;
        look.size = {420, 380};
        look.colour = engine::Color::FromRGBA8(52, 36, 96);
        look.lines = {{"Title", 32, -46, 0}, {"Try", 26, -320, 0}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        popup->titleText = parts.lines[0];
        popup->tryText = parts.lines[1];
        RePopupKit::SetText(parts.lines[0], KLocalization::Get("rune_race_onboarding_title"));
        popup->canvasGroup = parts.panel->AddComponent<engine::CanvasGroup>()->handle<engine::CanvasGroup>();
        engine::GameObject* crown = RePopupKit::Box(*parts.panel, "Crown", {150, 150}, {0, 20}, engine::Color::White());
        auto* image = crown->GetComponent<engine::Image>();
        image->SetPreserveAspect(true);
        popup->crownImage = image->handle<engine::Image>();
        engine::GameObject* value = RePopupKit::Box(*parts.panel, "Value", {120, 48}, {0, -82},
                                                    engine::Color::FromRGBA8(30, 20, 60));
        popup->crownValueText = RePopupKit::Label(*value, "Amount", {120, 48}, {0, 0}, 34);
        // Keys run from the start of the flight (0) to its end (1), so the crown sets off slowly
        // and speeds up.
        popup->movementCurve = engine::AnimationCurve{"", "", {{0, 0.3f}, {0.4f, 1.2f}, {1, 1.6f}}};
        PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}

// --- The description panel -----------------------------------------------------------------------

void RuneRaceLevelDescription::OnEnable() {
    const KReCore* event = KPlayer::RankingEvent.get();
    // Without a ranking event the panel falls back to rank 1, which gives the key "Crown1". The
    // same key picks both the picture and the text.
    const int32_t rank = event ? event->GetCrown(KMetaData::CurrentLevel(), 4) : 1;
    const std::string key = "Crown" + std::to_string(rank);
    if (auto* image = crownImage.get()) image->SetSprite(RePopupKit::SkinImage(key));
    RePopupKit::SetText(messageText, RePopupKit::SkinText(key));
}

void RuneRaceLevelDescription::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        // The root is inactive while it is built, so OnEnable runs at the final SetActive(true),
        // when the picture and text handles are already set.
        root.SetActive(false);
        engine::PlaceAt(&root, {0.5f, 0.5f}, {440, 110}, {0, 0});
        auto* back = root.AddComponent<engine::Image>();
        back->SetSprite(engine::Sprite::RoundedBox(20));
        back->SetColor(engine::Color::FromRGBA8(40, 28, 80, 230));
        auto* panel = root.AddComponent<RuneRaceLevelDescription>();
        engine::GameObject* crown = RePopupKit::Box(root, "Crown", {84, 84}, {-165, 0}, engine::Color::White());
        crown->GetComponent<engine::Image>()->SetPreserveAspect(true);
        panel->crownImage = crown->GetComponent<engine::Image>()->handle<engine::Image>();
        panel->messageText = RePopupKit::Label(root, "Message", {300, 90}, {50, 0}, 24);
        root.SetActive(true);
    });
}
