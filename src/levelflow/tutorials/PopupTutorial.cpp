/*
 * Builds the tutorial popup's template and runs one step of a tutorial on it. OnShow keeps the
 * step's records, hooks up the parts that can close the popup and starts MakeTutorial, which at
 * the end of the frame pauses the game and hands the records to the parts. The step ends by a tap
 * on a marble's catcher, which also fires the shooter, by a swap, or by a tap anywhere once a
 * message has been up long enough. The Tutorial pause reason is shared by all such popups, so
 * pausing_ records which of them hold it, and closing_ lets a popup close once.
 */
#include "levelflow/tutorials/PopupTutorial.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ShooterAndChakraReadMessage.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "levelflow/tutorials/HandTutorialData.h"
#include "levelflow/tutorials/TutorialSignals.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

// A marble's size on the popup's canvas, with a little room around it.
constexpr engine::Vector2 kBallHole{46, 46};
// Used for both the shooter's hole and its button, so what is lit and what can be tapped are the
// same area.
constexpr engine::Vector2 kShooterHole{120, 120};

// Stretched over its parent, so that children can be placed as if they lay on the popup itself.
engine::GameObject* Container(engine::GameObject* parent, const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

// A bare point with nothing to draw, there for the hand to take its target position from.
engine::GameObject* Anchor(engine::GameObject* parent, const char* name, engine::Vector2 at) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->SetAnchoredPosition(at);
    return o;
}

}  // namespace

