/*
 * Plays the introduction of the marble challenge and hands over to what comes next. OnShow copies
 * the handles of the chests on the map's pins and starts the animation, whose events drive the
 * rest: SwitchValentineChest swaps the popup's chest for those on the map, and Hide closes the
 * popup. Hide then opens the rules for a marble challenge, or starts the arena dialogue for
 * another arena. Without an animator OnShow makes the same two calls itself, in that order.
 */
#include "ranking/KPopupChallengeTreasureChestSplash.h"

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "ranking/KArenaPins.h"
#include "ranking/KSceneArena.h"
#include "ranking/KpopupArenaTReasureChestSplash.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;

namespace {

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupChallengeTreasureChestSplash>(root);
    PlainPopupPanel look;
    look.size = {460, 340};
    look.colour = engine::Color::FromRGBA8(70, 40, 100);
    look.lines = {{"Title", 32, -50, 60}, {"Message", 22, -270, 60}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("marble_challenge_intro_title"));
    parts.lines[1]->SetText(KLocalization::Get("marble_challenge_rules"));
    GameObject* chests = engine::CreatePlaced(parts.panel, "ChestsRoot", {0.5f, 0.5f}, {200, 140}, {0, 10});
    GameObject* flare = engine::DefaultControls::CreateImage(chests, "Flare", {150, 150}, engine::Color{1, 0.9f, 0.7f, 0.45f});
    flare->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
    GameObject* chest =
        engine::DefaultControls::CreateImage(chests, "ValentineChest", {110, 80}, engine::Color::FromRGBA8(245, 200, 50));
    chest->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(12));
    // The lid is a child of the chest and the flare is not, so switching popupChest off takes the
    // lid along and leaves the flare.
    GameObject* lid = engine::DefaultControls::CreateImage(chest, "Lid", {110, 22}, engine::Color::FromRGBA8(200, 120, 40));
    lid->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 30});
    popup->popupChest = chest->handle();
    popup->animator = PopupText::DefaultAnimator(root, "MarbleChallengeTreasureChestsSplash");
}

}  // namespace

void KPopupChallengeTreasureChestSplash::RegisterTemplate() {
    engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupMarbleChallengeIntro)),
                                Build);
}

void KPopupChallengeTreasureChestSplash::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
    engine::AnimationEvents::Register(*this, "SwitchValentineChest",
                                      std::function<void()>([this] { SwitchValentineChest(); }));
    engine::AnimationEvents::Register(*this, "PlaySoundFile",
                                      [this](const engine::AnimationEvent& event) { PlaySoundFile(event.stringParameter); });
}

void KPopupChallengeTreasureChestSplash::OnShow(const Parameters&) {
    // Emptied first, so that without a scene or its pins the switch passes on an empty list and
    // not the chests of an earlier showing.
    valentineChests.clear();
    KSceneArena* scene = KSceneArena::instance.get();
    if (KArenaPins* pins = scene ? scene->pins.get() : nullptr) valentineChests = pins->currentChests;
    if (engine::Animator* a = animator.get()) {
        a->Play("MarbleChallengeTreasureChestsSplash_in", -1, 0);
    } else {
        SwitchValentineChest();
        Hide();
    }
}

// The popup's chest goes off in the same call that reveals the map's, so the one seems to turn
// into the other.
void KPopupChallengeTreasureChestSplash::SwitchValentineChest() {
    if (GameObject* chest = popupChest.get()) chest->SetActive(false);
    RevealArenaChests(valentineChests);
}

void KPopupChallengeTreasureChestSplash::PlaySoundFile(const std::string& name) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name, 1, 1);
}

void KPopupChallengeTreasureChestSplash::Hide() {
    // A second call would open the rules or start the dialogue again.
    if (hidden_) return;
    hidden_ = true;
    auto* popups = KSingletonePopupController::Instance();
    // Closed by its own type, and before the follow-up starts, so the rules or the dialogue don't
    // appear over the splash.
    if (popups) popups->ClosePopupByType(PopupType::PopupMarbleChallengeIntro);
    KSceneArena* scene = KSceneArena::instance.get();
    // With no scene to ask, the popup counts as a marble challenge's, so the rules follow and not
    // the dialogue.
    const bool challenge = scene ? scene->arenaData.IsMarbleChallenge() : true;
    if (!challenge) {
        if (auto* dialogues = KDialogueManager::Instance())
            dialogues->StartDialogue(1, KDialogueManager::DialogueType::ArenaDialogue);
        return;
    }
    // Takes the place of the rules the scene queued after this splash.
    if (popups) popups->ShowPopupNow(PopupType::PopupMarbleChallengeHowToPlay);
}
