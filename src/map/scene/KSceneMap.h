#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/anim/Animator.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "map/hud/LivesText.h"
#include "map/hud/KQuestsSidebar.h"
#include "ranking/KReButton.h"
#include "shell/startup/KScene.h"
#include "player/InGameResourceItem.h"
#include "events/chests/CCData.h"
#include "events/chests/SCData.h"
#include "foundation/messages/LastLevelCompletedMessage.h"
#include <optional>

class KMapButton;

// The root component of the world map scene "SceneMap": one map part at a time, its art, one pin
// per level, the heroine on the level to play next, the view scrolled over the art, and the
// switches to the neighbouring parts. Its statics outlive the scene.
class KSceneMap : public KScene {
public:
    static constexpr const char* kSceneName = "SceneMap";

    // Where the view goes after a part change.
    enum class SetScreenTo : int32_t { Default = 0, Begin = 1, End = 2, AlreadyVisitedPin = 3 };

    // The map scene's root while the scene exists; empty otherwise.
    static inline engine::Handle<KSceneMap> instance;

    // ---- Process-wide state ------------------------------------------------------------------
    static inline int32_t currentMapPart = 1;
    static inline int32_t lastMapPart = 1;
    // The zero-based level index that decides the map part on the next entry; -1 until known.
    static inline int32_t lastPlayedLevel = -1;
    // Show the part before the one lastPlayedLevel falls in, once (set when a boss level ends).
    static inline bool decreaseCurrentMapPart = false;
    static inline bool playGardenAvailableAnimation = false;
    // The start dialogue of map part 1 has been shown in this process.
    static inline bool alreadyShowedFirstDialogueEver = false;
    static inline bool givePotion = false;
    static inline bool showRatePopup = false;
    // The gold-vault popup is due once (raised every few won levels).
    static inline bool showGoldVaultPopup = false;
    static inline bool lastLevelCompleted = false;
    // The garden-unlocked owl note is due.
    static inline bool showGardenButtonInfo = false;
    // The garden button's star bar may show.
    static inline bool showGardenButtonBar = true;
    static inline bool openAutomaticQuestPopup = false;
    static inline bool secondGardenTutorialOver = false;
    // The full gold vault was announced in this process.
    static inline bool goldVaultCompletedShown = false;
    // The intro decision has opened the first level once.
    static inline bool _introPlayCalledOnce = false;
    static inline SetScreenTo snapState = SetScreenTo::Default;
    static inline bool chestMapOpening = false;
    static inline InGameResourceItem chestMapReward{};
    static inline bool questionMarkMapOpening = false;
    // The map has completed its start sequence at least once in this process.
    static inline bool firstEnterInMap = false;
    // Newly completed chapters still to announce.
    static inline int32_t chapterCompleted = 0;
    // The map's scroll view is being dragged.
    static inline bool mapRectIsDraging = false;
    static inline int32_t countOfMapOpened = 0;

    // ---- The scene ---------------------------------------------------------------------------
    // The player has just reached 15 stars: the garden-opening potion plays on this map.
    bool firstTime15Stars = false;
    // The map shows infinite lives.
    bool infinityLivesActive = false;

    std::map<int32_t, engine::Handle<KMapButton>> buttonsMap;
    std::string pin_goToLevel, pin_goToLevelChest, pin_goToLevelVizozud, pin_specialLevel;
    std::vector<engine::Handle<engine::Button>> buttonsMapLoad;
    std::vector<engine::SpritePtr> mapButtonsIcons;
    // [0] the current-level marker, [1] the hard-level decoration.
    std::vector<std::string> mapButtonsTemplates;
    std::string vaduOnPinTemplate;
    engine::Handle<engine::GameObject> vaduOnPinInitialized;
    engine::Handle<engine::GameObject> vizozud_mapPin;
    engine::Handle<engine::GameObject> playerBox;
    engine::Handle<engine::GameObject> currentLevel;
    engine::Handle<KMapButton> prevLevelButton;
    bool avatarAnimating = false;
    engine::Handle<engine::GameObject> mapAddon, mapBkg;
    engine::Handle<engine::RectTransform> backgroundRect;
    engine::Handle<engine::RectTransform> mapCanvas;
    engine::Handle<engine::GameObject> HUD;
    // The map's events sidebar, when the map has one.
    engine::Handle<KQuestsSidebar> sideBar;
    engine::Handle<engine::Button> masterLevelBtn;
    bool forceOrientationFlag = false;
    bool sceneNotLoaded = true;
    engine::Handle<engine::GameObject> eventsRoot;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> viewPort;
    float boundary = 0;
    // What went wrong building this map part (missing art or level table); empty when none.
    std::vector<std::string> loadErrors;

    engine::GameObject* EventsRoot() const { return eventsRoot.get(); }
    engine::Button* MasterLevelBtn() const { return masterLevelBtn.get(); }

