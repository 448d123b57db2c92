/*
 * Keeps the popups in a stack and decides which one the player sees. Requests either put an
 * element on top and show it or leave it waiting lower down; closing one removes its element,
 * destroys its object and lets ShowPopupFromTop bring up what is now on top. An element is
 * INACTIVE while it has no object, ACTIVE while shown and HIDDEN while its object is kept switched
 * off. ShowElement makes these changes for the top element, and InstantiatePopup builds the
 * object. The back key goes to the top popup first and to the current scene if there is none.
 */
#include "shell/popups/KSingletonePopupController.h"

#include <algorithm>
#include <array>
#include <exception>

#include "analytics/CrashlyticsWrapper.h"
#include "analytics/EvShowPopup.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/Utils.h"
#include "foundation/messages/GoToHomescreenMessage.h"
#include "gameplay/KMain.h"
#include "garden/KSceneGarden.h"
#include "map/hud/KQuestsSidebar.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/messages/CurrentScreenOpenMessenger.h"
#include "shell/popups/PopupDefaultDialogue.h"
#include "shell/startup/KSceneLoading.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "foundation/KSingletoneAudioController.h"
#include "shell/popups/FailedToInstantiatePopupException.h"
#include "shell/popups/KPopup.h"

namespace {

// Indexed by the numeric value of PopupType, so the order must match the enum exactly. The names
// are also the template keys in GetPopupTemplate and the names sent to analytics, so changing one
// affects both. The array size rejects too many names, but too few would compile and leave empty
// names at the end.
constexpr std::array<std::string_view, KSingletonePopupController::PopupTypeCount> kPopupTypeNames = {
    "None",
    "PopupInfo",
    "PopupLevelPlay",
    "PopupLevelComplete",
    "PopupLevelFailed",
    "PopupLevelTutorial",
    "PopupLevelRewind",
    "PopupLevelCrusher",
    "PopupBlocker",
    "PopupExitLevel",
    "SettingsPopup",
    "PopupChapters",
    "PopupTimeIsUp",
    "PopupExitGame",
    "PopupQuests",
    "PopupGardenUpgrade",
    "PopupGardenReward",
    "PopupLoading",
    "PopupFacebookFriends",
    "PopupMoreLives",
    "PopupBuyBoosters",
    "PopupDragonflyLevelCleared",
    "PopupRate",
    "PopupGetPotion",
    "PopupGardenButtonInfo",
    "PopupGoldTransactionComplete",
    "PopupTresureChests",
    "PopupTresureChestsHiddenTimer",
    "PopupTresureChestsReward",
    "PopupChestMap",
    "PopupVaduNotification",
    "PopupMiniGardenGame",
    "PopupSuperSale2",
    "PopupTresureChestsSplash",
    "PopupPrivacyPolicy",
    "PopupArenaChest",
    "PopupArena",
    "PopupArenaIntro",
    "PopupArenaOutro",
    "PopupScreenshotShare",
    "PopupGoldVault",
    "PopupDeepLinkReward",
    "PopupMarbleChallenge",
    "PopupMarbleChallengeHowToPlay",
    "PopupMarbleChallengeComplete",
    "PopupMarbleChallengeOver",
    "PopupMarbleChallengeQuit",
    "PopupMarbleChallengeRewind",
    "PopupMarbleChallengeIntro",
    "PopupUpdateGame",
    "PopupReHowTo",
    "PopupEnterName",
    "PopupCrosspromotion",
    "PopupStarChestSplash",
    "PopupStarChestFailed",
    "PopupStarChestReward",
    "PopupCharmedChestReward",
    "PopupCharmedChestSplash",
    "PopupCharmedChestFailed",
    "PopupDecoyOffer",
    "PopupReStart",
    "PopupReQualify",
    "PopupReLeaderboard",
    "PopupReMoreLevels",
    "PopupReLeague",
    "PopupReNotice",
    "PopupReDone",
    "PopupReLeaderboardLoading",
    "PopupRePrizeReward",
    "PopupStickersHowToPlay",
    "PopupStickersCollecting",
    "PopupStickersOffer",
    "PopupCrossPromoAnimation",
    "PopupTresureChestsUserJourney",
    "PopupStarCharmedChestSplashUserJourney",
    "PopupRazoRaviverStart",
    "PopupRazoRaviverChooseEgg",
    "PopupRazoRaviverCollection",
    "PopupRazoRaviverAreYouSure",
    "PopupRazoRaviverFailed",
    "PopupRazoRaviverSuccess",
    "PopupPreLevelBoostersAnim",
    "PopupPreLevelBoostersInfo",
    "PopupPreLevelSettings",
    "PopupInfoBoosters",
    "PopupLuckyStreakStart",
    "PopupLuckyStreakInfo",
    "PopupSeasonalTicketEventTutorial",
    "PopupSeasonalTicketMain",
    "PopupSeasonalTicketStart",
    "PopupSeasonalTicketPlayableLevels",
    "PopupSeasonalTicketEnjoy",
    "PopupSeasonalTicketTicketInfo",
    "PopupSeasonalTicketProgressTutorial",
    "PopupSeasonalTicketCongrats",
    "PopupSeasonalTicketTimeUp",
    "PopupSeasonalTicketAdditionalRewards",
    "PopupTutorialSpotlight",
    "PopupLevelSetter",
    "PopupGoldSetter",
    "PopupSecretSantaGift",
    "PopupBirthdayGift",
    "PopupMakeoverPurchase",
    "PopupMakeoverSelection",
    "PopupMakeoverItemPurchased",
    "PopupTribesIntroduction",
    "PopupTribes",
    "PopupTribesCreate",
    "PopupTribeSearch",
    "PopupTribeAbout",
    "PopupTribeJoinRequests",
    "PopupTribeInvitations",
    "PopupTribesIconSelect",
    "PopupTribeComingSoon",
    "PopupTribeJoinRequestSent",
    "PopupTribeInvitationSent",
    "PopupTribeOverpopulated",
    "PopupSurvey",
    "PopupAllowTrackingTransparency",
    "PopupBirthdayPurchaseDay",
    "PopupSHStart",
    "PopupSHTutorial",
    "PopupSHMainScreen",
    "PopupSHPumpkinOpening",
    "PopupSHLeaderboard",
    "PopupSHSwitchTaskCheck",
    "PopupReJcDoubleBooster",
    "PopupTribeDialogue",
    "PopupTribeMoreLives",
    "PopupTreasureMapOffer",
    "PopupTreasureMapChapters",
    "PopupTreasureMapComplete",
    "PopupSHOffer",
    "PopupAccountDeletion",
    "PopupSpecialLevel",
    "PopupSpecialLevelComplete",
    "PopupSpecialLevelShare",
    "PopupRuneRaceTutorial",
    "PopupRuneRaceLeaderboard",
    "PopupRuneRaceLevelOnboarding",
    "PopupRuneRaceInitial",
    "PopupPickYourPackMain",
    "PopupPickYourPackTutorial",
    "PopupUpdateGameV2",
    "PopupMGLeaderboard",
    "PopupMGStart",
    "PopupMGMainScreen",
    "PopupMGSwitchTaskCheck",
    "PopupMGTutorial",
    "PopupMGOffer",
    "PopupMGMaskOpening",
    "PopupWhatsNew",
    "PopupWhatsNewUpdateGame",
    "PopupShopPurchase",
    "PopupUserDebugInfo",
    "PopupCalendarMain",
    "PopupCalendarInfo",
    "PopupTribesMemberDetail",
    "PopupArcaneOffer",
    "PopupListLogs",
    "PopupTutorial",
    "PopupColorChasePickColor",
    "PopupColorChaseMain",
    "PopupColorChaseTutorial",
    "PopupWomensDayGift",
    "PopupMasterLevelInfo",
    "PopupShooterShop",
    "PopupExitLevelCurrency",
    "PopupShooterDescription",
    "PopupSetLiveOpsData",
    "PopupEndLiveOps",
    "PopupLimitedOffer",
    "PopupNoCoinsShooter",
    "PopupDialogInput",
    "PopupChainOffer",
    "PopupAlchemistInfo",
    "ShopPopup",
    "MinesLuckyStreakStartEventPopup",
    "MinesLuckyStreakInfoPopup",
    "MinesLuckyStreakInLevelSplashPopup",
    "PopupGameUpdateMap",
    "PopupGameUpdateGameHUD",
    "PopupDefaultDialogue",
    "PopupSoundSettings",
    "WelcomePackPopup",
    "FlowerDashIntroPopup",
    "FlowerDashMainPopup",
    "ChakraChampIntroPopup",
    "ChakraChampMainPopup",
    "ChakraChampEndPopup",
    "PopupEventIntro",
    "PopupAlchemistReward",
    "BoosterPackOfferPopup",
    "DailyPrizePopup",
    "MonthlyPassMainPopup",
    "MonthlyPassBuyPremiumPopup",
    "MonthlyPassPremiumActivatedPopup",
    "MonthlyPassInfoPopup",
    "MonthlyPassChooseQuestsPopup",
    "MonthlyPassAddQuestProgressPopup",
    "MonthlyPassAddXpPopup",
    "MonthlyPassOpenDoorPopup",
    "MonthlyPassOpenDoorAfterVideoPopup",
    "HomescreenDialoguePopup",
    "PopupOldPlayerToNewSceneMap",
    "PopupTribesInfo",
    "PopupKickMember",
    "PopupMyTribeInfo",
    "PopupLeaveTribe",
    "PopupQuestionMark",
};

}  // namespace

