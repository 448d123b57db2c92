/*
 * Builds the owl's notice in code and runs it from showing to closing. OnShow() fills it from two
 * parameters; with automaticPlay the player's level then picks the chakra, garden or quests
 * variant. The garden variant raises the map's garden button above the popups and lays the
 * invisible confirm button over it, where LateUpdate() keeps it. Closing usually starts in
 * PlayOut(), whose clip raises the events registered in Awake(), and ends in Hide(), which updates
 * the map and may load the garden. OnDestroy() lowers the garden button again.
 */
#include "levelflow/popups/KPopupVaduNotification.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightOverlay.h"
#include "foundation/KLocalization.h"
#include "garden/GardenUnlocker.h"
#include "garden/KSceneGarden.h"
#include "gameplay/KItemLerper.h"
#include "map/hud/KMapButton.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/hud/MapPinArt.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"

using engine::Color;
using engine::GameObject;

namespace {

// Serves twice: OnShow() compares the whole text parameter with it, and then uses it as the
// localization key.
constexpr const char* kGardenUpgradeKey = "garden_upgrade_info_text2";
// Searched for inside the text parameter as it was passed in, so a text without exactly these
// words does not bring up the star panel.
constexpr const char* kCollectStars = "Collect stars!";

void HideTopPopup() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

// Both overloads accept an empty handle and then do nothing, so callers need not check whether the
// part was built or still exists.
void SetShown(const engine::Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

void SetShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject().SetActive(shown);
}

// A small panel of the notice: a picture and a line beside it.
GameObject* NoticePanel(GameObject* parent, const std::string& name, Color colour, const std::string& line,
                        engine::Handle<engine::Text>* label = nullptr) {
    // The notice panels are all placed at this one spot of the main panel, so showing two at once
    // would draw them over each other.
    GameObject* panel = engine::DefaultControls::CreateImage(parent, name, {380, 90}, Color::FromRGBA8(255, 255, 255, 40));
    engine::PlaceAt(panel, {0.5f, 1}, {380, 90}, {0, -230});
    panel->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(18));
    panel->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    // The picture and its children take no taps, so they cannot block a button that lies beneath
    // them.
    panel->GetComponent<engine::Image>()->SetRaycastTarget(false);
    GameObject* icon = engine::DefaultControls::CreateImage(panel, "Icon", {64, 64}, colour);
    engine::PlaceAt(icon, {0, 0.5f}, {64, 64}, {14, 0});
    icon->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
    icon->GetComponent<engine::Image>()->SetRaycastTarget(false);
    GameObject* text = engine::DefaultControls::CreateText(panel, "Text", line, 22, Color::White());
    engine::PlaceAt(text, {0, 0.5f}, {280, 80}, {90, 0});
    text->GetComponent<engine::Text>()->SetRaycastTarget(false);
    if (label) *label = text->GetComponent<engine::Text>()->handle<engine::Text>();
    // Starts hidden; OnShow() or ShowProperMessage() turns on the one that fits.
    panel->SetActive(false);
    return panel;
}