    // The map's gold-vault button and what it stands in, when the map has them.
    engine::Handle<engine::GameObject> goldVaultRoot;
    engine::Handle<engine::Button> goldVaultButton;
    // Brings the gold vault's state up to date and announces it when it is due.
    void CheckGoldVaultPopup();

    // ---- The entry checks (KSceneMapChecks.cpp) ------------------------------------------------
    // The rewards step waits for a reward popup while set.
    bool isInCheckRewards = false;
    // The star chest's and the charmed chest's records, read on entry and on focus.
    std::optional<SCData> currentSCData;
    std::optional<CCData> currentCCData;
    engine::RoutineHandle activeStarChestCoroutine, activeCharmedChestCoroutine;
    // The treasure chests placed on this part's pins, by their number from 1.
    std::map<int32_t, engine::Handle<engine::GameObject>> listOfTCInMap;
    engine::Handle<engine::Text> TresureChestsTimeText;
    engine::Handle<engine::GameObject> TresureChestsGO;
    // The ranking event's map button, when the map has one.
    engine::Handle<KReButton> ReButton;
    // What the shooters' spotlight points at.
    engine::Handle<engine::GameObject> buyShootersShop;
    engine::Handle<engine::GameObject> completedGardenUpgradesIndicator;
    engine::Handle<engine::Text> completedGardenUpgradesText;
    // The seasonal ticket's markers placed on this visit.
    std::vector<engine::Handle<engine::GameObject>> seasonalTicketPins;
    // The hatching event's egg markers, one per level pin.
    std::string wwpin = "Events/RazoRaviver/Prefabs/WWPin";
    std::vector<engine::Handle<engine::GameObject>> wwPins;
    // The developer's button that stores scores for the first levels; only with the debug switch.
    engine::Handle<engine::Button> btnTestPassLevels;

    // The start sequence, run once per map scene after its creation.
    void StartSequence();
    // Garden stars, the potion, the map chest, the quests popup and the part's start dialogue.
    engine::Routine RewardsStep();
    void CheckRewards();
    // The first 15 garden stars were just reached.
    static bool FirstTime15Stars();
    void CheckStarChestEvent();
    void CheckCharmedChestEvent();
    void CheckRankingEventPopups();
    void SpellChaseEventPopups();
    void CheckKumbaCrossPromo();
    static bool ShouldShowKumbaPromo();
    void CheckReOffer();
    void CheckTreasureMap();
    void CheckMakeoverPurchase();
    void CheckTribes();
    void CheckShooters();
    void CheckPopupOpening();
    void CheckSpecialEvents();
    void CheckDailyPrize();
    // True when it handled a link.
    bool CheckDeepLinkPopupsLegacy();
    void ShowTresureChestsIfActive();
    void GenerateSeasonalTicketButtons();
    // Makes the egg markers once and shows each one as the hatching event stands now.
    void GenerateWWPins();
    // The treasure chests' countdown; `showflag` counts the event's time from now.
    engine::Routine CountTresureChestsTime(bool showflag);
    // Creation: lives sent by tribe members, and the tribe suggestion once per session.
    void CheckTribeLives();
    // Creation: the owl tells of the garden once it is available.
    void CheckGardenAvailable();
    void ShowCompletedGardenUpgradesFlag();
    void SetLastLevelCompleted();
    void OnLastLevelCompleted(const CustomEventSystem::LastLevelCompletedMessage& message);
    // The application came back to the front.
    void OnApplicationFocus(bool hasFocus) override;
    // Developer tools (debug switch): every popup type, one every 2 s; scores for levels 1-11.
    engine::Routine OpenAllPopups();
    void TestPassLevels();
    void CheckRemoteSettingsConfig();
    // The jewel carnival's entry of the sidebar.
    void SidebarEnableJewel();
    void SidebarDisableJewel();
    void SidebarOpen();
    void SidebarClose();
    void SidebarSet();