// Values outside the table, such as -1 or PopupTypeCount itself, give an empty name instead of
// reading past the array.
std::string_view KSingletonePopupController::PopupTypeName(PopupType type) {
    auto index = static_cast<int32_t>(type);
    return index >= 0 && index < PopupTypeCount ? kPopupTypeNames[static_cast<size_t>(index)]
                                                : std::string_view();
}

// Looks at the type alone, so waiting and hidden elements count as well as the visible one.
bool KSingletonePopupController::PopupStack::Contains(PopupType type) const {
    for (const auto& element : elements_)
        if (element->type == type) return true;
    return false;
}

// The front of the list is the bottom of the stack and the back is its top. Returns null when the
// type is not in the stack.
KSingletonePopupController::PopupStack::Element KSingletonePopupController::PopupStack::TakeBottomMost(
    PopupType type) {
    for (auto it = elements_.begin(); it != elements_.end(); ++it) {
        if ((*it)->type == type) {
            // The shared pointer is copied before the erase, so the element outlives its place in
            // the list.
            Element element = *it;
            elements_.erase(it);
            return element;
        }
    }
    return nullptr;
}

KSingletonePopupController::PopupStack::Element KSingletonePopupController::PopupStack::TakeTopMost(
    PopupType type) {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if ((*it)->type == type) {
            Element element = *it;
            // A reverse iterator's base() points one place behind the element it stands for. In
            // [A, B, A] a search for A stops at the last A, where base() is end(); stepping on
            // once before base() gives the last A itself, which is what erase needs.
            elements_.erase(std::next(it).base());
            return element;
        }
    }
    return nullptr;
}

