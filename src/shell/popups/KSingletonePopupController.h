#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "foundation/Extensions.h"
#include "foundation/PersistentMonoSingleton.h"

class KPopup;

// The one place through which popups are opened and closed: one stack of shown, hidden and
// waiting popups for all scenes. Each popup is built from the template named after its type.
// So far it has the "show now" mode and closing by type.
class KSingletonePopupController : public PersistentMonoSingleton<KSingletonePopupController> {
public:
    enum class PopupType : int32_t {
        None = 0,
        PopupInfo = 1,
        PopupLevelPlay = 2,
        PopupLevelComplete = 3,
        PopupLevelFailed = 4,
        PopupLevelTutorial = 5,
        PopupLevelRewind = 6,
        PopupLevelCrusher = 7,
        PopupBlocker = 8,
        PopupExitLevel = 9,
        SettingsPopup = 10,
        PopupChapters = 11,
        PopupTimeIsUp = 12,
        PopupExitGame = 13,
        PopupQuests = 14,
        PopupGardenUpgrade = 15,
        PopupGardenReward = 16,
        PopupLoading = 17,
        PopupFacebookFriends = 18,
        PopupMoreLives = 19,
        PopupBuyBoosters = 20,
        PopupDragonflyLevelCleared = 21,
        PopupRate = 22,
        PopupGetPotion = 23,
        PopupGardenButtonInfo = 24,
        PopupGoldTransactionComplete = 25,
        PopupTresureChests = 26,
        PopupTresureChestsHiddenTimer = 27,
        PopupTresureChestsReward = 28,
        PopupChestMap = 29,
        PopupVaduNotification = 30,
        PopupMiniGardenGame = 31,
        PopupSuperSale2 = 32,
        PopupTresureChestsSplash = 33,
        PopupPrivacyPolicy = 34,
        PopupArenaChest = 35,
        PopupArena = 36,
        PopupArenaIntro = 37,
        PopupArenaOutro = 38,
        PopupScreenshotShare = 39,
        PopupGoldVault = 40,
        PopupDeepLinkReward = 41,
        PopupMarbleChallenge = 42,
        PopupMarbleChallengeHowToPlay = 43,
        PopupMarbleChallengeComplete = 44,
        PopupMarbleChallengeOver = 45,
        PopupMarbleChallengeQuit = 46,
        PopupMarbleChallengeRewind = 47,
        PopupMarbleChallengeIntro = 48,
        PopupUpdateGame = 49,
        PopupReHowTo = 50,
        PopupEnterName = 51,
        PopupCrosspromotion = 52,
        PopupStarChestSplash = 53,
        PopupStarChestFailed = 54,
        PopupStarChestReward = 55,
        PopupCharmedChestReward = 56,
        PopupCharmedChestSplash = 57,
        PopupCharmedChestFailed = 58,
        PopupDecoyOffer = 59,
        PopupReStart = 60,
        PopupReQualify = 61,
        PopupReLeaderboard = 62,
        PopupReMoreLevels = 63,
        PopupReLeague = 64,
        PopupReNotice = 65,
        PopupReDone = 66,
        PopupReLeaderboardLoading = 67,
        PopupRePrizeReward = 68,
        PopupStickersHowToPlay = 69,
        PopupStickersCollecting = 70,
        PopupStickersOffer = 71,
        PopupCrossPromoAnimation = 72,
        PopupTresureChestsUserJourney = 73,
        PopupStarCharmedChestSplashUserJourney = 74,
        PopupRazoRaviverStart = 75,
        PopupRazoRaviverChooseEgg = 76,
        PopupRazoRaviverCollection = 77,
        PopupRazoRaviverAreYouSure = 78,
        PopupRazoRaviverFailed = 79,
        PopupRazoRaviverSuccess = 80,
        PopupPreLevelBoostersAnim = 81,
        PopupPreLevelBoostersInfo = 82,
        PopupPreLevelSettings = 83,
        PopupInfoBoosters = 84,
        PopupLuckyStreakStart = 85,
        PopupLuckyStreakInfo = 86,
        PopupSeasonalTicketEventTutorial = 87,
        PopupSeasonalTicketMain = 88,
        PopupSeasonalTicketStart = 89,
        PopupSeasonalTicketPlayableLevels = 90,
        PopupSeasonalTicketEnjoy = 91,
        PopupSeasonalTicketTicketInfo = 92,
        PopupSeasonalTicketProgressTutorial = 93,
        PopupSeasonalTicketCongrats = 94,
        PopupSeasonalTicketTimeUp = 95,
        PopupSeasonalTicketAdditionalRewards = 96,
        PopupTutorialSpotlight = 97,
        PopupLevelSetter = 98,
        PopupGoldSetter = 99,
        PopupSecretSantaGift = 100,
        PopupBirthdayGift = 101,
        PopupMakeoverPurchase = 102,
        PopupMakeoverSelection = 103,
        PopupMakeoverItemPurchased = 104,
        PopupTribesIntroduction = 105,
        PopupTribes = 106,
        PopupTribesCreate = 107,
        PopupTribeSearch = 108,
        PopupTribeAbout = 109,
        PopupTribeJoinRequests = 110,
        PopupTribeInvitations = 111,
        PopupTribesIconSelect = 112,
        PopupTribeComingSoon = 113,
        PopupTribeJoinRequestSent = 114,
        PopupTribeInvitationSent = 115,
        PopupTribeOverpopulated = 116,
        PopupSurvey = 117,
        PopupAllowTrackingTransparency = 118,
        PopupBirthdayPurchaseDay = 119,
        PopupSHStart = 120,
        PopupSHTutorial = 121,
        PopupSHMainScreen = 122,
        PopupSHPumpkinOpening = 123,
        PopupSHLeaderboard = 124,
        PopupSHSwitchTaskCheck = 125,
        PopupReJcDoubleBooster = 126,
        PopupTribeDialogue = 127,
        PopupTribeMoreLives = 128,
        PopupTreasureMapOffer = 129,
        PopupTreasureMapChapters = 130,
        PopupTreasureMapComplete = 131,
        PopupSHOffer = 132,
        PopupAccountDeletion = 133,
        PopupSpecialLevel = 134,
        PopupSpecialLevelComplete = 135,
        PopupSpecialLevelShare = 136,
        PopupRuneRaceTutorial = 137,
        PopupRuneRaceLeaderboard = 138,
        PopupRuneRaceLevelOnboarding = 139,
        PopupRuneRaceInitial = 140,
        PopupPickYourPackMain = 141,
        PopupPickYourPackTutorial = 142,
        PopupUpdateGameV2 = 143,
        PopupMGLeaderboard = 144,
        PopupMGStart = 145,
        PopupMGMainScreen = 146,
        PopupMGSwitchTaskCheck = 147,
        PopupMGTutorial = 148,
        PopupMGOffer = 149,
        PopupMGMaskOpening = 150,
        PopupWhatsNew = 151,
        PopupWhatsNewUpdateGame = 152,
        PopupShopPurchase = 153,
        PopupUserDebugInfo = 154,
        PopupCalendarMain = 155,
        PopupCalendarInfo = 156,
        PopupTribesMemberDetail = 157,
        PopupArcaneOffer = 158,
        PopupListLogs = 159,
        PopupTutorial = 160,
        PopupColorChasePickColor = 161,
        PopupColorChaseMain = 162,
        PopupColorChaseTutorial = 163,
        PopupWomensDayGift = 164,
        PopupMasterLevelInfo = 165,
        PopupShooterShop = 166,
        PopupExitLevelCurrency = 167,
        PopupShooterDescription = 168,
        PopupSetLiveOpsData = 169,
        PopupEndLiveOps = 170,
        PopupLimitedOffer = 171,
        PopupNoCoinsShooter = 172,
        PopupDialogInput = 173,
        PopupChainOffer = 174,
        PopupAlchemistInfo = 175,
        ShopPopup = 176,
        MinesLuckyStreakStartEventPopup = 177,
        MinesLuckyStreakInfoPopup = 178,
        MinesLuckyStreakInLevelSplashPopup = 179,
        PopupGameUpdateMap = 180,
        PopupGameUpdateGameHUD = 181,
        PopupDefaultDialogue = 182,
        PopupSoundSettings = 183,
        WelcomePackPopup = 184,
        FlowerDashIntroPopup = 185,
        FlowerDashMainPopup = 186,
        ChakraChampIntroPopup = 187,
        ChakraChampMainPopup = 188,
        ChakraChampEndPopup = 189,
        PopupEventIntro = 190,
        PopupAlchemistReward = 191,
        BoosterPackOfferPopup = 192,
        DailyPrizePopup = 193,
        MonthlyPassMainPopup = 194,
        MonthlyPassBuyPremiumPopup = 195,
        MonthlyPassPremiumActivatedPopup = 196,
        MonthlyPassInfoPopup = 197,
        MonthlyPassChooseQuestsPopup = 198,
        MonthlyPassAddQuestProgressPopup = 199,
        MonthlyPassAddXpPopup = 200,
        MonthlyPassOpenDoorPopup = 201,
        MonthlyPassOpenDoorAfterVideoPopup = 202,
        HomescreenDialoguePopup = 203,
        PopupOldPlayerToNewSceneMap = 204,
        PopupTribesInfo = 205,
        PopupKickMember = 206,
        PopupMyTribeInfo = 207,
        PopupLeaveTribe = 208,
    };
    static constexpr int32_t PopupTypeCount = 209;

