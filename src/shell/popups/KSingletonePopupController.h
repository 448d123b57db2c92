#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"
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
        // The question-mark pin's feature introduction; nothing in the game opens it.
        PopupQuestionMark = 209,
    };
    static constexpr int32_t PopupTypeCount = 210;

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
        Element TakeTopMost(PopupType type);
        void PushBottom(Element element) { elements_.push_front(std::move(element)); }
        // Directly above the highest waiting element; at the bottom when none waits.
        void InsertAboveHighestWaiting(Element element);
        void Clear() { elements_.clear(); }
        void Remove(const Element& element) { elements_.remove(element); }
        const std::list<Element>& elements() const { return elements_; }

    private:
        std::list<Element> elements_;
    };

    // The name of the type, which is also its template's name ("PopupInfo"); empty when the
    // value is not a type.
    static std::string_view PopupTypeName(PopupType type);

    // The action texts of the show event, one per way a popup comes up.
    static constexpr const char* kShownNow = "Shown Now, usually after button click or some transaction";
    static constexpr const char* kShownOver = "Shown over other popups, usually by click or tutorial";
    static constexpr const char* kShownAfter = "Shown After previous popup is closed";

    // Shows the popup at once on top of the stack; a shown popup of another type on top is
    // hidden. A popup of the type already in the stack is moved to the top with its own
    // parameters: shown when it waited, made visible again when hidden, left alone when shown.
    // `newPopupType` puts it on the new canvas, drawn above the old one.
    void ShowPopupNow(PopupType type, Parameters params = {}, bool newPopupType = false);
    // The same, but the popup beneath stays visible.
    void ShowPopupOver(PopupType type, Parameters params = {}, bool newPopupType = false);
    // At once on an empty stack outside a story dialogue; else it waits behind every popup.
    void ShowPopupLater(PopupType type, Parameters params = {}, bool newPopupType = false);
    // At once on an empty stack outside a story dialogue; else it waits ahead of the other
    // waiting popups.
    void ShowPopupNext(PopupType type, Parameters params = {}, bool newPopupType = false);

    // Shows the top element if it is not shown: a waiting one is instantiated, a hidden one made
    // visible again and told so.
    void ShowPopupFromTop();
    // Pops the top element, destroys its object and shows the new top.
    void HidePopup();
    // Removes the bottom-most element of the type (when there is one), destroys its object, then
    // shows the top.
    void ClosePopupByType(PopupType type);
    // The same with the top-most element of the type.
    void ClosePopupByTypeReverse(PopupType type);
    // Remove the bottom-most element of the type and destroy its object; nothing else is shown.
    void RemovePopupFromStack(PopupType type);
    void DestroyPopup(PopupType type);
    // Destroys every popup but the loading popup, which stays as it was. Nothing is shown.
    void HideAllPopups();
    // Hides every shown popup; all stay in the stack.
    void DeactivateAllPopups();
    // Destroys every popup of another type than `keep`.
    void DeactivateAllOtherPopups(PopupType keep);

    // An element of the type is in the stack, in any state.
    bool IsPopupOpened(PopupType type) const { return popupStack.Contains(type); }
    bool IsAnyPopupOpened() const { return popupStack.Count() > 0; }
    bool IsOnlyPopupInStack(PopupType type) const { return popupStack.Contains(type) && popupStack.Count() < 2; }
    // The name of the top element's type; empty on an empty stack.
    std::string OpenedPopupName() const;
    // Waits (tested once a frame) for an empty stack, or for no element of the type.
    engine::detail::SimpleAwaiter WaitUntilAllPopupsAreClosed() const;
    engine::detail::SimpleAwaiter WaitUntilPopupIsClosed(PopupType type) const;

    // The template's name, looked up once per type; empty when the type has none. Once a
    // template named `PlaceholderTemplate` exists, a type without its own gets that one.
    const std::string& GetPopupTemplate(PopupType type);
    void LoadPopup(PopupType type) { GetPopupTemplate(type); }
    static constexpr const char* PlaceholderTemplate = "PopupPlaceholder";
    // Where templates are preloaded: the scene that offers a level, and the level's scene.
    static constexpr const char* kSceneStartingALevel = "SceneMap";
    static constexpr const char* kLevelScene = "SceneGame";
    // Which templates were looked up, in order (the cache's keys as they came).
    const std::vector<PopupType>& loadOrder() const { return loadOrder_; }

    // The back key's action: the top popup when it has one, else the current scene's.
    void BackButtonClicked();
    // The colour-sort game's question whether to go on or leave the puzzle, queued.
    void ShowColorSortQuitDialogue();

    // Ignore the back key (the intro and the map set it while they run their own).
    bool introAnimActive = false;

    // Parents of the popups on the old and the new canvas, and those canvases.
    engine::Handle<engine::GameObject> rootEl;
    engine::Handle<engine::Canvas> oldCanvas;
    engine::Handle<engine::GameObject> rootElNew;
    engine::Handle<engine::Canvas> newCanvas;
    PopupStack popupStack;

    void Update() override;
    void OnDestroy() override;

protected:
    void OnAwake() override;

private:
    // Brings an element up: a hidden one back (told AfterHidden), a waiting one instantiated.
    // Reports the show; a failing OnShow is handed to crash reporting and the popup's Hide.
    void ShowElement(const PopupStack::Element& element, bool newPopupType, const char* action);
    void ShowAt(PopupType type, Parameters params, bool newPopupType, bool hideTop, const char* action);
    void Queue(PopupType type, Parameters params, bool newPopupType, bool next);
    static void DestroyElementObject(const PopupStack::Element& element);
    engine::GameObject* InstantiatePopup(PopupType type, const Parameters& params, bool newPopupType);
    // A tap on the popup's "BlackFader" child (or on the popup itself, for a few) fires its
    // close button.
    static void AddFaderClick(engine::GameObject& object, KPopup& popup);
    engine::Canvas* MakeCanvas(const char* name, int order, engine::Handle<engine::GameObject>& root);
    void OnSceneWasLoaded(const std::string& scene);
    void SceneBackAction(const std::string& scene);
    bool BackKeyBlocked() const;

    std::map<PopupType, std::string> allPopups;  // template cache, never emptied
    std::vector<PopupType> loadOrder_;
    uint64_t sceneLoadedToken_ = 0;
    bool subscribed_ = false;
};