// Puts the element where it is the next waiting one to be shown. From bottom to top, [W1, W2,
// Shown] becomes [W1, W2, New, Shown]. A second call puts its element above New, so the latest
// request comes first.
void KSingletonePopupController::PopupStack::InsertAboveHighestWaiting(Element element) {
    // Steps back before it reads, so an empty list skips the loop and end() is not dereferenced.
    for (auto it = elements_.end(); it != elements_.begin();) {
        --it;
        if ((*it)->state == PopupState::INACTIVE) {
            elements_.insert(std::next(it), std::move(element));
            return;
        }
    }
    // Nothing is waiting, so the element goes below all the popups already opened: [Shown] becomes
    // [New, Shown].
    elements_.push_front(std::move(element));
}

// Makes one overlay canvas under the manager, plus the root that popups are parented to if the
// caller's handle is still empty. The order serves as the sorting order and also picks the root's
// name.
engine::Canvas* KSingletonePopupController::MakeCanvas(const char* name, int order,
                                                       engine::Handle<engine::GameObject>& root) {
    engine::GameObject* object = engine::GameObject::Create(name, &gameObject());
    object->AddComponent<engine::RectTransform>();
    auto* canvas = object->AddComponent<engine::Canvas>();
    // An overlay: this engine draws overlays above every camera canvas, and the level's HUD is one.
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetWorldCamera(engine::Camera::main());
    canvas->SetPlaneDistance(2);
    canvas->SetSortingLayerName("Popup");
    canvas->SetSortingOrder(order);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Popups are laid out for 540 by 960. On a 1080 by 1920 screen both sides are twice that, so a
    // 440 wide panel takes 880 pixels.
    scaler->referenceResolution = {540, 960};
    scaler->matchWidthOrHeight = 0.5f;
    object->AddComponent<engine::GraphicRaycaster>();
    // A root that the scene already supplied is kept, so popups go there and not under the new
    // canvas.
    if (!root) {
        engine::GameObject* made = engine::GameObject::Create(order == 1 ? "rootEl" : "rootElNew", object);
        made->AddComponent<engine::RectTransform>()->Stretch();
        root = made->handle();
    }
    return canvas;
}