// Creates the popup's parts and stores handles to them in the component. The order matters at the
// end: the spotlight needs the finished panel, because it takes over the panel's place among the
// root's children.
void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupVaduNotification>(root);
    PlainPopupPanel look;
    look.size = {440, 400};
    look.colour = Color::FromRGBA8(40, 70, 110);
    look.lines = {{"InfoText", 26, -180, 150}};
    look.buttons = {{"ConfirmButton", KLocalization::Get("ok", true), 0, 170,
                     PlainPopupPanel::Call(*popup, &KPopupVaduNotification::PlayOut)}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    popup->infoText = parts.lines[0];
    popup->confirmButton = parts.buttons[0];
    popup->bg = parts.panel->handle();
    // Looked up by name; if there is no such child the handle stays empty and the SetShown() calls
    // on it do nothing.
    if (GameObject* fader = root.FindChild("BlackFader")) popup->blackFader = fader->handle();
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();

    // The owl over the panel's top edge.
    GameObject* owl = engine::DefaultControls::CreateImage(parts.panel, "Vadu", {110, 110}, Color::FromRGBA8(150, 110, 70));
    engine::PlaceAt(owl, {0.5f, 1}, {110, 110}, {0, 40});
    owl->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
    owl->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // One pass for each eye: side -1 puts it at x = -22, side 1 at x = 22.
    for (int side : {-1, 1}) {
        GameObject* eye = engine::DefaultControls::CreateImage(owl, side < 0 ? "EyeLeft" : "EyeRight", {30, 30},
                                                               Color::FromRGBA8(250, 220, 90));
        engine::PlaceAt(eye, {0.5f, 0.5f}, {30, 30}, {side * 22.f, 12});
        eye->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        eye->GetComponent<engine::Image>()->SetRaycastTarget(false);
    }

    // The line is left empty here and its label kept in chakraText, because ShowProperMessage()
    // writes the text when the notice is shown.
    popup->chakraLevel = NoticePanel(parts.panel, "ChakraLevel", Color::FromRGBA8(120, 200, 250), "", &popup->chakraText)->handle();
    popup->gardenReturnLevel =
        NoticePanel(parts.panel, "GardenReturnLevel", Color::FromRGBA8(250, 210, 60), KLocalization::Get("garden_return_level"))
            ->handle();
    popup->first1kPotions =
        NoticePanel(parts.panel, "First1kPotions", Color::FromRGBA8(180, 90, 220), KLocalization::Get("garden_first_potions"))
            ->handle();

    // The darkness with a spot, between the fader and the panel; shown only by the garden notice.
    GameObject* dark = GameObject::Create("Spotlight", &root);
    dark->AddComponent<engine::RectTransform>()->Stretch();
    // Siblings are drawn in order, and taking the panel's index moves the panel one place up. With
    // the fader at 0 and the panel at 1, the darkness goes to 1 and the panel to 2.
    dark->SetSiblingIndex(parts.panel->GetSiblingIndex());
    auto* overlay = dark->AddComponent<engine::SpotlightOverlay>();
    auto* controller = dark->AddComponent<ScreenSpotlightController>();
    // The controller has to write to the very material the overlay draws with; with a separate
    // copy its changes would not be seen.
    controller->spotlightMaterial = overlay->sharedMaterial();
    popup->customSpotlight = controller->handle<ScreenSpotlightController>();
    dark->SetActive(false);

    popup->flyingVadu = MapPinArt::kFlyingOwl;
    popup->animator = PopupText::DefaultAnimator(root, "VaduPopup");
}

}  // namespace

void KPopupVaduNotification::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(KSingletonePopupController::PopupType::PopupVaduNotification)),
        Build);
}

// The names must match the events in the closing clip. "Hide" is what finishes the popup after
// PlayOut(); without it the clip would end and the notice would stay.
void KPopupVaduNotification::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
    engine::AnimationEvents::Register(*this, "FadeOutSpot", std::function<void()>([this] { FadeOutSpot(); }));
}

void KPopupVaduNotification::OnShow(const Parameters& params) {
    if (params.size() != 2) {
        engine::Log::Warning("PopupVaduNotification needs a text and automaticPlay; it closes");
        // Set before the popup is taken down, so a later Hide() returns at once and does none of
        // its map or garden work for a notice that was never filled.
        hidden_ = true;
        HideTopPopup();
        return;
    }
    // Read once and kept: ShowProperMessage() and Hide() both choose by this value, so they agree
    // even if the player's level count changes while the notice is up.
    currentlvl = KPlayer::GetLevelScoresCount();
    const std::string text = PopupText::AsText(params[0]);
    Extensions::TryGetElementAtIndex(params, 1, automaticPlay);
    if (engine::Text* label = infoText.get()) label->SetText(text);

    if (engine::Animator* a = animator.get()) a->Play("VaduPopup_in", -1, 0);
    // The listener holds a handle instead of a bare pointer, so a click that arrives after the
    // popup is gone finds null and does nothing.
    if (engine::Button* close = closeButton.get())
        close->onClick.AddListener([self = handle<KPopupVaduNotification>()] {
            if (KPopupVaduNotification* popup = self.get()) popup->PlayOut();
        });

    // Has to come after the text was set above, since the garden and quests variants replace that
    // text with their own.
    ShowProperMessage();

    // The question mark belongs to the pin after the finished level: with currentlvl 5, pin 6 is
    // looked up. A pin that is not on the map is skipped.
    if (automaticPlay)
        if (KSceneMap* map = KSceneMap::instance.get()) {
            auto pin = map->buttonsMap.find(currentlvl + 1);
            if (pin != map->buttonsMap.end())
                if (KMapButton* button = pin->second.get()) button->HideQuestionMark();
        }

    // These two cases depend on the text alone and run after ShowProperMessage(), so they apply
    // with or without automaticPlay. Both hide the confirm button, which leaves the close button
    // as the way out.
    if (text.find(kCollectStars) != std::string::npos) {
        SetShown(gardenReturnLevel, true);
        SetShown(confirmButton, false);
    } else if (text == kGardenUpgradeKey) {
        if (engine::Text* label = infoText.get()) label->SetText(KLocalization::Get(kGardenUpgradeKey));
        SetShown(first1kPotions, true);
        SetShown(confirmButton, false);
    }

    if (ScreenSpotlightController* spot = customSpotlight.get()) {
        // The controller writes 1.5 times its size when it starts; the material must read 0.19.
        spot->SetSpotSize(kSpotSize / 1.5f);
        // Written directly as well, so the material has the right size before the controller
        // starts. In numbers, 0.19 / 1.5 is about 0.127, and the controller's factor of 1.5 brings
        // it back to 0.19.
        if (spot->spotlightMaterial) spot->spotlightMaterial->SetFloat(engine::SpotlightOverlay::kSize, kSpotSize);
    }
}

