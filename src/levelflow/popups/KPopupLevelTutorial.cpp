/*
 * Builds the tutorial card and a small marble scene for each animation index, then leads the card
 * from opening to closing. OnShow locks the shooter and starts the opening clip; animation events
 * then call ShowTutorial, which pauses the level, wires the button and puts the scene into the
 * card. The button starts the closing clip, which leads to Hide. Two flags keep this straight:
 * holding_ says that the lock and the pause still have to be given back, hidden_ that the card has
 * already asked to leave.
 */
#include "levelflow/popups/KPopupLevelTutorial.h"

#include <array>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KLocalization.h"
#include "foundation/PlatformInfo.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "levelflow/popups/KTutorialAnimation2.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using engine::Color;
using engine::GameObject;

namespace {

// Valid indices run from 0 to 27. Both the registered scenes and the card's list of names are made
// from this count, so they grow together; a table entry of 28 would find no scene and close the
// card.
constexpr int kAnimations = 28;
// The index of "tutorial_switch", whose animation shows the mouse or the touch variant.
constexpr int kSwitchAnimation = 1;
constexpr const char* kAnimationController = "LevelTutorialAnimations";

// Used for registering a scene and for listing it, so the two names cannot drift apart.
std::string AnimationTemplate(int index) { return "LevelTutorialAnimation" + std::to_string(index); }

// The marble colours of the animations; the special marble of each index takes one in turn.
constexpr std::array<Color, 6> kMarbleColours = {
    Color{0.92f, 0.25f, 0.25f, 1}, Color{0.25f, 0.55f, 0.95f, 1}, Color{0.3f, 0.8f, 0.35f, 1},
    Color{0.95f, 0.8f, 0.2f, 1},   Color{0.7f, 0.35f, 0.9f, 1},   Color{0.95f, 0.55f, 0.2f, 1}};

GameObject* Disc(GameObject* parent, const std::string& name, float size, engine::Vector2 at, Color colour) {
    GameObject* disc = engine::DefaultControls::CreateImage(parent, name, {size, size}, colour);
    engine::PlaceAt(disc, {0.5f, 0.5f}, {size, size}, at);
    auto* image = disc->GetComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Disc());
    image->SetRaycastTarget(false);
    return disc;
}

// A chain of marbles across the top, the shooter below, and the marble it fires ("Shot"); the
// special marble ("Chain/Special") is the feature the card explains.
void BuildAnimation(GameObject& root, int index) {
    engine::PlaceAt(&root, {0.5f, 0.5f}, {360, 190}, {0, 0});
    GameObject* chain = engine::CreatePlaced(&root, "Chain", {0.5f, 0.5f}, {360, 50}, {0, 55});
    // The place and the colour of the special marble both follow from the index. For index 8 the
    // place is 8 % 6 = 2, at x -30, and the colour is (8 + 3) % 6 = 5. The shift by three makes
    // the special differ from the colour that place would normally have.
    const int special = index % 6;
    for (int i = 0; i < 6; ++i) {
        // Six places 60 apart, from -150 to 150, keep the row centred in the 360 wide chain.
        const engine::Vector2 at{-150.f + static_cast<float>(i) * 60.f, 0};
        if (i == special)
            Disc(chain, "Special", 46, at, kMarbleColours[static_cast<size_t>((index + 3) % 6)]);
        else
            Disc(chain, "Marble" + std::to_string(i), 40, at, kMarbleColours[static_cast<size_t>(i)]);
    }
    Disc(&root, "Shooter", 64, {0, -60}, Color::FromRGBA8(90, 60, 40));
    // Starts on top of the shooter and has the special marble's colour.
    Disc(&root, "Shot", 36, {0, -60}, kMarbleColours[static_cast<size_t>((index + 3) % 6)]);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->LoadController(kAnimationController);
    animator->Play("TutorialAnimation" + std::to_string(index), -1, 0);
    // Only the switch scene needs the parts below.
    if (index != kSwitchAnimation) return;
    // The second marble and the pointer that switches them.
    Disc(&root, "NextMarble", 24, {34, -78}, kMarbleColours[1]);
    GameObject* variant = engine::CreatePlaced(&root, "SwitchHint", {0.5f, 0.5f}, {80, 80}, {120, -60});
    GameObject* mouse = engine::DefaultControls::CreateImage(variant, "Mouse", {44, 64}, Color::White());
    engine::PlaceAt(mouse, {0.5f, 0.5f}, {44, 64}, {0, 0});
    mouse->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(18));
    mouse->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    GameObject* button = engine::DefaultControls::CreateImage(mouse, "RightButton", {20, 24}, Color::FromRGBA8(230, 80, 80));
    engine::PlaceAt(button, {0.5f, 1}, {20, 24}, {10, -4});
    GameObject* finger = Disc(variant, "Finger", 40, {0, 0}, Color::FromRGBA8(255, 224, 189));
    // The mouse is visible at first and the finger hidden, so the two variants do not overlap.
    finger->SetActive(false);
    auto* hintAnimator = variant->AddComponent<engine::Animator>();
    hintAnimator->LoadController("TutorialAnimation2");
    auto* hint = variant->AddComponent<KTutorialAnimation2>();
    hint->animator = hintAnimator->handle<engine::Animator>();
}

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupLevelTutorial>(root);
    PlainPopupPanel look;
    look.size = {440, 470};
    look.colour = Color::FromRGBA8(46, 60, 96);
    look.lines = {{"Description", 26, -300, 110}};
    look.buttons = {{"PlayButton", KLocalization::Get("play", true), 0, 170}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    // The indices follow the order of the entries in look.lines and look.buttons above.
    popup->description = parts.lines[0];
    popup->playButton = parts.buttons[0];
    // The same 360 by 190 as a scene's root, so the centred scene fills it exactly.
    GameObject* holder = engine::CreatePlaced(parts.panel, "AnimationRoot0", {0.5f, 1}, {360, 190}, {0, -40});
    popup->animationRoot0 = holder->handle();
    for (int i = 0; i < kAnimations; ++i) popup->animacije.push_back(AnimationTemplate(i));
    popup->animator = PopupText::DefaultAnimator(root, "PopupLevelTutorial");
    // The card cannot be closed but by its button.
    popup->canBeClosed = false;
}

}  // namespace