void KSingletonePopupController::OnAwake() {
    introAnimActive = false;
    // The two canvases and roots, unless the scene that carries the manager gave its own.
    if (!oldCanvas) oldCanvas = MakeCanvas("OldCanvas", 1, rootEl)->handle<engine::Canvas>();
    // Sorted above the old canvas, so popups of the new kind draw over those of the old kind
    // whatever their order in the stack.
    if (!newCanvas) newCanvas = MakeCanvas("NewCanvas", 2, rootElNew)->handle<engine::Canvas>();
    // Meant for a root supplied by the scene; one made by MakeCanvas is stretched already.
    if (auto* rt = rootEl ? rootEl->GetComponent<engine::RectTransform>() : nullptr) rt->Stretch();
    if (auto* root = rootEl.get()) root->transform().SetLocalScale({1, 1, 1});
}

void KSingletonePopupController::OnDestroy() {
    // The token has a meaning only after Update has subscribed, so a manager destroyed before its
    // first Update has nothing to remove.
    if (subscribed_) engine::SceneManager::RemoveSceneLoaded(sceneLoadedToken_);
    subscribed_ = false;
}

// Runs after each scene load the manager is told about. The main camera may belong to the new
// scene, so both canvases are pointed at it again.
void KSingletonePopupController::OnSceneWasLoaded(const std::string& scene) {
    engine::Camera* camera = engine::Camera::main();
    if (auto* canvas = oldCanvas.get()) canvas->SetWorldCamera(camera);
    if (auto* canvas = newCanvas.get()) canvas->SetWorldCamera(camera);
    // The popup that starts a level opens from the map; a level's result popups from its scene.
    if (scene == kSceneStartingALevel) {
        LoadPopup(PopupType::PopupLevelPlay);
    } else if (scene == kLevelScene) {
        for (PopupType type : {PopupType::PopupLevelTutorial, PopupType::PopupLevelComplete,
                               PopupType::PopupLevelFailed, PopupType::PopupLevelRewind})
            LoadPopup(type);
    }
}

// Finds the template name for a type and remembers it in allPopups: the type's own template if
// there is one, otherwise the placeholder, otherwise an empty name. None gets the empty name
// without trying the placeholder. As the answer is kept, a template registered after the first
// lookup is not picked up while that entry exists.
const std::string& KSingletonePopupController::GetPopupTemplate(PopupType type) {
    auto it = allPopups.find(type);
    if (it == allPopups.end()) {
        std::string name(PopupTypeName(type));
        // A type without a template is cached as empty, so it is looked up only once.
        if (type == PopupType::None) name.clear();
        else if (!engine::Templates::Has(name))
            name = engine::Templates::Has(PlaceholderTemplate) ? PlaceholderTemplate : "";
        it = allPopups.emplace(type, std::move(name)).first;
        loadOrder_.push_back(type);
    }
    return it->second;
}

std::string KSingletonePopupController::OpenedPopupName() const {
    auto top = popupStack.Top();
    return top ? std::string(PopupTypeName(top->type)) : std::string();
}

engine::detail::SimpleAwaiter KSingletonePopupController::WaitUntilAllPopupsAreClosed() const {
    // The condition holds a handle because it may be checked after the manager is gone; it then
    // counts as met, so the waiting code goes on instead of hanging.
    auto self = const_cast<KSingletonePopupController*>(this)->handle<KSingletonePopupController>();
    return engine::WaitUntil([self] {
        auto* manager = self.get();
        return !manager || !manager->IsAnyPopupOpened();
    });
}

engine::detail::SimpleAwaiter KSingletonePopupController::WaitUntilPopupIsClosed(PopupType type) const {
    auto self = const_cast<KSingletonePopupController*>(this)->handle<KSingletonePopupController>();
    return engine::WaitUntil([self, type] {
        auto* manager = self.get();
        return !manager || !manager->IsPopupOpened(type);
    });
}

