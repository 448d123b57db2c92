/*
 * Fills the nest with the eggs the event offers and leads a touched one to the confirmation popup.
 * OnShow wires the buttons and has SetUpEggs join eggs, buttons and positions by index. A click
 * runs through OnClickEgg into the ChooseEgg coroutine, which shakes the egg, waits, then hands
 * its type, subtype and object on. Two flags, outOfFocus and areEggsOutOfNest, tell OnEnable which
 * animation state to resume after the popup was disabled.
 */
#include "events/razoraviver/PopupRazoRaviverChooseEgg.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/KGameSettings.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {
using PopupType = KSingletonePopupController::PopupType;
}

void PopupRazoRaviverChooseEgg::OnShow(const Parameters&) {
    SetUpEggs();
    if (auto* button = collectionsButton.get()) {
        // Clearing first keeps a repeated OnShow from stacking a second listener, which would run
        // the action twice for one click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(&PopupRazoRaviverChooseEgg::OpenCollection);
    }
    RefreshCollectionsButton();
    if (auto* button = jumpOutButton.get()) {
        button->onClick.RemoveAllListeners();
        // The listener holds a handle and checks it instead of capturing this, since a click may
        // arrive when the popup no longer exists.
        button->onClick.AddListener([self = handle<PopupRazoRaviverChooseEgg>()] {
            if (auto* popup = self.get()) popup->EggJumpOut();
        });
    }
    const bool winter = KGameSettings::Skin == KSpecialSkinEdition::SkinType::WINTER;
    if (auto* decor = decorBehindNestPortrait.get()) decor->SetActive(winter);
    if (auto* decor = decorOnNestPortrait.get()) decor->SetActive(winter);
}

void PopupRazoRaviverChooseEgg::SetUpEggs() {
    const RazoRaviver* event = RazoRaviver::Current();
    if (!event) return;
    const std::vector<RazoRaviverBeast> eggs = event->GetEggs();
    // The shortest of the three lists ends the loop: three eggs with only two buttons place two
    // eggs. eggImages is not part of that limit and is checked on its own below.
    for (size_t i = 0; i < eggs.size() && i < eggButtons.size() && i < eggPositions.size(); ++i) {
        engine::Button* button = eggButtons[i].get();
        if (!button) continue;
        const RazoRaviverBeast egg = eggs[i];
        engine::Handle<engine::GameObject> eggObject;
        const std::string name = Beastiary::GetBeastTemplate(egg);
        // An empty template name or a failed Instantiate leaves eggObject unset. The button is
        // wired all the same, so the egg can still be chosen, and the confirmation then receives
        // an empty handle.
        if (engine::GameObject* made = name.empty() ? nullptr : engine::Templates::Instantiate(name, &button->gameObject())) {
            if (auto* rt = made->GetComponent<engine::RectTransform>()) {
                // Both anchors sit at the same point, x 0.5 and y 1, so the position is an offset
                // from it: (0, -432) for the first egg. The z of eggPositions is not used.
                rt->SetAnchors({0.5f, 1}, {0.5f, 1});
                rt->SetAnchoredPosition({eggPositions[i].x, eggPositions[i].y});
            }
            made->transform().SetLocalScale({eggLocalScale, eggLocalScale, eggLocalScale});
            eggObject = made->handle();
            // The key is the subtype alone, which is how ChooseEgg looks the animator up; a later
            // egg of the same subtype replaces the earlier entry.
            if (auto* a = made->GetComponent<engine::Animator>()) portraitEggAnimators[egg.beastSubType] = a->handle<engine::Animator>();
        }
        if (i < eggImages.size())
            if (auto* image = eggImages[i].get()) image->SetSprite(Beastiary::GetBeastSpriteFromResources(egg));
        button->onClick.RemoveAllListeners();
        // egg and eggObject are captured by value because both are locals of this loop pass and
        // are gone when the click comes.
        button->onClick.AddListener([self = handle<PopupRazoRaviverChooseEgg>(), egg, eggObject] {
            if (auto* popup = self.get()) popup->OnClickEgg(egg, eggObject);
        });
    }
}

void PopupRazoRaviverChooseEgg::RefreshCollectionsButton() {
    if (auto* button = collectionsButton.get()) button->gameObject().SetActive(RazoRaviver::HasBeasts());
}

void PopupRazoRaviverChooseEgg::OnClickEgg(const RazoRaviverBeast& egg, engine::Handle<engine::GameObject> eggObject) {
    // Must be set before the coroutine starts: ChooseEgg takes the object from this member, not
    // from a parameter.
    currentEgg = eggObject;
    StartCoroutine(ChooseEgg(chooseEggDurationSeconds, egg.beastType, egg.beastSubType));
}

// Type and subtype come by value because the coroutine outlives OnClickEgg, which has the egg only
// by reference. A missing animator skips the shake but not the wait or the confirmation.
engine::Routine PopupRazoRaviverChooseEgg::ChooseEgg(float seconds, BeastType type, BeastSubType subType) {
    if (auto found = portraitEggAnimators.find(subType); found != portraitEggAnimators.end())
        if (auto* a = found->second.get()) a->SetTrigger("Shake");
    co_await engine::WaitForSeconds(seconds);
    if (auto* blocker = eggBlocker.get()) blocker->SetActive(false);
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::PopupRazoRaviverAreYouSure,
                             {std::string("ChooseEgg"), type, subType, currentEgg});
}

void PopupRazoRaviverChooseEgg::OpenCollection() {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::PopupRazoRaviverCollection, {std::string("ChooseEgg")});
}

void PopupRazoRaviverChooseEgg::EggJumpOut() {
    if (auto* a = animator.get()) a->Play("PortraitJumpOut", 1, 0);
    if (auto* button = jumpOutButton.get()) button->gameObject().SetActive(false);
    RefreshCollectionsButton();
    // Nothing in this class clears the flag again, so from here on a return to focus plays
    // BackToFocus instead of ChooseEgg_in.
    areEggsOutOfNest = true;
}

void PopupRazoRaviverChooseEgg::OnDisable() { outOfFocus = true; }

void PopupRazoRaviverChooseEgg::OnEnable() {
    // The first enable finds outOfFocus false and leaves the opening animation alone; only an
    // enable that follows OnDisable restarts a state, on both layers 0 and 1.
    if (!outOfFocus) return;
    const char* state = areEggsOutOfNest ? "BackToFocus" : "ChooseEgg_in";
    if (auto* a = animator.get()) {
        a->Play(state, 0, 0);
        a->Play(state, 1, 0);
    }
    outOfFocus = false;
}

void PopupRazoRaviverChooseEgg::Hide() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}