    // ---- The header ----------------------------------------------------------------------------
    engine::Handle<LivesText> lives;
    // The time to the next life, the full-lives text or the infinite-lives time left.
    engine::Handle<engine::Text> timeLives;
    engine::Handle<engine::GameObject> livesInfinity;
    // Shown only at zero lives.
    engine::Handle<engine::GameObject> addMoreLives;
    engine::Handle<engine::Button> buyLivesButton;
    // One life for a rewarded advertisement.
    engine::Handle<engine::GameObject> freeLifeAdButton;
    engine::Handle<engine::Text> Gld_count;
    engine::Handle<engine::Button> buyGoldButtonImage;
    engine::Handle<engine::Button> settingsButton, chaptersButton, gardenButton;
    // The garden entry, hidden until the garden opens; its mark while a potions video is ready.
    engine::Handle<engine::GameObject> gardenRoot, gardenAdIndicator;
    // The garden button's star bar ("n/15" and its fill), its pending values that the flying
    // star applies when it lands, and the icon's animations (layer 1: the star's landing).
    engine::Handle<engine::Text> gardenStarsText;
    engine::Handle<engine::Image> gardenBarFill;
    std::string gardenStarsIcontext;
    float gardenStarsIconBar = 0;
    engine::Handle<engine::Animator> gardenIconAnimator;
    // The template of the star that flies from the pin left to the garden button.
    std::string StarForGardenAnimation;
    // The arena entry; its parent is the arena icon, which also holds the time left.
    engine::Handle<engine::Button> ArenaButton;
    engine::Handle<engine::Text> arenaIconTimer;
    // The running arena's end, taken when its timer starts.
    engine::DateTime endTime;
    // The sticker event's entry.
    engine::Handle<engine::GameObject> StickerEvent;
    // The badges of completed quests: the map's, and the sidebar handle's with its count.
    engine::Handle<engine::GameObject> CompletedQuestsIndicator, sidebarQuestFlag;
    engine::Handle<engine::Text> sidebarQuestFlagText;
    // The header's animations; the first plays the free life's.
    std::vector<engine::Handle<engine::Animator>> hudAnimators;

    // One lives refresh: lives that came due, the timer, the marks.
    void CheckTimeOfLives();
    // Shows the free-life button (with its animation) unless it is shown already.
    void EnableFreeLifeButton();
    // "life": the free life; "gold": the shop's free gold. Anything else does nothing.
    void PlayFreeAd(const std::string& type);
    // The life a watched refill advertisement gives.
    void GiveRewardLife();
    void BtnShowMoreLivesPopup();
    // Whether the shop has a free reward to collect.
    bool OpenLongShop();
    // Wires the header's buttons; run by the map's start.
    void SetButtons();

    // Every second while the map exists, from its creation.
    engine::Routine LivesTimer();
    // Every half second: the free-life button follows the refill advertisement and the lives.
    engine::Routine FreeLifeCheck();
    // Every second: the garden's mark follows the potions advertisement.
    engine::Routine GardenAdCheck();
    // Every 0.2 s until the arena's end.
    engine::Routine ArenaTimer();

    // ---- Entry -------------------------------------------------------------------------------
    // Registers "SceneMap" and the pin art's templates.
    static void Register();
    // The scene's creation sequence, run once its objects are in place.
    void CreateMap();

    // The 1-based map part that holds a zero-based level index, from the map parts' boundaries
    // (KGameSettings::mapLevelParts); index 0 gives the current map part, an index past the last
    // boundary the last part.
    static int32_t GetMapPart(int32_t levelIndex);
    // The heroine's box with her figure and mover, for the map and the arena's pins.
    static engine::GameObject* BuildPlayerBox(engine::GameObject* content);
    // lastPlayedLevel, first taken from the scored count; one less when it equals the number of
    // all levels, so it stays a level's index.
    static int32_t GetLastPlayedLevel();
    // Loads "SceneMap" on another map part; `action` runs once the switch is asked for.
    static void LoadMapPart(int32_t mapPart, std::function<void()> action = {});
    static bool IsOnLastChapter();
    // A pin's action: the level start popup with lives, the more-lives popup without.
    void LoadLevel(int32_t level);
    // Places the heroine on the level to play next, or, after a first win, starts her jump there
    // from the pin left under a blocker.
    void SetPlayerToCurrentLevel(bool changeBackground);
    // The star of the pin left flies to the garden button; its landing starts the heroine.
    void GetStarForGarden();
    // Writes the star bar's pending text and fill into the bar.
    void UpdateGardenIcon();
    // The owl resting on a pin flies down; its flight's end closes the top popup.
    void PlayVaduFly();

    // Whether the chapter-one intro is to run (and the first level's start popup when it is not).
    static bool IntroAnimationPlay();
    static bool IntroPlayed();
    static void IntroPlayed(bool value);
    static bool NewIntroPlayed();
    static void NewIntroPlayed(bool value);
    static bool NewIntroAnimationPlay();
    static bool IsOldPlayer();
    // 0 or 1: the popup manager's back-key block during the intro.
    static void overideBackButton(int32_t value);
    // The chapter-one intro's object while it runs.
    engine::Handle<engine::GameObject> introObject;
    // The header and the sidebar back, and the map's input on: the end of the intro.
    void EndIntroLook();
    // Switches the map canvas's input on or off.
    void SetMapInput(bool on);