// Brings a type to the top at once. With [Rate waiting, Info active], showing Rate now hides Info,
// moves the waiting Rate element to the top and creates its object; when Rate closes, Info is
// switched on again. An element taken from the stack keeps the parameters it was queued with, and
// the ones passed here go into a new element.
void KSingletonePopupController::ShowAt(PopupType type, Parameters params, bool newPopupType, bool hideTop,
                                        const char* action) {
    // Checked before anything is touched, so a type that cannot be shown leaves the stack and the
    // visible popup as they were.
    if (GetPopupTemplate(type).empty()) {
        engine::Log::Error("KSingletonePopupController: no template for popup type " +
                           std::to_string(static_cast<int32_t>(type)) + " " +
                           std::string(PopupTypeName(type)));
        return;
    }
    if (hideTop) {
        // A top of the same type is left on: without a dialogue running, showing a popup that is
        // already open should not make it blink or restart.
        if (auto top = popupStack.Top(); top && top->type != type && top->state == PopupState::ACTIVE) {
            if (auto* object = top->popupObject.get()) object->SetActive(false);
            top->state = PopupState::HIDDEN;
        }
    }
    // During a story dialogue a show always makes a new element.
    PopupStack::Element element = KDialogueManager::InDialogue() ? nullptr : popupStack.TakeBottomMost(type);
    if (!element) {
        element = std::make_shared<PopupStackElement>(
            PopupStackElement{type, PopupState::INACTIVE, {}, std::move(params), newPopupType});
    }
    // Must come before ShowElement, which looks for the element in the stack to find out whether
    // the popup closed itself during OnShow.
    popupStack.PushTop(element);
    switch (element->state) {
        case PopupState::INACTIVE:
            ShowElement(element, newPopupType, action);
            break;
        // The state stays HIDDEN, so a later ShowElement still goes through its HIDDEN case, calls
        // AfterHidden and logs the popup.
        case PopupState::HIDDEN:
            // Visible again, but not told: it comes back properly when it becomes the top.
            if (auto* object = element->popupObject.get()) object->SetActive(true);
            break;
        case PopupState::ACTIVE:
            break;
    }
}

void KSingletonePopupController::ShowPopupNow(PopupType type, Parameters params, bool newPopupType) {
    ShowAt(type, std::move(params), newPopupType, true, kShownNow);
}

// Leaves the popup below visible and ACTIVE. When the upper one closes, ShowElement finds the
// lower one ACTIVE and returns, so it gets no AfterHidden call.
void KSingletonePopupController::ShowPopupOver(PopupType type, Parameters params, bool newPopupType) {
    ShowAt(type, std::move(params), newPopupType, false, kShownOver);
}

// Shows the popup at once if the stack is empty and no dialogue is running; otherwise it waits.
// From bottom to top, [A, Shown] becomes [B, A, Shown] for a later B, which appears after A, and
// [A, B, Shown] for a next B, which appears before A.
void KSingletonePopupController::Queue(PopupType type, Parameters params, bool newPopupType, bool next) {
    // Called for its side effect: the lookup is done and cached now, not when the popup's turn
    // comes.
    GetPopupTemplate(type);
    if (popupStack.Count() == 0 && !KDialogueManager::InDialogue()) {
        ShowPopupNow(type, std::move(params), newPopupType);
        return;
    }
    // Unlike ShowAt, this does not look for an element of the same type, so queuing a type twice
    // shows it twice.
    auto element = std::make_shared<PopupStackElement>(
        PopupStackElement{type, PopupState::INACTIVE, {}, std::move(params), newPopupType});
    if (next)
        popupStack.InsertAboveHighestWaiting(std::move(element));
    else
        popupStack.PushBottom(std::move(element));
}

void KSingletonePopupController::ShowPopupLater(PopupType type, Parameters params, bool newPopupType) {
    Queue(type, std::move(params), newPopupType, false);
}

void KSingletonePopupController::ShowPopupNext(PopupType type, Parameters params, bool newPopupType) {
    Queue(type, std::move(params), newPopupType, true);
}

// Brings up whatever is on top: a waiting popup is created, a hidden one is switched on again, and
// one already ACTIVE is left alone. That makes it harmless to call after removing something
// further down.
void KSingletonePopupController::ShowPopupFromTop() {
    PopupStack::Element top = popupStack.Top();
    if (top) ShowElement(top, top->isNewType, kShownAfter);
}

// Returns an element to the state of one that was not shown yet. The handle is cleared together
// with the state, as INACTIVE means there is no object. A waiting element has no object to
// destroy, so it may be passed too.
void KSingletonePopupController::DestroyElementObject(const PopupStack::Element& element) {
    if (auto* object = element->popupObject.get()) engine::GameObject::Destroy(object);
    element->popupObject = {};
    element->state = PopupState::INACTIVE;
}

// Closes the top popup, whichever type it is. The popups' own Hide methods end here, so they count
// on being on top when they call it.
void KSingletonePopupController::HidePopup() {
    PopupStack::Element top = popupStack.Top();
    if (!top) return;
    // Taken out before its object is destroyed, so the stack no longer lists a popup whose object
    // is going away.
    popupStack.Remove(top);
    DestroyElementObject(top);
    ShowPopupFromTop();
}

