#include "levelflow/tutorials/PopupTutorial.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CoroutineRunner.h"
#include "gameplay/KMain.h"
#include "levelflow/tutorials/HandTutorialData.h"

void PopupTutorial::RegisterTemplate() {
    engine::Templates::Register("PopupTutorial", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Stretch();
        auto* popup = root.AddComponent<PopupTutorial>();
        // A tap anywhere that no widget takes.
        engine::GameObject* close = engine::DefaultControls::CreateButton(&root, "CloseControl", "", {0, 0});
        close->GetComponent<engine::RectTransform>()->Stretch();
        close->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.01f});
        if (engine::GameObject* label = close->FindChild("Text")) engine::GameObject::Destroy(label);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->homescreenPlayButtonTutorial =
            HomescreenPlayButtonTutorial::Build(root).handle<HomescreenPlayButtonTutorial>();
        engine::GameObject* hand =
            engine::DefaultControls::CreateImage(&root, "TutorialHand", {64, 84}, engine::Color::FromRGBA8(255, 224, 189));
        hand->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(20));
        hand->GetComponent<engine::Image>()->SetRaycastTarget(false);
        engine::GameObject* finger =
            engine::DefaultControls::CreateImage(hand, "Finger", {22, 46}, engine::Color::FromRGBA8(255, 224, 189));
        finger->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(10));
        finger->GetComponent<engine::Image>()->SetRaycastTarget(false);
        finger->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-12, 56});
        popup->tutorialHandUI = hand->AddComponent<TutorialHandUI>()->handle<TutorialHandUI>();
    });
}

void PopupTutorial::OnShow(const Parameters& params) {
    if (params.empty()) return;
    _data.emplace(params);
    if (HomescreenPlayButtonTutorial* playButton = homescreenPlayButtonTutorial.get())
        playButtonClickedToken_ = playButton->PlayButtonClicked.AddListener([self = handle<PopupTutorial>()] {
            if (PopupTutorial* popup = self.get()) popup->Hide();
        });
    PopupBase::OnShow(params);
    if (auto* runner = Util::CoroutineRunner::Instance()) runner->StartCoroutine(MakeTutorial(handle<PopupTutorial>()));
}

void PopupTutorial::OnDisable() {
    ReleasePause();
    PopupBase::OnDisable();
}

void PopupTutorial::ReleasePause() {
    if (!pausing_) return;
    pausing_ = false;
    if (!engine::World::HasCurrent()) return;
    for (const PopupTutorial* other : engine::World::Current().FindObjectsOfType<PopupTutorial>())
        if (other->pausing_) return;
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, false);
}

void PopupTutorial::OnDestroy() {
    ReleasePause();
    if (HomescreenPlayButtonTutorial* playButton = homescreenPlayButtonTutorial.get())
        playButton->PlayButtonClicked.RemoveListener(playButtonClickedToken_);
}

engine::Routine PopupTutorial::MakeTutorial(engine::Handle<PopupTutorial> self) {
    co_await engine::EndOfFrame();
    PopupTutorial* popup = self.get();
    if (!popup) co_return;
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, true);
    popup->pausing_ = true;
    popup->ActivatePartsOfTutorial();
    co_await PreventAccidentalTouch(self);
}

// The overlay opens under a finger that may still be on the screen.
engine::Routine PopupTutorial::PreventAccidentalTouch(engine::Handle<PopupTutorial> self) {
    if (PopupTutorial* popup = self.get())
        if (engine::Button* close = popup->closeButton.get()) close->onClick.RemoveAllListeners();
    co_await engine::WaitForSeconds(0.7f);
    // None of the home screen's steps is read and dismissed: they end through their widget.
}

void PopupTutorial::ActivatePartsOfTutorial() {
    HandTutorialData hand;
    if (_data->TryGet(hand))
        if (TutorialHandUI* ui = tutorialHandUI.get()) ui->SetData(hand);
    HomescreenPlayButtonTutorialSignal playButton;
    if (_data->TryGet(playButton))
        if (HomescreenPlayButtonTutorial* ui = homescreenPlayButtonTutorial.get())
            ui->ActivatePlayButtonTutorial(playButton.PlayButtonPosition);
    if (TutorialHandUI* ui = tutorialHandUI.get()) ui->UpdateUI();
}