    // Shows the completed-quests badges while one of the three cards' quests is completed.
    void ShowCompletedQuestFlag();
    // How many of the player's first three quests are completed.
    static int32_t GetCompletedQuestsNumber();
    // Takes the stored chapter whose completion is still to be shown into chapterCompleted.
    static void ShowNewChaptersFlag();
    // One more new chapter waits to be shown (stored).
    static void IncrementShowNewChapters();
    // The statics above back to a fresh process's values, for tests.
    static void ResetStatics();

    // ---- The view ----------------------------------------------------------------------------
    // The content's x when its right edge meets the view's right edge.
    float CalculateBoundary();
    // Centres the view on a pin's anchored position within the map's edges; a non-zero xCord
    // puts the content there instead (not left of the boundary).
    void SnapTo(float targetX, float targetY, bool animation, float xCord);
    void SnapTo(SetScreenTo state);
    void SetScreenToCurrentLevel(bool screenRotated);
    void SetSnapToAvatar();
    engine::Routine MoveBackground(engine::Vector2 target, float duration);
    engine::Routine SetBackroundRect(float x, float y);
    static engine::Vector2 GetLvlButtonPositionRelativeToMap(const KMapButton* pin);
    // The position of `from` in the anchored coordinates of `to`.
    static engine::Vector2 switchToRectTransform(const engine::RectTransform& from, const engine::RectTransform& to);
    void SetMapSwitchButtonsPosition();

    // The end of the garden-opening potion animation: the owl tells of the garden, when the
    // 15 stars were just reached.
    void First15StarsAnimationEnd();

    // The reminder to enter a name, when the map has one.
    engine::Handle<engine::GameObject> enterNameIndicator;
    // Shown once more than 9 levels have a score and the player still has no name.
    void ToggleEnterNameIndicator();

    // Keeps the map's canvas deaf to the pointer until the engine reports the scene loaded.
    engine::Routine BlockInputWhileLoading();

    // ---- Friends, social sign-in and tribes (KSceneMapFriends.cpp) ----
    // The template of a friend's avatar on the map; its first child's first child is the picture.
    std::string friendBox;
    engine::Handle<engine::Button> sendLivesMiniButton, tribesButton;
    // The social sign-in ("ConnectButton"), shown while the player is signed out.
    engine::Handle<engine::Button> connectButton;
    // The friends' avatars of this visit, by the pin they stand on.
    std::map<int32_t, engine::Handle<engine::GameObject>> friendsOnPins;

    // Asks the backend once per map part for the friends' scores; they count from the next visit.
    void LoadFBFriendLevels();
    // One avatar per pin for the friends who play, signed in and online, after the heroine.
    void SetFriendsToLevels();
    // The editor's generated friends, without the sign-in and connection tests.
    void SetFakeFriendsToLevels();
    // One step of the sign-in poll: once signed in (or on the web build) the player's social data
    // is asked for; true when the poll may end.
    bool CheckFbLogin();
    // The creation's sign-in poll: a step every second until the player is signed in.
    engine::Routine FbLoginPoll();
    // The send-lives button: off at once, then every second on while someone can be sent lives
    // or asked, off while offline. Replaces the button's click.
    engine::Routine SendLivesButtonEverySecond();
    void CheckFBButtonEverySecond();
    void BtnSendLivesPopup();
    void ConnectToFacebook();
    void LoginToFacebook();
    void LogoutFromFacebook();
    // The tribes button: the popup later, the connection problem offline; on past 24 levels.
    void RefreshTribes();
    // The header's form: RefreshTribes, then the popup in "next" mode without a connection test.
    void SetTribesButtonFromHud();
    void SubscribeTribeEvents();
    void UnsubscribeTribeEvents();
    // The tribes entry ("TribesEntry" with "TribesButton"), the "SendLivesMiniButton" and the
    // friend box's template; a missing HUD puts them under the map's own object.
    static void BuildSocialArt(engine::GameObject* hud, KSceneMap& map);
    static constexpr const char* kFriendBoxTemplate = "MapFriendBox";

private:
    engine::GameObject* PlaceFriendBox(const std::string& id, const engine::SpritePtr& picture, engine::Vector2 at);
    std::vector<uint64_t> tribeTokens_;
    bool socialDataRequested_ = false;

public:
    // ---- end of friends ----

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool ChooseMapPartAndLoadArt();
    engine::GameObject* InstantiateArt(const std::string& path, bool addons);
    void BuildPins();
    void DressPins();
    void EnableMapSwitchButtons();
    void StartIntroLook();
    void ReportLoadError(const std::string& message);
    // False when the box, its avatar or the pin left is missing: then she is placed as usual.
    bool StartMoveToCurrentLevel(int32_t key, KMapButton& pin);
    engine::Routine GetStarForGardenAfter(float delay);

    uint64_t sceneLoadedToken_ = 0;
    engine::RoutineHandle moveRoutine_;
    engine::RoutineHandle arenaRoutine_;
    bool gardenAdCheckRunning_ = false;
};
