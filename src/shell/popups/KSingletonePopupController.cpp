#include "shell/popups/KSingletonePopupController.h"

#include <array>
#include <exception>

#include "analytics/CrashlyticsWrapper.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "foundation/KSingletoneAudioController.h"
#include "shell/popups/FailedToInstantiatePopupException.h"
#include "shell/popups/KPopup.h"

namespace {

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
};

}  // namespace

std::string_view KSingletonePopupController::PopupTypeName(PopupType type) {
    auto index = static_cast<int32_t>(type);
    return index >= 0 && index < PopupTypeCount ? kPopupTypeNames[static_cast<size_t>(index)]
                                                : std::string_view();
}

bool KSingletonePopupController::PopupStack::Contains(PopupType type) const {
    for (const auto& element : elements_)
        if (element->type == type) return true;
    return false;
}

KSingletonePopupController::PopupStack::Element KSingletonePopupController::PopupStack::TakeBottomMost(
    PopupType type) {
    for (auto it = elements_.begin(); it != elements_.end(); ++it) {
        if ((*it)->type == type) {
            Element element = *it;
            elements_.erase(it);
            return element;
        }
    }
    return nullptr;
}

void KSingletonePopupController::OnAwake() {
    // The two popup roots, unless the scene that carries the manager gave its own.
    if (!rootEl) rootEl = engine::GameObject::Create("rootEl", &gameObject())->handle();
    if (!rootElNew) rootElNew = engine::GameObject::Create("rootElNew", &gameObject())->handle();
}

const std::string& KSingletonePopupController::GetPopupTemplate(PopupType type) {
    auto it = allPopups.find(type);
    if (it == allPopups.end()) {
        std::string name(PopupTypeName(type));
        // A type without a template is cached as empty, so it is looked up only once.
        if (type == PopupType::None) name.clear();
        else if (!engine::Templates::Has(name))
            name = engine::Templates::Has(PlaceholderTemplate) ? PlaceholderTemplate : "";
        it = allPopups.emplace(type, std::move(name)).first;
    }
    return it->second;
}

void KSingletonePopupController::ShowPopupNow(PopupType type, Parameters params, bool newPopupType) {
    if (GetPopupTemplate(type).empty()) {
        engine::Log::Error("KSingletonePopupController: no template for popup type " +
                           std::to_string(static_cast<int32_t>(type)) + " " +
                           std::string(PopupTypeName(type)));
        return;
    }
    if (auto top = popupStack.Top(); top && top->type != type && top->state == PopupState::ACTIVE) {
        if (auto* object = top->popupObject.get()) object->SetActive(false);
        top->state = PopupState::HIDDEN;
    }
    PopupStack::Element element = popupStack.TakeBottomMost(type);
    if (!element) {
        element = std::make_shared<PopupStackElement>(
            PopupStackElement{type, PopupState::INACTIVE, {}, std::move(params), newPopupType});
    }
    popupStack.PushTop(element);
    switch (element->state) {
        case PopupState::INACTIVE:
            InstantiateElement(element, newPopupType);
            break;
        case PopupState::HIDDEN:
            // Visible again, but not told: it comes back properly when it becomes the top.
            if (auto* object = element->popupObject.get()) object->SetActive(true);
            break;
        case PopupState::ACTIVE:
            break;
    }
}

void KSingletonePopupController::ShowPopupFromTop() {
    PopupStack::Element top = popupStack.Top();
    if (!top) return;
    switch (top->state) {
        case PopupState::INACTIVE:
            InstantiateElement(top, top->isNewType);
            break;
        case PopupState::HIDDEN:
            if (auto* object = top->popupObject.get()) object->SetActive(true);
            top->state = PopupState::ACTIVE;
            break;
        case PopupState::ACTIVE:
            break;
    }
}

void KSingletonePopupController::DestroyElementObject(const PopupStack::Element& element) {
    if (auto* object = element->popupObject.get()) engine::GameObject::Destroy(object);
    element->popupObject = {};
    element->state = PopupState::INACTIVE;
}

void KSingletonePopupController::HidePopup() {
    PopupStack::Element top = popupStack.Top();
    if (!top) return;
    popupStack.Remove(top);
    DestroyElementObject(top);
    ShowPopupFromTop();
}

void KSingletonePopupController::ClosePopupByType(PopupType type) {
    if (PopupStack::Element element = popupStack.TakeBottomMost(type)) DestroyElementObject(element);
    ShowPopupFromTop();
}

void KSingletonePopupController::InstantiateElement(const PopupStack::Element& element, bool newPopupType) {
    try {
        engine::GameObject* object = InstantiatePopup(element->type, element->param, newPopupType);
        if (!object) {
            popupStack.Remove(element);
            return;
        }
        element->popupObject = object->handle();
        element->state = PopupState::ACTIVE;
    } catch (const FailedToInstantiatePopupException& failure) {
        // The popup takes itself out; the element stays waiting until it does.
        KPopup* popup = failure.popup.get();
        if (popup) {
            element->popupObject = popup->gameObject().handle();
            popup->Hide();
        }
        CrashlyticsWrapper::LogException(failure);
    }
}

engine::GameObject* KSingletonePopupController::InstantiatePopup(PopupType type, const Parameters& params,
                                                                 bool newPopupType) {
    engine::GameObject* parent = (newPopupType ? rootElNew : rootEl).get();
    engine::GameObject* object = engine::Templates::Instantiate(GetPopupTemplate(type), parent);
    if (!object) return nullptr;  // the engine logged why
    auto& t = object->transform();
    t.SetLocalScale({1, 1, 1});
    t.SetLocalPosition({t.localPosition().x, t.localPosition().y, 0});
    t.SetLocalRotation(0);
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("PopupOpen", 1, 1);
    KPopup* popup = object->GetComponent<KPopup>();
    if (!popup) {
        engine::Log::Error("KSingletonePopupController: the template " + std::string(PopupTypeName(type)) +
                           " has no popup at its root");
        engine::GameObject::Destroy(object);
        return nullptr;
    }
    try {
        popup->OnShow(params);
    } catch (...) {
        throw FailedToInstantiatePopupException(*popup, std::current_exception());
    }
    AddFaderClick(*object, *popup);
    return object;
}

void KSingletonePopupController::AddFaderClick(engine::GameObject& object, KPopup& popup) {
    engine::GameObject* fader = nullptr;
    for (const auto& child : object.children()) {
        if (child->name() == "BlackFader") {
            fader = child.get();
            break;
        }
    }
    if (!fader || !popup.closeButton) return;
    auto* tap = fader->AddComponent<engine::Button>();
    tap->transition = engine::Selectable::Transition::None;
    tap->onClick.AddListener([close = popup.closeButton] {
        if (close && close->interactable()) close->onClick.Invoke();
    });
}
