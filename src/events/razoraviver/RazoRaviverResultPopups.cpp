/*
 * Drives the notices for the event's start, failure and success. OnShow wires the close control
 * and plays the opening animation; ClosePopup just starts the closing one, whose end calls Hide
 * through the callback registered in Awake, and Hide takes the popup off the controller. Success
 * adds steps to this path: its beast flies to the sidebar as the popup closes, and Hide waits
 * before it removes both.
 */
#include "events/razoraviver/RazoRaviverResultPopups.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/Button.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/KGameSettings.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/scene/KSceneMap.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/MoveObjectToPoint.h"

namespace {

void HideTop() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

// The end of the closing animation calls Hide.
template <class Popup>
void WireClosing(Popup& popup) {
    engine::AnimationEvents::Register(popup, "Hide", std::function<void()>([&popup] { popup.Hide(); }));
}

// The close control plays the closing animation.
template <class Popup>
void WireClose(Popup& popup) {
    if (engine::Button* close = popup.closeButton.get()) {
        // OnShow may run again on the same popup; without clearing, each showing would add another
        // listener and one click would close it several times.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([self = popup.template handle<Popup>()] {
            if (Popup* p = self.get()) p->ClosePopup();
        });
    }
}

void Play(const engine::Handle<engine::Animator>& animator, const char* state) {
    if (auto* a = animator.get()) a->Play(state, -1, 0);
}

}  // namespace

void PopupRazoRaviverStart::Awake() { WireClosing(*this); }
void PopupRazoRaviverStart::OnShow(const Parameters&) {
    WireClose(*this);
    Play(animator, "PopupDefault_in");
}
void PopupRazoRaviverStart::ClosePopup() { Play(animator, "PopupDefault_out"); }
void PopupRazoRaviverStart::Hide() { HideTop(); }

void KPopupRazoRaviverFailed::Awake() { WireClosing(*this); }

void KPopupRazoRaviverFailed::OnShow(const Parameters&) {
    WireClose(*this);
    Play(animator, "PopupDefault_in");
    const bool halloween = KGameSettings::Skin == KSpecialSkinEdition::SkinType::HALLOWEEN;
    if (auto* branch = defaultBranch.get()) branch->SetActive(!halloween);
    if (auto* branch = halloweenBranch.get()) branch->SetActive(halloween);
}

void KPopupRazoRaviverFailed::ClosePopup() { Play(animator, "PopupDefault_out"); }
void KPopupRazoRaviverFailed::Hide() { HideTop(); }

void KPopupRazoRaviverSuccess::Awake() { WireClosing(*this); }

void KPopupRazoRaviverSuccess::OnShow(const Parameters&) {
    WireClose(*this);
    // When no record is in play yet, the device's copy takes its place, so the access below has a
    // value.
    if (!RazoRaviver::beastData) RazoRaviver::beastData = RazoRaviver::GetBeastDataLocal();
    const std::string name = RazoRaviver::beastData->beastiary.GetLastBeastTemplate();
    // With no name there is no beast to show, and the popup opens without one.
    if (!name.empty())
        if (engine::GameObject* beast = engine::Templates::Instantiate(name, beastRoot.get()))
            beast->transform().SetLocalScale({220, 220, 220});
    Play(animator, "PopupDefault_in");
}

void KPopupRazoRaviverSuccess::ClosePopup() {
    // The beast leaves the popup before the closing animation starts, so that it does not vanish
    // along with the panel.
    UnparentAnimalAndSendToSidebar();
    Play(animator, "PopupDefault_out");
}

void KPopupRazoRaviverSuccess::UnparentAnimalAndSendToSidebar() {
    engine::GameObject* beast = beastRoot.get();
    auto* popups = KSingletonePopupController::Instance();
    if (!beast || !popups) return;
    // `true` keeps the beast where it stands on screen while its parent changes.
    if (engine::GameObject* root = popups->rootEl.get()) beast->SetParent(root, true);
    KSceneMap* map = KSceneMap::instance.get();
    KQuestsSidebar* sidebar = map ? map->sideBar.get() : nullptr;
    // Without a map or sidebar there is nowhere to fly; the beast stays under the popup root until
    // Closing destroys it.
    if (!sidebar) return;
    sidebar->OpenSidebar();
    engine::GameObject* entry = sidebar->eventRazoRaviverRoot.get();
    if (!entry) return;
    flightTarget = entry->handle();
    auto* mover = beast->GetComponent<MoveObjectToPoint>();
    if (!mover) mover = beast->AddComponent<MoveObjectToPoint>();
    mover->target = entry->handle();
    mover->StartMoveToTarget();
}

void KPopupRazoRaviverSuccess::Hide() {
    // A second call during the wait is ignored, so the popup is taken down once.
    if (closing_) return;
    closing_ = true;
    StartCoroutine(Closing());
}

engine::Routine KPopupRazoRaviverSuccess::Closing() {
    // Gives the flight time before the sidebar closes and the beast is destroyed.
    co_await engine::WaitForSeconds(closeAfterSeconds);
    if (KSceneMap* map = KSceneMap::instance.get())
        if (KQuestsSidebar* sidebar = map->sideBar.get()) sidebar->CloseSidebar();
    // The flown beast hangs under the popup layer; it goes with the popup.
    if (engine::GameObject* beast = beastRoot.get()) engine::GameObject::Destroy(beast);
    HideTop();
}