// Chooses at most one variant, in the order chakra, garden, quests. If two unlock levels were
// configured to the same number, the earlier branch would win. Without automaticPlay, or at other
// levels, the notice keeps the plain text set by OnShow().
void KPopupVaduNotification::ShowProperMessage() {
    if (!automaticPlay) return;
    if (currentlvl == kChakraLevel) {
        if (engine::Text* label = chakraText.get()) label->SetText(KLocalization::Get("question_chakra"));
        if (engine::Text* label = infoText.get()) label->gameObject().SetActive(false);
        SetShown(chakraLevel, true);
        SetShown(confirmButton, false);
    } else if (currentlvl == GardenUnlocker::GardenUnlockLevelIndex()) {
        ShowGardenNotice();
    } else if (currentlvl == UserJourneyConfig::Current().QuestLevelUnlockIndex()) {
        ShowQuestsNotice();
    }
}

void KPopupVaduNotification::ShowGardenNotice() {
    if (engine::Text* label = infoText.get()) label->SetText(KLocalization::Get("garden_available_info_text"));
    // The spotlight overlay supplies the darkness here; the fader on top of that would dim the
    // screen twice.
    SetShown(blackFader, false);
    KSceneMap* map = KSceneMap::instance.get();
    // Map and button may each be missing. The text and the confirm button are still set up then,
    // but nothing is raised or followed.
    engine::Button* garden = map ? map->gardenButton.get() : nullptr;
    if (map) SetShown(map->gardenRoot, true);
    if (garden) {
        auto* canvas = garden->gameObject().GetOrAddComponent<engine::Canvas>();
        // Without the override the button would keep the sorting of the map canvas and stay under
        // the popup. Order 2 lifts it, and the cover below uses order 3 to lie above it.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("Popup");
        canvas->SetSortingOrder(2);
        // Remembered for LateUpdate(), which follows it, and for OnDestroy(), which takes the
        // override off again.
        liftedGardenButton_ = garden->gameObject().handle();
    }
    if (map)
        if (engine::Animator* icon = map->gardenIconAnimator.get()) icon->Play("GardenAvailableIconTransition", 1, 0);
    if (ScreenSpotlightController* spot = customSpotlight.get()) {
        // The spot's target is set before the object is activated, so the controller already has
        // it when it first runs. With no button the target is an empty handle.
        spot->spotPoint = garden ? garden->gameObject().handle() : engine::Handle<GameObject>{};
        spot->spotFollow = true;
        spot->gameObject().SetActive(true);
    }
    // The close button is switched off, so the tap on the lit garden button is what leads on from
    // this variant.
    if (engine::Button* close = closeButton.get()) close->SetInteractable(false);
    if (engine::Button* confirm = confirmButton.get()) {
        confirm->gameObject().SetActive(true);
        // A clear cover of the lit garden button, above it, so its tap comes here.
        auto* coverCanvas = confirm->gameObject().GetOrAddComponent<engine::Canvas>();
        coverCanvas->SetOverrideSorting(true);
        coverCanvas->SetSortingLayerName("Popup");
        coverCanvas->SetSortingOrder(3);
        // A canvas of its own needs its own raycaster, or the cover would receive no taps.
        confirm->gameObject().GetOrAddComponent<engine::GraphicRaycaster>();
        // Only the alpha goes to 0. The image itself stays enabled because it is what catches the
        // tap.
        if (auto* image = confirm->gameObject().GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 0});
        if (auto* label = confirm->gameObject().GetComponentInChildren<engine::Text>()) label->gameObject().SetActive(false);
        auto* cover = confirm->gameObject().GetComponent<engine::RectTransform>();
        auto* target = garden ? garden->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (cover && target) {
            // LateUpdate() copies only the position, which is that of the pivot. With equal pivots
            // and sizes the two rectangles then coincide; with different pivots the cover would
            // sit beside the button.
            cover->SetPivot(target->pivot());
            cover->SetSizeDelta(target->rect().size());
        }
        // Drops the PlayOut() call given in Build(), so that one tap does not also start the
        // closing clip.
        confirm->onClick.RemoveAllListeners();
        // Into the garden; the notice closes first so that nothing of it stays behind.
        confirm->onClick.AddListener([self = handle<KPopupVaduNotification>()] {
            if (KPopupVaduNotification* popup = self.get()) popup->Hide();
            KSceneGarden::LoadGardenScene();
        });
    }
    followGardenButton_ = garden != nullptr;
    KSceneGarden::isFirstEnter = true;
}