// Closes the lowest popup of the type, wherever it sits. The call after it runs even if nothing
// matched, which can also bring up a popup left waiting on top.
void KSingletonePopupController::ClosePopupByType(PopupType type) {
    if (PopupStack::Element element = popupStack.TakeBottomMost(type)) DestroyElementObject(element);
    ShowPopupFromTop();
}

// Differs from ClosePopupByType when the type is in the stack more than once: with [Info waiting,
// Info active] this closes the visible one, while the other drops the waiting one.
void KSingletonePopupController::ClosePopupByTypeReverse(PopupType type) {
    if (PopupStack::Element element = popupStack.TakeTopMost(type)) DestroyElementObject(element);
    ShowPopupFromTop();
}

// Removes without showing the next popup, so what was underneath stays waiting or hidden until
// another call brings it up.
void KSingletonePopupController::RemovePopupFromStack(PopupType type) {
    if (PopupStack::Element element = popupStack.TakeBottomMost(type)) DestroyElementObject(element);
}

void KSingletonePopupController::DestroyPopup(PopupType type) { RemovePopupFromStack(type); }

void KSingletonePopupController::HideAllPopups() {
    // Taken out first so the loop cannot destroy it. It goes back with its object and state
    // unchanged, so a loading popup on screen stays there without a break.
    PopupStack::Element loading = popupStack.TakeBottomMost(PopupType::PopupLoading);
    // The top is read afresh on each pass, so the loop ends when the stack is really empty.
    // Waiting popups are dropped as well, and nothing new is shown.
    while (PopupStack::Element top = popupStack.Top()) {
        popupStack.Remove(top);
        DestroyElementObject(top);
    }
    if (loading) popupStack.PushTop(std::move(loading));
}

// Switches visible popups off but keeps their elements and objects. A later ShowPopupFromTop
// revives the top one; the others come back as they reach the top.
void KSingletonePopupController::DeactivateAllPopups() {
    // A copy: a popup going inactive may change the stack.
    const std::list<PopupStack::Element> elements = popupStack.elements();
    for (const auto& element : elements) {
        if (element->state != PopupState::ACTIVE) continue;
        if (auto* object = element->popupObject.get()) object->SetActive(false);
        element->state = PopupState::HIDDEN;
    }
}

void KSingletonePopupController::DeactivateAllOtherPopups(PopupType keep) {
    // Collected first, because removing elements from the list while walking it would invalidate
    // the iterator in use. Each element of the kept type stays, in whatever state it is.
    std::vector<PopupStack::Element> others;
    for (const auto& element : popupStack.elements())
        if (element->type != keep) others.push_back(element);
    for (const auto& element : others) {
        popupStack.Remove(element);
        DestroyElementObject(element);
    }
}

