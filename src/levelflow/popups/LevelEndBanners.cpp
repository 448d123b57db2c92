/*
 * Builds and runs two banners that stand between the end of a level and what follows it. Showing
 * one freezes the level and replaces the music with a sound; Hide() unfreezes it, removes the
 * banner and continues according to KEndLevel::endGameCause, which therefore has to be set
 * beforehand. The time banner closes through its animation's event, while the dragonfly banner
 * first counts down in Update() and then plays its closing state. In both, hidden_ makes sure that
 * the follow-up happens once.
 */
#include "levelflow/popups/LevelEndBanners.h"

#include <functional>

#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMain.h"
#include "gameplay/KSceneGame.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupText.h"

using engine::Color;
using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;

namespace {

// Sets the pause reason and the banner flag together, so they cannot disagree. A call with true
// needs a later call with false, which both Hide() methods make.
void Freeze(bool on) {
    KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, on);
    KMain::PopupTimeIsUpShown = on;
}

void StartBanner(const char* sound) {
    Freeze(true);
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->StopMusic();
        audio->PlaySound(sound);
    }
}

// Closes by type instead of closing whatever is on top, so another popup above the banner is not
// taken down by mistake.
void Remove(PopupType type) {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ClosePopupByType(type);
}

// A ribbon across the screen's middle with its text lines; no fader, the level stays in view.
GameObject* BuildBanner(GameObject& root, Color colour) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingLayerName("Popup");
    canvas->SetSortingOrder(100);
    GameObject* panel = engine::DefaultControls::CreateImage(&root, "Panel", {540, 180}, colour);
    auto* image = panel->GetComponent<engine::Image>();
    image->SetSprite(engine::Sprite::RoundedBox(24));
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(colour);
    return panel;
}