void PopupTutorial::RegisterTemplate() {
    // The mask and the catcher share kBallHole, so a marble's hole and its tap area match in size.
    engine::Templates::Register(
        "TutorialBallMask", [](engine::GameObject& root) { TutorialWidgetParts::MakeMask(root, kBallHole); });
    engine::Templates::Register("TutorialActionButton", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta(kBallHole);
        // All but invisible at one hundredth alpha; the image gives the button its area without
        // covering the marble.
        root.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
        root.AddComponent<engine::Button>();
    });
    engine::Templates::Register("PopupTutorial", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Stretch();
        auto* popup = root.AddComponent<PopupTutorial>();
        // Dark everywhere but the masks; shown for the level's steps (the home screen's step
        // brings its own).
        engine::GameObject* dark = Container(&root, "Overlay");
        auto* overlay = dark->AddComponent<engine::InverseMask>();
        // The dark is there to be seen, not touched: it takes no taps, so they reach the buttons.
        overlay->SetRaycastTarget(false);
        overlay->cutoutRoot = root.handle();
        popup->overlay = overlay->handle<engine::InverseMask>();
        dark->SetActive(false);
        // A tap anywhere that no widget takes.
        engine::GameObject* close = engine::DefaultControls::CreateButton(&root, "CloseControl", "", {0, 0});
        close->GetComponent<engine::RectTransform>()->Stretch();
        close->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.01f});
        if (engine::GameObject* label = close->FindChild("Text")) engine::GameObject::Destroy(label);
        // No listener is added here. PreventAccidentalTouch adds it later, and for message steps
        // alone.
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();

        engine::GameObject* pooledObject = Container(&root, "PooledUI");
        auto* pooled = pooledObject->AddComponent<TutorialPooledUI>();
        pooled->maskContainer = Container(pooledObject, "Masks")->handle();
        pooled->buttonContainer = Container(pooledObject, "Buttons")->handle();
        popup->pooledUI = pooled->handle<TutorialPooledUI>();

        engine::GameObject* shooterObject = Container(&root, "TutorialShooterUI");
        auto* shooter = shooterObject->AddComponent<TutorialShooterUI>();
        engine::Button* fullscreen = TutorialWidgetParts::Catcher(shooterObject, "FullscreenClick", {0, 0});
        engine::RectTransformOf(fullscreen->gameObject())->Stretch();
        shooter->fullscreenClick = fullscreen->handle<engine::Button>();
        shooter->shooterMask =
            TutorialWidgetParts::Mask(shooterObject, "ShooterMask", kShooterHole)->handle();
        shooter->shooterButton = TutorialWidgetParts::Catcher(shooterObject, "ShooterButton", kShooterHole)
                                     ->handle<engine::Button>();
        // Called by hand after the three handles above are set, so that it runs with them in
        // place.
        shooter->Awake();
        popup->tutorialShooterUI = shooter->handle<TutorialShooterUI>();

        popup->homescreenPlayButtonTutorial =
            HomescreenPlayButtonTutorial::Build(root).handle<HomescreenPlayButtonTutorial>();
        BuildWidgets(root, *popup);

        engine::GameObject* bubble = engine::DefaultControls::CreateImage(
            &root, "TutorialInfoBubble", {440, 150}, engine::Color::FromRGBA8(255, 250, 235));
        bubble->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(24));
        // Its corners keep their round at any size.
        bubble->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
        bubble->GetComponent<engine::Image>()->SetRaycastTarget(false);
        engine::GameObject* text = engine::DefaultControls::CreateText(bubble, "TutorialText", "", 30,
                                                                       engine::Color::FromRGBA8(70, 45, 30));
        // The text is 40 narrower and 20 lower than the 440 by 150 bubble, which keeps it off the
        // rounded edge.
        text->GetComponent<engine::RectTransform>()->SetSizeDelta({400, 130});
        auto* bubbleUI = bubble->AddComponent<TutorialInfoBubbleUI>();
        bubbleUI->tutorialText = text->GetComponent<engine::Text>()->handle<engine::Text>();
        popup->tutorialInfoBubbleUI = bubbleUI->handle<TutorialInfoBubbleUI>();

        // The image is 84 high and the pivot set below is 91 / 84, so the hand's place lies 7
        // units above its top edge, on the side where the finger sticks out.
        engine::GameObject* hand = engine::DefaultControls::CreateImage(
            &root, "TutorialHand", {64, 84}, engine::Color::FromRGBA8(255, 224, 189));
        hand->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(20));
        hand->GetComponent<engine::Image>()->SetRaycastTarget(false);
        // The hand's place is a little short of its fingertip, so that standing one offset away
        // from a target the finger points at it without covering it.
        hand->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 91.f / 84.f});
        engine::GameObject* finger = engine::DefaultControls::CreateImage(
            hand, "Finger", {22, 46}, engine::Color::FromRGBA8(255, 224, 189));
        finger->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(10));
        finger->GetComponent<engine::Image>()->SetRaycastTarget(false);
        finger->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-12, 56});
        auto* handUI = hand->AddComponent<TutorialHandUI>();
        // The HUD's in-level boosters, its pre-level booster button and its level goal.
        handUI->boosterUIPosition = Anchor(&root, "BoosterUIPosition", {0, -520})->handle();
        handUI->rainbowUIPosition = Anchor(&root, "RainbowUIPosition", {250, -560})->handle();
        handUI->scoreUIPosition = Anchor(&root, "ScoreUIPosition", {-150, 560})->handle();
        popup->tutorialHandUI = handUI->handle<TutorialHandUI>();
    });
}

void PopupTutorial::OnShow(const Parameters& params) {
    // With no parameters nothing is hooked up and _data stays empty, which also makes Update
    // ignore the mouse.
    if (params.empty()) return;
    _data.emplace(params);
    // The listeners hold a handle and not this, so one that is called after the popup has gone
    // finds null and does nothing.
    const auto self = handle<PopupTutorial>();
    auto hide = [self] {
        if (PopupTutorial* popup = self.get()) popup->Close();
    };
    // OnDestroy removes these listeners by their position in tokens_: play button, shooter, marble
    // buttons. A new registration must not shift that order.
    if (HomescreenPlayButtonTutorial* playButton = homescreenPlayButtonTutorial.get())
        tokens_.push_back(playButton->PlayButtonClicked.AddListener(hide));
    if (TutorialShooterUI* shooter = tutorialShooterUI.get())
        tokens_.push_back(shooter->BallSwapped.AddListener(hide));
    if (TutorialPooledUI* pooled = pooledUI.get())
        tokens_.push_back(pooled->ButtonClicked.AddListener([self](engine::Button* catcher) {
            if (PopupTutorial* popup = self.get()) popup->ButtonAction(catcher);
        }));
    WireWidgets();
    PopupBase::OnShow(params);
    // The routine belongs to the shared runner and not to the popup, so it can outlive the popup
    // and has to look the handle up again after every wait.
    if (auto* runner = Util::CoroutineRunner::Instance()) runner->StartCoroutine(MakeTutorial(self));
}