// Makes the element visible according to its state and logs it if that worked. The element is
// passed by reference and may leave the stack in here, so callers must hold their own shared
// pointer, as ShowAt and ShowPopupFromTop do, and not pass a reference into the list.
void KSingletonePopupController::ShowElement(const PopupStack::Element& element, bool newPopupType,
                                             const char* action) {
    switch (element->state) {
        case PopupState::ACTIVE:
            return;
        case PopupState::HIDDEN: {
            engine::GameObject* object = element->popupObject.get();
            if (object) object->SetActive(true);
            element->state = PopupState::ACTIVE;
            // Called after the object is active again and the state is ACTIVE, so the popup can
            // refresh itself as a visible one.
            if (KPopup* popup = object ? object->GetComponent<KPopup>() : nullptr) popup->AfterHidden();
            break;
        }
        case PopupState::INACTIVE:
            try {
                // Runs the popup's OnShow, which may call back into this manager. Until it
                // returns, the element is still INACTIVE and has no object.
                engine::GameObject* object = InstantiatePopup(element->type, element->param, newPopupType);
                if (!object) {
                    // Nothing was created, so the element is dropped; left in the stack, it would
                    // stay there as a popup without an object.
                    popupStack.Remove(element);
                    return;
                }
                const auto& shown = popupStack.elements();
                if (std::find(shown.begin(), shown.end(), element) == shown.end()) {
                    // The popup closed itself while it was being shown: its element had no object yet.
                    engine::GameObject::Destroy(object);
                    return;
                }
                // Set together once OnShow has succeeded, so an ACTIVE element has had an object
                // to switch off or destroy.
                element->popupObject = object->handle();
                element->state = PopupState::ACTIVE;
            } catch (const FailedToInstantiatePopupException& failure) {
                CrashlyticsWrapper::LogException(failure);
                // The popup takes itself out; an element it leaves behind is removed here.
                if (KPopup* popup = failure.popup.get()) {
                    // The exception skipped the normal assignment, so the object is attached here.
                    // Otherwise the Hide below would remove the element and leave its half-shown
                    // object on screen.
                    element->popupObject = popup->gameObject().handle();
                    popup->Hide();
                }
                const auto& elements = popupStack.elements();
                if (std::find(elements.begin(), elements.end(), element) != elements.end()) {
                    // Has to be read before the removal. If another popup was put on top in the
                    // meantime, that one stays in charge and nothing else is brought up.
                    const bool wasTop = popupStack.Top() == element;
                    popupStack.Remove(element);
                    DestroyElementObject(element);
                    if (wasTop) ShowPopupFromTop();
                }
                return;
            }
            break;
    }
    // Reached by popups newly created and by those coming back from HIDDEN. Those already ACTIVE,
    // failed or closed during OnShow have returned above, so they are not logged.
    if (auto* analytics = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        analytics->LogEvent(FHAnalytics::EvShowPopup(Utils::GetCurrentSceneName(),
                                                     std::string(PopupTypeName(element->type)), action));
}

// Creates the object under the old or new root, resets its placement, runs OnShow and adds the
// fader tap. Returns null if there is no object or no KPopup on its root; an exception from OnShow
// leaves as FailedToInstantiatePopupException.
engine::GameObject* KSingletonePopupController::InstantiatePopup(PopupType type, const Parameters& params,
                                                                 bool newPopupType) {
    engine::GameObject* parent = (newPopupType ? rootElNew : rootEl).get();
    engine::GameObject* object = engine::Templates::Instantiate(GetPopupTemplate(type), parent);
    if (!object) return nullptr;  // the engine logged why
    auto& t = object->transform();
    // Done before OnShow so that a popup can still choose its own place: the screenshot and update
    // popups move themselves to z -100 there, which a later reset would undo.
    t.SetLocalScale({1, 1, 1});
    t.SetLocalPosition({t.localPosition().x, t.localPosition().y, 0});
    t.SetLocalRotation(0);
    if (auto* rt = object->GetComponent<engine::RectTransform>()) {
        rt->Stretch();
        rt->SetAnchoredPosition({0, 0});
    }
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("PopupOpen", 1, 1);
    KPopup* popup = object->GetComponent<KPopup>();
    if (!popup) {
        engine::Log::Error("KSingletonePopupController: the template " + std::string(PopupTypeName(type)) +
                           " has no popup at its root");
        // Destroyed here because the caller gets null and would have no way to reach the object.
        engine::GameObject::Destroy(object);
        return nullptr;
    }
    try {
        popup->OnShow(params);
    } catch (...) {
        // Wraps whatever was thrown together with the popup. The object is not destroyed here,
        // since ShowElement needs the popup to call its Hide.
        throw FailedToInstantiatePopupException(*popup, std::current_exception());
    }
    // Comes after OnShow, so a close button that the popup sets there is taken into account.
    AddFaderClick(*object, *popup);
    return object;
}

// Makes a tap on the background act as a click on the popup's close button, with the same sounds,
// reports and animation. Without a direct child named "BlackFader" or without a close button,
// nothing is added.
void KSingletonePopupController::AddFaderClick(engine::GameObject& object, KPopup& popup) {
    engine::GameObject* fader = nullptr;
    for (const auto& child : object.children()) {
        if (child->name() == "BlackFader") {
            fader = child.get();
            break;
        }
    }
    if (!fader || !popup.closeButton) return;
    // These popups take a tap anywhere on them, not only on the fader.
    engine::GameObject* target = popup.FaderClickOnRoot() ? &object : fader;
    auto* tap = target->AddComponent<engine::Button>();
    // The added button is there to catch taps, so it must not change its look when pressed.
    tap->transition = engine::Selectable::Transition::None;
    tap->onClick.AddListener([close = popup.closeButton] {
        // The handle is tested at each tap, as the close button may be gone by then. A button that
        // is switched off but still interactable is fired too, so a popup that hides it must check
        // for itself, as KPopupUpdateGame does.
        if (close && close->interactable()) close->onClick.Invoke();
    });
}

// ---- The back key ----------------------------------------------------------------------------------

void KSingletonePopupController::Update() {
    // Subscribes once, on the first Update; the flag also tells OnDestroy that there is a token to
    // give back.
    if (!subscribed_) {
        subscribed_ = true;
        auto self = handle<KSingletonePopupController>();
        sceneLoadedToken_ = engine::SceneManager::AddSceneLoaded([self](const std::string& scene) {
            if (auto* manager = self.get()) manager->OnSceneWasLoaded(scene);
        });
    }
    if (!engine::Input::BackPressed() || BackKeyBlocked()) return;
    BackButtonClicked();
}

// Blocks the key during dialogues, the garden tutorial and the intro animation, and when the
// garden asks for it. The level tutorial blocks it even while waiting or hidden, as Contains
// ignores the state.
bool KSingletonePopupController::BackKeyBlocked() const {
    if (auto* dialogues = KDialogueManager::Instance();
        dialogues && (dialogues->isAnyDialogueActive() || dialogues->isGardenTutorialActive))
        return true;
    return popupStack.Contains(PopupType::PopupLevelTutorial) || KSceneGarden::backDisabled || introAnimActive;
}

// The top popup takes the key even if it may not be closed, so the scene behind it does not react.
// The scene gets the key when the stack is empty or its top has no popup object, as with one still
// waiting for a dialogue to end.
void KSingletonePopupController::BackButtonClicked() {
    if (PopupStack::Element top = popupStack.Top()) {
        engine::GameObject* object = top->popupObject.get();
        if (KPopup* popup = object ? object->GetComponent<KPopup>() : nullptr) {
            // Calls Hide directly, not the close button, so the popups that close with an
            // animation disappear at once here.
            if (popup->canBeClosed) popup->Hide();
            return;
        }
    }
    SceneBackAction(Utils::GetCurrentSceneName());
}

// Does what "back" means in each scene when no popup took the key. A scene not named here ignores
// it.
void KSingletonePopupController::SceneBackAction(const std::string& scene) {
    // On this platform the map and the homescreen do not lead back to ScenePlay, unless the debug
    // flag is on.
    const bool webBuildBlocks = PlatformInfo::IsFbPlatform() && !KDebug::isKumbaDebugActive;
    if (scene == "ScenePlay") {
        ShowPopupNow(PopupType::PopupExitGame, {}, true);
    } else if (scene == "SceneGame") {
        if (KMain* main = KMain::Instance()) main->TryExitLevel();
    } else if (scene == "SceneMap") {
        if (popupStack.Contains(PopupType::PopupVaduNotification) || webBuildBlocks) return;
        // An open sidebar is closed first; the scene is left on the next press.
        if (KQuestsSidebar* sidebar = KQuestsSidebar::Instance(); sidebar && sidebar->isSidebarOpen())
            sidebar->CloseSidebar();
        else
            KSceneLoading::LoadScene("ScenePlay");
    } else if (scene == "HomescreenScene") {
        if (webBuildBlocks) return;
        // From another page of the homescreen the first press goes to the home page, and the next
        // one leaves the scene.
        if (CurrentScreenOpenMessenger::Instance().CurrentScreenOpenIndex == CurrentScreenOpenMessenger::kHomescreenIndex)
            KSceneLoading::LoadScene("ScenePlay");
        else
            CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::GoToHomescreenMessage{});
    } else if (scene == "SceneGarden" || scene == "SceneArena" || scene == "SceneAlchemist") {
        KSceneLoading::LoadScene("HomescreenScene");
    } else if (scene == "ColorSortGame") {
        ShowColorSortQuitDialogue();
    }
}