// Adds a bold line across the panel, 10 units in from either side, with y measured from the
// middle. The height is 1.6 times the font size: a 54 point title gets 86.4.
engine::Text* Line(GameObject& panel, const char* name, const std::string& text, float fontSize, float y) {
    GameObject* object = engine::DefaultControls::CreateText(&panel, name, text, fontSize, Color::White());
    auto* rt = object->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetSizeDelta({-20, fontSize * 1.6f});
    rt->SetAnchoredPosition({0, y});
    auto* label = object->GetComponent<engine::Text>();
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

// ---- Time is up -------------------------------------------------------------------------------

void KPopupTimeIsUp::RegisterTemplate() {
    engine::Templates::Register(kTemplate, [](GameObject& root) {
        auto* popup = root.AddComponent<KPopupTimeIsUp>();
        // The player cannot dismiss the banner; the level goes on only through Hide().
        popup->canBeClosed = false;
        GameObject* panel = BuildBanner(root, Color::FromRGBA8(206, 62, 78));
        // Both texts are built and nothing in this code switches between them, so the state chosen
        // in OnShow() has to show one and hide the other.
        GameObject* win = GameObject::Create("Win", panel);
        win->AddComponent<engine::RectTransform>()->Stretch();
        Line(*win, "Title", KLocalization::Get("time_is_up"), 54, 24);
        Line(*win, "Subtitle", KLocalization::Get("time_is_up_win"), 26, -44);
        GameObject* lose = GameObject::Create("Lose", panel);
        lose->AddComponent<engine::RectTransform>()->Stretch();
        Line(*lose, "Title", KLocalization::Get("time_is_up"), 54, 24);
        Line(*lose, "Subtitle", KLocalization::Get("time_is_up_lose"), 26, -44);
        popup->animator = PopupText::DefaultAnimator(root, kTemplate);
    });
}

void KPopupTimeIsUp::Awake() {
    // The event at the end of the clip is what closes the banner, so its name must stay "Hide".
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupTimeIsUp::OnShow(const Parameters&) {
    StartBanner("TimeEndLevel");
    const bool won = KEndLevel::endGameCause == KEndLevel::EndGameCause::WIN;
    // With no animator there would be no event, and the level would stay frozen, so the banner is
    // closed right away.
    if (engine::Animator* a = animator.get())
        a->Play(won ? "TimeIsUp_in_win" : "TimeIsUp_in_lose", -1, 0);
    else
        Hide();
}

void KPopupTimeIsUp::Hide() {
    if (hidden_) return;
    hidden_ = true;
    // The level is released and the banner removed before the next step starts, so the ending or
    // the continue offer does not begin under this banner's pause.
    Freeze(false);
    Remove(PopupType::PopupTimeIsUp);
    if (KEndLevel::endGameCause == KEndLevel::EndGameCause::WIN) {
        KEndLevel::SetEndGameBallsEntering();
        KMain* main = KMain::Instance();
        if (main && main->shooterFlyingBall) {
            if (KBallPool* pool = KBallPool::InstanceShooter()) pool->ReturnToBallPool(main->shooterFlyingBall);
            // Once the ball is back in the pool it may be handed out again, so the level must not
            // keep pointing at it.
            main->shooterFlyingBall = nullptr;
        }
    } else if (KEndLevel::endGameCause == KEndLevel::EndGameCause::LOOSE) {
        KEndLevel::OpenRewindPopup();
    }
}

// ---- Dragonfly level cleared ------------------------------------------------------------------

void KPopupDragonflyLevelCleared::RegisterTemplate() {
    engine::Templates::Register(kTemplate, [](GameObject& root) {
        auto* popup = root.AddComponent<KPopupDragonflyLevelCleared>();
        popup->canBeClosed = false;
        GameObject* panel = BuildBanner(root, Color::FromRGBA8(64, 150, 110));
        engine::Text* title = Line(*panel, "TitleText", KLocalization::Get("dragonfly_level_cleared"), 46, 20);
        // The margins of a tall screen must not wrap the title over the line below.
        title->SetBestFit(true, 24, 46);
        popup->titleText = title->handle<engine::Text>();
        Line(*panel, "Subtitle", KLocalization::Get("dragonfly_level_cleared_sub"), 24, -46);
        popup->animator = PopupText::DefaultAnimator(root, kTemplate);
    });
}

void KPopupDragonflyLevelCleared::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupDragonflyLevelCleared::OnShow(const Parameters&) {
    StartBanner("DragonflyLvlEndPopup");
    // Only the horizontal offsets change; y is read back and kept. On the 540 wide panel a margin
    // of 100 on both sides leaves 340 for the title.
    if (PopupBase::CalculateAspect() < 1)
        if (engine::Text* title = titleText.get()) {
            auto* rt = title->rectTransform();
            rt->SetOffsetMin({kMarginOnTallScreens, rt->offsetMin().y});
            rt->SetOffsetMax({-kMarginOnTallScreens, rt->offsetMax().y});
        }
}

// Counts down by frame time and starts the closing state once. With the default of 2 seconds and
// 0.5 second frames, the fourth update reaches 0 and leaves.
void KPopupDragonflyLevelCleared::Update() {
    if (leaving_ || hidden_) return;
    tempTimeInLevel -= engine::Time::deltaTime();
    if (tempTimeInLevel > 0) return;
    // Without this flag the closing state would restart in every following frame and never reach
    // its end.
    leaving_ = true;
    if (engine::Animator* a = animator.get())
        a->Play("DragonflyCleared_out", -1, 0);
    else
        Hide();
}

void KPopupDragonflyLevelCleared::Hide() {
    if (hidden_) return;
    hidden_ = true;
    Freeze(false);
    Remove(PopupType::PopupDragonflyLevelCleared);
    // Unlike the time banner, every cause other than a win leads to the continue offer here.
    if (KEndLevel::endGameCause == KEndLevel::EndGameCause::WIN)
        KSceneGame::OpenPopupLevelComplete();
    else
        KEndLevel::OpenRewindPopup();
}