// Stores the unlock as soon as the notice is shown, not when it is closed. The confirm button is
// hidden, and the close button wired in OnShow() plays the notice out.
void KPopupVaduNotification::ShowQuestsNotice() {
    KPlayerPrefs::SetQuestUnlocked(true);
    if (engine::Text* label = infoText.get()) label->SetText(KLocalization::Get("quests_unlocked_info_text"));
    SetShown(blackFader, true);
    if (engine::Button* confirm = confirmButton.get()) {
        confirm->gameObject().SetActive(false);
        confirm->onClick.RemoveAllListeners();
        confirm->onClick.AddListener([self = handle<KPopupVaduNotification>()] {
            if (KPopupVaduNotification* popup = self.get()) popup->PlayOut();
        });
    }
    if (ScreenSpotlightController* spot = customSpotlight.get()) {
        spot->spotFollow = true;
        spot->gameObject().SetActive(false);
    }
}

// Only starts the clip; the popup is still up until the clip's event calls Hide(). With no
// animator that event would never come, so Hide() is called directly.
void KPopupVaduNotification::PlayOut() {
    engine::Animator* a = animator.get();
    if (!a) {
        Hide();
        return;
    }
    a->Play("VaduPopup_out", -1, 0);
}

// The spotlight is active only in the garden variant, so for the other notices this event does
// nothing. The check also matters because a coroutine needs an active object to run on.
void KPopupVaduNotification::FadeOutSpot() {
    if (ScreenSpotlightController* spot = customSpotlight.get(); spot && spot->gameObject().activeInHierarchy())
        spot->StartCoroutine(spot->FadeOut());
}

// Runs after the frame's updates, so the cover lands where the garden button ended up, even if the
// map or the panel moved. Hide() stops the following.
void KPopupVaduNotification::LateUpdate() {
    if (!followGardenButton_) return;
    GameObject* garden = liftedGardenButton_.get();
    engine::Button* confirm = confirmButton.get();
    if (garden && confirm) confirm->transform().SetPosition(garden->transform().position());
}

