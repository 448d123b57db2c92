#include "events/chests/KPopupStarCharmedChestSplashUserJourney.h"

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "events/chests/ChestPopupArt.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void KPopupStarCharmedChestSplashUserJourney::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupStarCharmedChestSplashUserJourney::OnShow(const Parameters&) {
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    if (auto* b = playButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(
            PlainPopupPanel::Call(*this, &KPopupStarCharmedChestSplashUserJourney::OpenPlayPopup));
    }
    if (auto* b = closeButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(
            PlainPopupPanel::Call(*this, &KPopupStarCharmedChestSplashUserJourney::ClosePopup));
    }
}

void KPopupStarCharmedChestSplashUserJourney::OpenPlayPopup() {
    auto* manager = KSingletonePopupController::Instance();
    if (!manager) return;
    manager->ShowPopupLater(KSingletonePopupController::PopupType::PopupLevelPlay,
                            {KMetaData::CurrentLevel()}, true);
    manager->HidePopup();
}

void KPopupStarCharmedChestSplashUserJourney::ClosePopup() {
    if (auto* a = animator.get()) a->Play("PopupDefault_out", -1, 0);
}

void KPopupStarCharmedChestSplashUserJourney::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

void KPopupStarCharmedChestSplashUserJourney::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(
        std::string(Popups::PopupTypeName(Popups::PopupType::PopupStarCharmedChestSplashUserJourney)),
        [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupStarCharmedChestSplashUserJourney>(root);
            ChestPopupArt::Look look;
            look.title = KLocalization::Get("chests_user_journey_title");
            look.lines = {KLocalization::Get("chests_user_journey_text")};
            look.buttonLabel = KLocalization::Get("play");
            const ChestPopupArt::Parts parts = ChestPopupArt::Build(root, look);
            popup->playButton = parts.button;
            popup->closeButton = PopupText::CloseButton(*parts.panel)
                                     ->GetComponent<engine::Button>()
                                     ->handle<engine::Button>();
            popup->animator = root.GetComponent<engine::Animator>()->handle<engine::Animator>();
        });
}
