/*
 * Shows the short popup that frees the caged character and passes on to the story. OnShow starts
 * the popup's own animation and the cage's exit animation on the arena's background, which it
 * reaches through KSceneArena::instance. Animation events drive the rest: they play sounds by name
 * and call Hide, which closes the popup and starts the arena's second dialogue.
 */
#include "ranking/KpopupArenaOutro.h"

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "ranking/KSceneArena.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;

namespace {

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KpopupArenaOutro>(root);
    PlainPopupPanel look;
    look.size = {460, 320};
    look.colour = engine::Color::FromRGBA8(90, 45, 40);
    look.lines = {{"Title", 32, -60, 60}, {"Message", 24, -160, 120}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    // Both texts are fixed, so they are written while building and the popup keeps a handle to its
    // animator alone.
    parts.lines[0]->SetText(KLocalization::Get("arena_title"));
    parts.lines[1]->SetText(KLocalization::Get("arena_outro_message"));
    popup->animator = PopupText::DefaultAnimator(root, "PopupArenaOutro");
}

}  // namespace

void KpopupArenaOutro::RegisterTemplate() {
    engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupArenaOutro)), Build);
}

void KpopupArenaOutro::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
    // The sound's name travels in the event's string parameter, so one handler serves any number
    // of sounds.
    engine::AnimationEvents::Register(*this, "PlaySoundFile",
                                      [this](const engine::AnimationEvent& event) { PlaySoundFile(event.stringParameter); });
}

void KpopupArenaOutro::OnShow(const Parameters&) {
    // Without an animator no event could call Hide, so it is called here and the dialogue still
    // starts. The code after it uses the scene, not the popup's members.
    if (engine::Animator* a = animator.get())
        a->Play("PopupArenaOutro_in", -1, 0);
    else
        Hide();
    KSceneArena* scene = KSceneArena::instance.get();
    if (engine::Animator* ground = scene ? scene->groundAnimation.get() : nullptr) ground->Play("VodeZatvorenik_out", 1, 0);
}

void KpopupArenaOutro::PlaySoundFile(const std::string& name) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name, 1, 1);
}

void KpopupArenaOutro::Hide() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
    // Hide is more than closing: whichever way the popup ends, the story goes on from here.
    if (auto* dialogues = KDialogueManager::Instance()) dialogues->StartDialogue(2, KDialogueManager::DialogueType::ArenaDialogue);
}