void KPopupVaduNotification::Hide() {
    // The closing animation and a second tap both end here.
    if (hidden_) return;
    // Set before the controller is called further down, so a call that comes back into Hide()
    // cannot repeat the work.
    hidden_ = true;
    followGardenButton_ = false;
    KSceneMap* map = KSceneMap::instance.get();
    bool loadGarden = false;
    if (KSceneLoading::IsActiveScene(KSceneGarden::kSceneName) && KSceneGarden::isFirstStarsCollected)
        KSceneGarden::isFirstStarsCollected = false;
    if (KSceneLoading::IsActiveScene(KSceneMap::kSceneName)) {
        KSceneMap::showGardenButtonInfo = false;
        // The flag is cleared here, but the garden is loaded only at the very end, once the popup
        // has been told to close.
        if (map && map->firstTime15Stars) {
            map->firstTime15Stars = false;
            loadGarden = true;
        }
    }
    if (currentlvl != kChakraLevel && map) {
        if (currentlvl == GardenUnlocker::GardenUnlockLevelIndex()) {
            // Uses layer 1, the same layer on which ShowGardenNotice() started the transition, so
            // this state replaces it.
            if (engine::Animator* icon = map->gardenIconAnimator.get()) icon->Play("New State", 1, 0);
        } else if (currentlvl == UserJourneyConfig::Current().QuestLevelUnlockIndex() && KPlayer::quests) {
            if (KQuestsSidebar* sidebar = map->sideBar.get()) {
                // The quests are made transparent before UnlockQuests() runs, so they are not seen
                // at full strength beforehand.
                if (engine::CanvasGroup* group = sidebar->questsAlpha.get()) group->SetAlpha(0);
                sidebar->UnlockQuests();
                SetShown(sidebar->questsLockedObject, true);
            }
        }
    }
    // The owl flies only after the chakra notice, and only while the map has no owl on a pin yet.
    if (currentlvl == kChakraLevel && map && !map->vaduOnPinInitialized.get()) {
        SendOwlToPin();
        HideTopPopup();
    }
    HideTopPopup();
    if (loadGarden) KSceneGarden::LoadGardenScene();
}

// Creates the owl under the map's background and sends it to the second empty star of the target
// pin. It is not a child of the popup, so it keeps flying after the notice has closed.
void KPopupVaduNotification::SendOwlToPin() {
    KSceneMap* map = KSceneMap::instance.get();
    engine::RectTransform* background = map ? map->backgroundRect.get() : nullptr;
    if (!background || flyingVadu.empty()) return;
    GameObject* owl = engine::Templates::Instantiate(flyingVadu, &background->gameObject());
    if (!owl) {
        engine::Log::Warning("PopupVaduNotification: the flying owl's template '" + flyingVadu + "' is missing");
        return;
    }
    // Just off the lower left corner of the screen, in the map canvas's world.
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()) * -0.2f,
                                 static_cast<float>(engine::Screen::height()) * -0.2f};
    // On a 1000 by 2000 screen this is (-200, -400). The root canvas's inverse transform turns it
    // into world units; without a canvas the screen numbers are used as they are.
    engine::Vector3 at{screen.x, screen.y, 0};
    if (auto* canvas = background->gameObject().GetComponentInParent<engine::Canvas>()) {
        const engine::Vector2 world = canvas->rootCanvas()->WorldToScreen().Inverse().Apply(screen);
        at = {world.x, world.y, 0};
    }
    owl->transform().SetPosition(at);
    const engine::Vector3 local = owl->transform().localPosition();
    // World z 0 need not be local z 0 under the background, so the depth is flattened again in
    // local space while x and y are kept.
    owl->transform().SetLocalPosition({local.x, local.y, 0});
    auto pin = map->buttonsMap.find(kOwlTargetLevel);
    KMapButton* target = pin != map->buttonsMap.end() ? pin->second.get() : nullptr;
    GameObject* star = target ? target->EmptyStars[1].get() : nullptr;
    // With no pin or star to aim at, the owl simply stays off screen.
    if (!star) return;
    auto* lerper = owl->GetOrAddComponent<KItemLerper>();
    // The owl is its own start, so the flight begins at the position set above.
    lerper->startPosition = owl->handle();
    lerper->endPosition = star->handle();
    lerper->transformOption = KItemLerper::TransformOption::BothAreInSameSpace;
    lerper->ItemLerp();
}

// Does nothing unless the garden variant raised a button. The added Canvas stays on the button;
// without its override it sorts with the map again. Doing this here also covers a popup that is
// destroyed without Hide().
void KPopupVaduNotification::OnDestroy() {
    // The garden button goes back under the popups.
    if (GameObject* garden = liftedGardenButton_.get())
        if (auto* canvas = garden->GetComponent<engine::Canvas>()) canvas->SetOverrideSorting(false);
}