// Asks before leaving the colour sorting game. OK means resume and just closes the dialogue;
// Cancel means quit, so it closes the dialogue and loads SceneAlchemist.
void KSingletonePopupController::ShowColorSortQuitDialogue() {
    Popups::PopupDefaultDialogueParams dialogue;
    dialogue.Title = KLocalization::Get("pop_winterquit_title");
    dialogue.Description = KLocalization::Get("quit_description");
    // Without a skin the dialogue keeps its default icon value and is still shown.
    if (auto skin = KPlayer::GetSkin(KSkinEvent::Alchemist)) dialogue.icon = skin->GetImage("level_fail");
    dialogue.OnOk = [] {
        // Closed by type, not with HidePopup, which would remove another popup if one had come on
        // top of the dialogue.
        if (auto* popups = Instance()) popups->ClosePopupByType(PopupType::PopupDefaultDialogue);
    };
    dialogue.OnOkTxt = KLocalization::Get("resume");
    dialogue.OnCancel = [] {
        if (auto* popups = Instance()) popups->ClosePopupByType(PopupType::PopupDefaultDialogue);
        KSceneLoading::LoadScene("SceneAlchemist");
    };
    dialogue.OnCancelTxt = KLocalization::Get("quit");
    // With an empty stack and no story dialogue this shows at once; otherwise the question waits
    // its turn.
    ShowPopupLater(PopupType::PopupDefaultDialogue, {dialogue}, true);
}