    enum class PopupState : int32_t {
        INACTIVE = 0,  // waiting, no object
        ACTIVE = 1,    // shown
        HIDDEN = 2,    // the object exists but is deactivated
    };

    using Parameters = Extensions::Parameters;

    struct PopupStackElement {
        PopupType type = PopupType::None;
        PopupState state = PopupState::INACTIVE;
        engine::Handle<engine::GameObject> popupObject;  // empty while waiting
        Parameters param;                                // handed to OnShow when instantiated
        bool isNewType = false;                          // the canvas of the call that made it
    };

    // Bottom first, top last. Elements are shared so that one being shown survives a popup that
    // changes the stack from inside its own OnShow.
    class PopupStack {
    public:
        using Element = std::shared_ptr<PopupStackElement>;

        bool Contains(PopupType type) const;
        int Count() const { return static_cast<int>(elements_.size()); }
        Element Top() const { return elements_.empty() ? nullptr : elements_.back(); }
        Element Bottom() const { return elements_.empty() ? nullptr : elements_.front(); }
        void PushTop(Element element) { elements_.push_back(std::move(element)); }
        // Unlinks the bottom-most element of the type; none when there is none.
        Element TakeBottomMost(PopupType type);
        void Remove(const Element& element) { elements_.remove(element); }
        const std::list<Element>& elements() const { return elements_; }