void KPopupLevelTutorial::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(KSingletonePopupController::PopupType::PopupLevelTutorial)),
        Build);
    // The index is captured by value because the builder runs long after this loop has ended.
    for (int i = 0; i < kAnimations; ++i)
        engine::Templates::Register(AnimationTemplate(i), [i](GameObject& root) { BuildAnimation(root, i); });
}

void KPopupLevelTutorial::Awake() {
    engine::AnimationEvents::Register(*this, "ShowTutorial", std::function<void()>([this] { ShowTutorial(); }));
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupLevelTutorial::OnShow(const Parameters& params) {
    if (KShooter* shooter = KShooter::Instance()) shooter->tutorialAcitve = true;
    // Set even when there is no shooter, so that Release still lifts the pause later.
    holding_ = true;
    tutorialKey = params.empty() ? std::string() : PopupText::AsText(params[0]);
    // Only the switch tutorial has a separate text for the mouse; other keys use their localized
    // text on every device.
    const bool mouseSwitch = PlatformInfo::IsMouseInput() && tutorialKey == "tutorial_switch";
    if (engine::Text* text = description.get()) text->SetText(mouseSwitch ? kMouseSwitchText : KLocalization::Get(tutorialKey));
    if (engine::Animator* a = animator.get()) a->Play("Tutorial_new_in", -1, 0);
}

void KPopupLevelTutorial::ShowTutorial() {
    // After Hide nothing would lift the pause again, since Release runs its body only once. A late
    // animation event must therefore stop here.
    if (hidden_) return;
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, true);
    const auto& table = KGameSettingsTables::tutorials();
    const auto found = table.find(tutorialKey);
    // A key that is not in the table gets the first scene; it does not close the card.
    const int32_t index = found == table.end() ? 0 : found->second;
    if (engine::Button* play = playButton.get()) {
        // If the event comes twice, one tap must not run two listeners.
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener([self = handle<KPopupLevelTutorial>()] {
            KPopupLevelTutorial* popup = self.get();
            if (!popup) return;
            if (engine::Animator* a = popup->animator.get())
                a->Play("Tutorial_new_out", -1, 0);
            else
                popup->Hide();
        });
    }
    const bool inside = index >= 0 && static_cast<size_t>(index) < animacije.size();
    GameObject* made = nullptr;
    if (inside && !animacije[static_cast<size_t>(index)].empty() && animationRoot0.get())
        made = engine::Templates::Instantiate(animacije[static_cast<size_t>(index)], animationRoot0.get());
    // Reached for an index outside the list, an empty name, a lost holder or a template that gave
    // nothing. The level is already paused here, and Hide releases it.
    if (!made) {
        engine::Log::Warning("PopupLevelTutorial: no animation for '" + tutorialKey + "' (index " + std::to_string(index) + ")");
        Hide();
    }
}

// Called from both Hide and OnDestroy; holding_ lets only the first call after OnShow act, so a
// card destroyed later cannot undo a lock taken by another one.
void KPopupLevelTutorial::Release() {
    if (!holding_) return;
    holding_ = false;
    if (KShooter* shooter = KShooter::Instance()) shooter->tutorialAcitve = false;
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, false);
}

void KPopupLevelTutorial::Hide() {
    if (hidden_) return;
    // Set before the calls below, so a repeated Hide during closing returns at once.
    hidden_ = true;
    Release();
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

void KPopupLevelTutorial::OnDestroy() {
    // Removed with the other popups (a scene change): the level must not stay locked.
    Release();
}