// Lifts the pause whichever way the popup was taken down, even if no button handler ran.
void PopupTutorial::OnDisable() {
    ReleasePause();
    PopupBase::OnDisable();
}

// Gives up this popup's share of the pause. With two popups pausing, the first to go clears its
// own flag, finds the other's still set and leaves the game paused; the second finds none and
// lifts the reason. The own flag is cleared before the search, or the popup would find itself.
void PopupTutorial::ReleasePause() {
    if (!pausing_) return;
    pausing_ = false;
    // Without a world there is nothing to search, as can happen while everything is being torn
    // down.
    if (!engine::World::HasCurrent()) return;
    for (const PopupTutorial* other : engine::World::Current().FindObjectsOfType<PopupTutorial>())
        if (other->pausing_) return;
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, false);
}

// Repeats ReleasePause, which does nothing if OnDisable has already run it. The parts are reached
// through handles because they may be gone before the popup is.
void PopupTutorial::OnDestroy() {
    ReleasePause();
    UnwireWidgets();
    if (HomescreenPlayButtonTutorial* playButton = homescreenPlayButtonTutorial.get())
        playButton->PlayButtonClicked.RemoveListener(tokens_.size() > 0 ? tokens_[0] : 0);
    if (TutorialShooterUI* shooter = tutorialShooterUI.get())
        shooter->BallSwapped.RemoveListener(tokens_.size() > 1 ? tokens_[1] : 0);
    if (TutorialPooledUI* pooled = pooledUI.get())
        pooled->ButtonClicked.RemoveListener(tokens_.size() > 2 ? tokens_[2] : 0);
}

// Several parts can ask to close in the same frame; the first one hides the popup and the rest are
// ignored. The flag stays set, and the button handlers, Update and MakeTutorial test it as well.
void PopupTutorial::Close() {
    if (closing_) return;
    closing_ = true;
    Hide();
}

void PopupTutorial::Update() {
    // The desktop form of the swap step, whatever the signals.
    if (!_data || closing_ || !engine::Input::GetMouseButtonUp(1)) return;
    // Closing comes first, so that if the swap raises BallSwapped its listener finds closing_ set.
    Close();
    if (KShooter* shooter = KShooter::Instance()) shooter->TrySwapBalls();
}

engine::Routine PopupTutorial::MakeTutorial(engine::Handle<PopupTutorial> self) {
    if (PopupTutorial* popup = self.get())
        if (TutorialPooledUI* pooled = popup->pooledUI.get()) pooled->Reset();
    co_await engine::EndOfFrame();
    // Looked up anew after the wait, because the pointer from before it may no longer be valid. A
    // popup that was closed within the same frame must not pause the game, as nothing would lift
    // that pause later.
    PopupTutorial* popup = self.get();
    if (!popup || popup->closing_) co_return;
    // The reason and pausing_ are set together: ReleasePause does nothing for a popup whose flag
    // is not set, and the game would stay paused.
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, true);
    popup->pausing_ = true;
    popup->ActivatePartsOfTutorial();
    co_await PreventAccidentalTouch(self);
}

// The overlay opens under a finger that may still be on the screen.
engine::Routine PopupTutorial::PreventAccidentalTouch(engine::Handle<PopupTutorial> self) {
    // Until the listener is added below, a tap on the background does nothing.
    if (PopupTutorial* popup = self.get())
        if (engine::Button* close = popup->closeButton.get()) close->onClick.RemoveAllListeners();
    co_await engine::WaitForSeconds(0.7f);
    PopupTutorial* popup = self.get();
    // The popup may have gone during the 0.7 seconds. A step that is not a message keeps a
    // background without a listener, so a tap beside the marked spot does not end it.
    if (!popup || !popup->_data || !TutorialSignals::IsMessage(*popup->_data)) co_return;
    if (engine::Button* close = popup->closeButton.get())
        close->onClick.AddListener([self] {
            PopupTutorial* p = self.get();
            if (!p || p->closing_) return;
            // Sent before Close, while the popup and its _data are still there to read.
            p->NotifyMessageRead();
            p->Close();
            KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, false);
        });
}