    private:
        std::list<Element> elements_;
    };

    // The name of the type, which is also its template's name ("PopupInfo"); empty when the
    // value is not a type.
    static std::string_view PopupTypeName(PopupType type);

    // Shows the popup at once on top of the stack; a shown popup of another type on top is
    // hidden. A popup of the type already in the stack is moved to the top with its own
    // parameters: shown when it waited, made visible again when hidden, left alone when shown.
    // `newPopupType` puts it on the new canvas, drawn above the old one.
    void ShowPopupNow(PopupType type, Parameters params = {}, bool newPopupType = false);

    // Shows the top element if it is not shown: a waiting one is instantiated, a hidden one made
    // visible again.
    void ShowPopupFromTop();
    // Pops the top element, destroys its object and shows the new top.
    void HidePopup();
    // Removes the bottom-most element of the type (when there is one), destroys its object, then
    // shows the top.
    void ClosePopupByType(PopupType type);
    // An element of the type is in the stack, in any state.
    bool IsPopupOpened(PopupType type) const { return popupStack.Contains(type); }
    bool IsAnyPopupOpened() const { return popupStack.Count() > 0; }

    // The template's name, looked up once per type; empty when the type has none. Once a
    // template named `PlaceholderTemplate` exists, a type without its own gets that one.
    const std::string& GetPopupTemplate(PopupType type);
    static constexpr const char* PlaceholderTemplate = "PopupPlaceholder";

    // Parents of the popups on the old and the new canvas.
    engine::Handle<engine::GameObject> rootEl;
    engine::Handle<engine::GameObject> rootElNew;
    PopupStack popupStack;

protected:
    void OnAwake() override;

private:
    void InstantiateElement(const PopupStack::Element& element, bool newPopupType);
    static void DestroyElementObject(const PopupStack::Element& element);
    engine::GameObject* InstantiatePopup(PopupType type, const Parameters& params, bool newPopupType);
    // A tap on the popup's "BlackFader" child fires its close button.
    static void AddFaderClick(engine::GameObject& object, KPopup& popup);

    std::map<PopupType, std::string> allPopups;  // template cache, never emptied
};
