/*
 * Asks the player to confirm an egg and, on a yes, makes it the one being raised. Showing the
 * popup takes the egg's type, subtype and touched object from the parameters and wires both
 * buttons. A yes replaces the hatchery's content, starts the event and clears the stored nest,
 * then closes the popup while the egg flies to the event's map button. A no only closes it.
 * Closing and flight are separate coroutines that share the egg's image.
 */
#include "events/razoraviver/PopupRazoRaviverAreYouSure.h"

#include "analytics/KAnalyticsController.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/Extensions.h"
#include "map/hud/KRazoRaviverButton.h"
#include "map/scene/KSceneMap.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/MoveObjectToPoint.h"

void PopupRazoRaviverAreYouSure::OnShow(const Parameters& params) {
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    if (!params.empty()) {
        BeastType type{};
        BeastSubType subType{};
        // A parameter that cannot be read leaves the earlier type or subtype in place.
        if (Extensions::TryGetElementAtIndex(params, 1, type)) beastType = type;
        if (Extensions::TryGetElementAtIndex(params, 2, subType)) beastSubType = subType;
        if (auto* image = eggImage.get())
            image->SetSprite(engine::Sprite::Load(std::string("Resources/") + RazoRaviver::resourcesPath + "/Sprites/" +
                                                  BeastNames::Of(beastType) + BeastNames::Of(beastSubType) + "Egg"));
        engine::Handle<engine::GameObject> touched;
        // Reset when no object is passed, so an egg touched for an earlier showing is not flown
        // again.
        egg = Extensions::TryGetElementAtIndex(params, 3, touched) ? touched : engine::Handle<engine::GameObject>();
    }
    // The listeners hold a handle and look the popup up at each click, so a click after its
    // destruction does nothing.
    auto self = handle<PopupRazoRaviverAreYouSure>();
    if (auto* b = yesButton.get()) {
        // The popup can be shown more than once; without this a single click would run EggChosen
        // once per showing.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (auto* popup = self.get()) popup->EggChosen();
        });
    }
    if (auto* b = noButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (auto* popup = self.get()) popup->HidePopup(false);
        });
    }
}

void PopupRazoRaviverAreYouSure::EggChosen() {
    // The popup stays up while it closes, and a second click in that time would choose the egg
    // again.
    if (auto* b = yesButton.get()) b->SetInteractable(false);
    RazoRaviver* event = RazoRaviver::Current();
    if (!RazoRaviver::beastData) RazoRaviver::beastData = RazoRaviver::GetBeastDataLocal();
    BeastData& beasts = *RazoRaviver::beastData;
    // AddToHatchery appends while the hatchery's rules read the first egg, so an old egg left in
    // place would go on being the one raised. Its points and passed levels go too.
    beasts.ClearHatchery();
    // No running event also gives no definition, so past the check below `event` is not null.
    const RazoRaviverBeast* definition = event ? event->FindAvailableBeast(beastType, beastSubType) : nullptr;
    if (!definition) {
        // The nest is drawn from the catalogue, so only a changed catalogue lands here.
        engine::Log::Error("RazoRaviver: no definition of the chosen egg " + BeastNames::Of(beastType) +
                           BeastNames::Of(beastSubType));
        HidePopup(false);
        return;
    }
    RazoRaviverBeast chosen;
    chosen.Init(*definition);
    // The definition carries a stage of its own; raising has to begin at Egg whatever that is.
    chosen.evolutionStage = EvolutionStage::Egg;
    // This saves the record, including the clearing above, which does not save by itself.
    beasts.AddToHatchery(chosen);
    event->EventStarted();
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvRazoRaviverEggChosen(chosen.AnalyticsName(), event->versionNumber);
    RazoRaviver::ClearStoredNest();
    if (KSceneMap* map = KSceneMap::instance.get()) map->GenerateWWPins();
    HidePopup(true);
}

void PopupRazoRaviverAreYouSure::HidePopup(bool clickedYes) { StartCoroutine(ClosePopup(clickedYes)); }

engine::Routine PopupRazoRaviverAreYouSure::ClosePopup(bool clickedYes) {
    // Started as its own coroutine, so the egg flies during the wait below instead of delaying the
    // close.
    if (clickedYes) StartCoroutine(UnparentEggAndSendToSidebar());
    if (auto* a = animator.get()) a->Play("PopupDefault_out", -1, 0);
    co_await engine::WaitForSeconds(clickedYes ? confirmedCloseSeconds : declinedCloseSeconds);
    // The flown egg hangs under the popup layer; it goes with the popup.
    if (clickedYes)
        if (engine::Image* image = eggImage.get()) engine::GameObject::Destroy(&image->gameObject());
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) co_return;
    popups->HidePopup();
    // A yes hides one popup more than a no does.
    if (clickedYes) popups->HidePopup();
}

engine::Routine PopupRazoRaviverAreYouSure::UnparentEggAndSendToSidebar() {
    co_await engine::WaitForSeconds(0.1f);
    // Looked up after the wait, since the image or the popup controller may have gone in the
    // meantime.
    engine::Image* image = eggImage.get();
    auto* popups = KSingletonePopupController::Instance();
    if (!image || !popups) co_return;
    engine::GameObject& flying = image->gameObject();
    // Moves the egg out of this popup's own tree, so it no longer follows the popup's closing
    // animation.
    if (engine::GameObject* root = popups->rootEl.get()) flying.SetParent(root, true);
    if (engine::GameObject* touched = egg.get()) {
        // The touched object rides on the image, which still does the moving but is no longer
        // drawn itself. The parent is set first because the position and scale below are relative
        // to it. Without a touched object the picture flies.
        touched->SetParent(&flying, false);
        touched->transform().SetLocalPosition({40, -440, 0});
        touched->transform().SetLocalScale({180, 180, 180});
        image->SetEnabled(false);
    }
    KSceneMap* map = KSceneMap::instance.get();
    engine::GameObject* events = map ? map->EventsRoot() : nullptr;
    KRazoRaviverButton* button = events ? events->GetComponentInChildren<KRazoRaviverButton>(true) : nullptr;
    // With no button to fly to, the egg stays where it is until ClosePopup destroys it.
    if (!button) co_return;
    button->Initialize();
    flightTarget = button->gameObject().handle();
    auto* mover = flying.GetComponent<MoveObjectToPoint>();
    // An existing mover is reused, so the object does not get two of them pulling at it.
    if (!mover) mover = flying.AddComponent<MoveObjectToPoint>();
    mover->target = button->gameObject().handle();
    mover->StartMoveToTarget();
}