// Sends what the waiting tutorial listens for: the first message moves on TutorialDragonfly,
// TutorialChakra and TutorialDoublePath, the second ends TutorialChakra's last wait. A list with
// both signals sends both. _data must be set, which the check before the listener is added
// ensures.
void PopupTutorial::NotifyMessageRead() {
    auto& notifier = CustomEventSystem::Notifier::Instance();
    if (_data->Has<ReadMessageTutorialSignal>()) notifier.Notify(ReadMessageTutorialSignal{});
    if (_data->Has<ShooterAndChakraOpenTutorialSignal>()) notifier.Notify(ShooterAndChakraReadMessage{});
}

// Hands each record to the part that shows it and then lets the parts lay themselves out. The
// ranges are clipped to the chain before the marble widgets and the hand get them, so both work
// from the same marbles.
void PopupTutorial::ActivatePartsOfTutorial() {
    TutorialPopupData& data = *_data;
    InfoBubbleTutorialData bubble;
    if (data.TryGet(bubble))
        if (TutorialInfoBubbleUI* ui = tutorialInfoBubbleUI.get()) ui->SetData(bubble);
    HandTutorialData hand;
    if (data.TryGet(hand))
        if (TutorialHandUI* ui = tutorialHandUI.get()) ui->SetData(hand);

    BallsWithButtonsTutorialData withButtons;
    BallsWithoutButtonsTutorialData withoutButtons;
    // The chains start moving again once the next shot marble touches one.
    if (data.TryGet(withButtons)) KChainOfChains::firstBallCollided = true;
    if (data.TryGet(withoutButtons)) KChainOfChains::firstBallCollided = true;

    TutorialShooterUI* shooter = tutorialShooterUI.get();
    if (shooter && data.Has<ShooterOpenTutorialSignal>()) {
        shooter->ActivateShooterMaskTutorial();
        // The shooter gets its own button when no marble range was given, as in TutorialSwap; with
        // a range, the tap belongs to the marbles' catchers.
        if (withButtons.FromIndex < 0 || withButtons.ToIndex < 0) shooter->ActivateShooterButtonTutorial();
    }
    // A hole but no button: this step is read, and NotifyMessageRead reports it.
    if (shooter && data.Has<ShooterAndChakraOpenTutorialSignal>()) shooter->ActivateShooterMaskTutorial();
    ActivateWidgets();

    HomescreenPlayButtonTutorialSignal playButton;
    const bool homeStep = data.TryGet(playButton);
    if (homeStep)
        if (HomescreenPlayButtonTutorial* ui = homescreenPlayButtonTutorial.get())
            ui->ActivatePlayButtonTutorial(playButton.PlayButtonPosition);
    if (engine::InverseMask* dark = overlay.get()) dark->gameObject().SetActive(!homeStep);

    KMain* level = KMain::Instance();
    // Kept as a named local because paths may refer to it until the end of the method. Without a
    // level the list is empty and the clipping is skipped.
    const std::vector<engine::Handle<KLevelPath>> noPaths;
    const auto& paths = level ? level->levelPaths : noPaths;
    // A range that reaches past the counted chain keeps the marbles the chain has, and the hand
    // points at the middle of those.
    bool handHasMarble = withButtons.FromIndex + withButtons.ToIndex >= 0;
    if (!paths.empty()) {
        // Counted on the first path alone, also when the level has two.
        const auto counted = static_cast<int32_t>(TutorialPooledUI::LastChainBalls(paths[0].get()).size());
        auto clip = [counted](auto& range, const char* kind) {
            // A range of 22 to 28 on a chain of 25 becomes 22 to 25, and the hand moves from
            // marble 24 to (22 + 25 - 1) / 2 = 23. On a chain of 20 it becomes 22 to 20, which is
            // empty. Ranges that fit or were empty from the start pass without a warning.
            if (range.ToIndex <= counted || range.FromIndex >= range.ToIndex) return;
            engine::Log::Warning("PopupTutorial: " + std::string(kind) + " " +
                                 std::to_string(range.FromIndex) + " to " + std::to_string(range.ToIndex) +
                                 " reach past the chain's " + std::to_string(counted) +
                                 " marbles; clipped to them");
            range.ToIndex = counted;
        };
        // Noted before clipping, to tell a range that lost all its marbles from one that was not
        // given; in the first case the hand must not point at a marble that is not there.
        const bool wasRange = !withButtons.Empty();
        clip(withButtons, "marbles with buttons");
        clip(withoutButtons, "marbles");
        if (wasRange && withButtons.Empty()) handHasMarble = false;
    }
    if (TutorialPooledUI* pooled = pooledUI.get()) {
        // The ranges and marble kinds go in first; UpdateUI then needs the level's paths, so it is
        // left out where there is no level.
        pooled->SetData(withButtons, withoutButtons, data.Has<ChangeColorOpenTutorialSignal>(),
                        data.Has<FrozenBallOpenTutorialSignal>(), data.Has<FireflyOpenTutorialSignal>(),
                        data.Has<GummyBallOpenTutorialSignal>());
        if (level) pooled->UpdateUI(paths);
    }
    if (TutorialHandUI* ui = tutorialHandUI.get()) {
        // The three boosters become one flag, as the hand has a single BoosterUIPosition for them.
        const bool booster = data.Has<ShockwaveOpenTutorialSignal>() ||
                             data.Has<ThunderboltOpenTutorialSignal>() ||
                             data.Has<SuperstormOpenTutorialSignal>();
        std::optional<int32_t> ballIndex;
        // The middle of a half-open range, rounded down: 0 to 5 gives 2, 1 to 3 gives 1. Without a
        // range ballIndex stays empty.
        if (handHasMarble) ballIndex = (withButtons.FromIndex + withButtons.ToIndex - 1) / 2;
        ui->UpdateUI(data.Has<ScoreOrTimerOpenTutorialSignal>(), booster,
                     data.Has<RainbowOpenTutorialSignal>(), ballIndex, paths);
    }
    if (TutorialInfoBubbleUI* ui = tutorialInfoBubbleUI.get()) ui->UpdateUI();
}

