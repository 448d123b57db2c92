/*
 * Lays out two tutorial pages by the screen's aspect and fills the splash with the player's league
 * picture. The base page polls the aspect in Update and hands a change to AspectChanged, which
 * leads to RotationChanged; there each page picks its placement and passes it to Apply. Each
 * RotationChanged must record appliedAspect_, or Update would lay the page out again every frame.
 */
#include "ranking/RuneRaceSplashTutorial.h"

#include <string>

#include "engine/Log.h"
#include "player/KPlayer.h"
#include "ranking/PopupRuneRaceInitial.h"
#include "ranking/PopupRuneRaceTutorial.h"
#include "ranking/RePopupKit.h"
#include "shell/KDebug.h"
#include "shell/popups/PopupBase.h"

void RuneRaceTutorialPage::Update() {
    // A window resized or a device turned: lay the page out again.
    const float aspect = PopupBase::CalculateAspect();
    // Before the first layout appliedAspect_ is empty, so the first Update always lays the page
    // out.
    if (appliedAspect_ && *appliedAspect_ == aspect) return;
    AspectChanged(aspect);
}

void RuneRaceTutorialPage::Apply(const RuneRaceTutorialPlacement& placement) {
    if (placement.closeButton)
        if (engine::Button* button = closeButton.get()) button->gameObject().transform().SetLocalPosition(*placement.closeButton);
    if (engine::GameObject* s = scaler.get()) s->transform().SetLocalScale({placement.scale, placement.scale, 1});
}

void RuneRaceSplashTutorial::Init(PopupRuneRaceInitial& popup) {
    root = popup.handle<PopupRuneRaceInitial>();
    const auto& event = KPlayer::RankingEvent;
    engine::Image* image = rankImage.get();
    // Without an event that has leagues the picture stays as the template left it.
    if (!image || !event || !event->HasLeagues()) return;
    // League counts from 0 and the pictures from 1: league 0 shows Rank1.
    engine::SpritePtr picture = RePopupKit::SkinImage("Rank" + std::to_string(event->League + 1));
    // A skin without the league's picture shows none rather than a blank square.
    image->gameObject().SetActive(picture != nullptr);
    if (picture) image->SetSprite(picture);
}

void RuneRaceSplashTutorial::GoToTutorialPart() {
    if (engine::Animator* a = animator.get()) a->Play(TutorialAnimation, -1, 0);
}

// The aspect is width over height. A 9:16 phone gives 0.56 and full scale, a 3:4 tablet gives
// 0.75, so scale 0.8 with the button 100 units higher, and a very tall 0.43 gives 0.9. The limits
// 0.45 and 0.65 themselves fall in the middle case.
RuneRaceTutorialPlacement RuneRaceSplashTutorial::PlacementFor(float aspect) {
    if (aspect < 0.45f) return {engine::Vector3{0, -600, 0}, 0.9f};
    if (aspect > 0.65f) return {engine::Vector3{0, -500, 0}, 0.8f};
    return {engine::Vector3{0, -600, 0}, 1.f};
}

void RuneRaceSplashTutorial::RotationChanged(float aspect) {
    appliedAspect_ = aspect;
    Apply(PlacementFor(aspect));
}

void RuneRaceLeaderboardTutorial::Init(PopupRuneRaceTutorial& popup, bool landscape) {
    root = popup.handle<PopupRuneRaceTutorial>();
    isLandscape = landscape;
}

RuneRaceTutorialPlacement RuneRaceLeaderboardTutorial::PlacementFor(float aspect, bool landscape) {
    // In landscape only the scale varies: 4:3 gives 1.33 and 0.8, 16:9 gives 1.78 and 1.
    if (landscape) return {std::nullopt, aspect < 1.5f ? 0.8f : 1.f};
    if (aspect > 0.65f) return {engine::Vector3{0, -500, 0}, 0.8f};
    return {engine::Vector3{0, -600, 0}, 1.f};
}

void RuneRaceLeaderboardTutorial::RotationChanged(float aspect) {
    appliedAspect_ = aspect;
    if (!isLandscape && aspect > 0.65f) KDebug::Log("Rune race tutorial on a wide portrait screen, aspect " + std::to_string(aspect));
    Apply(PlacementFor(aspect, isLandscape));
}

void RuneRaceLeaderboardTutorial::AspectChanged(float aspect) {
    // Must be set before RotationChanged, which chooses the placement by it.
    isLandscape = IsLandscape(aspect);
    RotationChanged(aspect);
}
