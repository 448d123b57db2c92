#include "levelflow/popups/KPopupLevelComplete.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/specials/collectables/ShooterCurrencyLevelCompleteScore.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using engine::Color;
using engine::GameObject;

namespace {

constexpr const char* kTemplate = "PopupLevelComplete";
constexpr int32_t kCountUpSteps = 20;  // 0.05 s each: the whole score after one second

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupLevelComplete>(root);
    PlainPopupPanel look;
    look.size = {460, 400};
    look.colour = Color::FromRGBA8(40, 64, 52);
    look.lines = {{"LevelName", 34, -50}, {"ScoreComplete", 30, -110}, {"NewGoldVaultAmmount", 24, -240}};
    look.buttons = {
        {"ButtonContinue", KLocalization::Get("continue"), 95, 170,
         PlainPopupPanel::Call(*popup, &KPopupLevelComplete::Continue)},
        {"ButtonRetry", KLocalization::Get("retry"), -95, 170,
         PlainPopupPanel::Call(*popup, &KPopupLevelComplete::RetryLevel)}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    popup->levelName = parts.lines[0];
    popup->scoreComplete = parts.lines[1];
    popup->newGoldVaultAmmount = parts.lines[2];
    popup->okPopupButton = parts.buttons[0];
    popup->retryPopupButton = parts.buttons[1];
    if (!parts.panel) return;
    parts.lines[2]->gameObject().SetActive(false);
    // The buttons come with the "ShowButtons" state, once the ending has been seen.
    for (const auto& button : parts.buttons) button->gameObject().SetActive(false);

    GameObject* stars = engine::GameObject::Create("Stars");
    stars->SetParent(parts.panel, false);
    stars->transform().SetLocalPosition(engine::Vector3{0, 0, 0});
    for (int i = 1; i <= 3; ++i) {
        const float x = static_cast<float>(i - 2) * 90.f;
        GameObject* slot = engine::DefaultControls::CreateImage(stars, "StarSlot" + std::to_string(i), {64, 64},
                                                                Color::FromRGBA8(24, 36, 30));
        slot->transform().SetLocalPosition(engine::Vector3{x, 10, 0});
        GameObject* star = engine::DefaultControls::CreateImage(stars, "Star" + std::to_string(i), {56, 56},
                                                                Color::FromRGBA8(250, 204, 60));
        star->transform().SetLocalPosition(engine::Vector3{x, 10, 0});
        star->SetActive(false);
    }
    GameObject* best = engine::DefaultControls::CreateText(parts.panel, "HighScore", KLocalization::Get("new_high_score"), 22);
    best->transform().SetLocalPosition(engine::Vector3{0, -70, 0});
    best->SetActive(false);
    popup->highScore = best->handle();
    ShooterCurrencyLevelCompleteScore::Build(*parts.panel, {0, -262});
    popup->_animator = PopupText::DefaultAnimator(root, kTemplate);
}

}  // namespace

void KPopupLevelComplete::RegisterTemplate() { engine::Templates::Register(kTemplate, Build); }

void KPopupLevelComplete::Awake() {
    using engine::AnimationEvent;
    using engine::AnimationEvents;
    AnimationEvents::Register(*this, "StartScoreAnimation", std::function<void()>([this] { StartScoreAnimation(); }));
    AnimationEvents::Register(*this, "CheckForFirstStarAnimation",
                              [this](const AnimationEvent& e) { CheckForFirstStarAnimation(e.intParameter); });
    AnimationEvents::Register(*this, "CheckForSecondStarAnimation",
                              [this](const AnimationEvent& e) { CheckForSecondStarAnimation(e.intParameter); });
    AnimationEvents::Register(*this, "CheckForThirdStarAnimation",
                              [this](const AnimationEvent& e) { CheckForThirdStarAnimation(e.intParameter); });
    AnimationEvents::Register(*this, "ShowGoldVault", std::function<void()>([this] { ShowGoldVault(); }));
    AnimationEvents::Register(*this, "afterShowGoldVault", std::function<void()>([this] { afterShowGoldVault(); }));
    AnimationEvents::Register(*this, "ShowButtons", std::function<void()>([this] { ShowButtons(); }));
}

void KPopupLevelComplete::StartEnding(LevelType type) {
    // A level without a goal has no ending, so nothing brings the popup in.
    if (type == LevelType::NONE) return;
    DoDestroyAllEnding();
}

void KPopupLevelComplete::DoDestroyAllEnding() {
    StartCoroutine(MainAnimationWait(kGroundBallsExplodeSeconds));
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->PlayMusic("LevelComplete");
        audio->PlaySound("LevelComplete");
    }
}

engine::Routine KPopupLevelComplete::MainAnimationWait(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    PlayState("PopupLevelComplete_in");
}

void KPopupLevelComplete::PlayState(const std::string& state) {
    if (engine::Animator* animator = _animator.get()) animator->Play(state);
}

void KPopupLevelComplete::StartScoreAnimation() {
    StopCoroutine(scoreRoutine_);
    scoreRoutine_ = StartCoroutine(ScoreCountUp());
}

engine::Routine KPopupLevelComplete::ScoreCountUp() {
    // Counted in whole steps so that the last one lands on the score itself.
    for (int32_t step = 0;;) {
        co_await engine::WaitForSeconds(kScoreStepSeconds);
        auto* label = scoreComplete.get();
        if (step >= kCountUpSteps) {
            if (label) label->SetText(std::to_string(tempScore));
            co_return;
        }
        ++step;
        // nearbyint keeps the default rounding: halves go to the even neighbour.
        const double shown = std::nearbyint(static_cast<double>(step) * tempScore / kCountUpSteps);
        if (label) label->SetText(std::to_string(static_cast<int64_t>(shown)));
    }
}

void KPopupLevelComplete::StarCheck(int32_t starScored, const char* sound, const char* state) {
    if (starsCollected < starScored || KArenaData::arenaPlaying) return;
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(sound);
    PlayState(state);
}

void KPopupLevelComplete::CheckForFirstStarAnimation(int32_t starScored) {
    StarCheck(starScored, "collectStar1", "GotFirstStar");
}
void KPopupLevelComplete::CheckForSecondStarAnimation(int32_t starScored) {
    StarCheck(starScored, "collectStar2", "GotSecondStar");
}
void KPopupLevelComplete::CheckForThirdStarAnimation(int32_t starScored) {
    StarCheck(starScored, "collectStar3", "GotThirdStar");
}

void KPopupLevelComplete::ShowGoldVault() {
    if (newGoldVault != 0)
        PlayState("ShowGoldVault");
    else if (KPlayer::goldVaultState == GoldVaultState::Complete && oldstars < starsCollected)
        PlayState("ShowGoldVaultFull");
    else
        ShowButtons();
}

void KPopupLevelComplete::afterShowGoldVault() { ShowButtons(); }

void KPopupLevelComplete::ShowButtons() { StartCoroutine(ButtonRoutine()); }

engine::Routine KPopupLevelComplete::ButtonRoutine() {
    while (delayCuzVizuvArOzudoz) co_await engine::NextFrame();
    PlayState("ShowButtons");
}