// Turns a tap on a marble's catcher into a shot at that spot: close the popup, aim, lift the
// pauses, fire, then halt the chains.
void PopupTutorial::ButtonAction(engine::Button* catcher) {
    // A second tap while the popup is going must not fire a second marble.
    if (closing_) return;
    const bool disableShooter = _data && _data->Has<DisableShooterTutorialSignal>();
    // The catcher lies on the popup's canvas, so its place on the screen comes from that canvas.
    const engine::RectTransform* rect = catcher ? engine::RectTransformOf(catcher->gameObject()) : nullptr;
    // The position and the disable flag are both read before Close; after it the catcher may be
    // gone with the popup, so rect is tested but no longer read through.
    const engine::Vector2 at = rect ? engine::RectTransformUtility::CenterOnScreen(*rect) : engine::Vector2{};
    Close();
    KShooter* shooter = KShooter::Instance();
    if (!shooter) return;
    if (rect && engine::Camera::main()) shooter->SetRotationOfShooter({at.x, at.y, 0});
    // Lifted here because the shot follows in this same call and should not depend on when hiding
    // gets round to OnDisable.
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, false);
    // The level scene notes open popups once a frame; this one has gone, so the shot need not
    // wait a frame (by then the tap's release has fired the shooter the ordinary way).
    if (auto* popups = KSingletonePopupController::Instance(); popups && !popups->IsAnyPopupOpened())
        KMain::isGamePaused.Set(KMain::PauseReason::PopupsOpen, false);
    // If the shooter does not fire, the chains are not halted and the shooter is not locked, so
    // the player is not left waiting for a shot that was not made.
    if (!shooter->ShotCurentBall()) return;
    // The chains stand until the shot marble touches one.
    KMain::GF(KMain::GameFlow::STANDING);
    // Set after the shot so that it holds back the next one and not this one. The tutorial's Run
    // releases it when its message arrives, such as the colour bomb or the finished combo.
    if (disableShooter) shooter->tutorialAcitve = true;
    shooter->CreateBallForShooter();
}
