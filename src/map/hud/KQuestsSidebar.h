/*
 * Holds the state and scene handles of the map's events panel in one shared object, reached
 * through its singleton base. An event is typically spread over parallel members: a row object, a
 * button object with a label, an active flag, and methods that switch or click it. Those groups do
 * not match one to one, and only naming ties their members together, so a change to one event
 * usually touches several of them. The engine enters through the lifecycle overrides, other code
 * through the public methods and message hooks, and two coroutines run under handles of their own.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "events/chests/TCData.h"
#include "foundation/MonoSingleton.h"
#include "foundation/Notifier.h"
#include "map/hud/KQuestSidebarElement.h"
#include "map/hud/KQuestSidebarTimerData.h"
#include "map/hud/SidebarQuestCard.h"
#include "ranking/KArenaData.h"

// These four types appear below only behind references or pointers, so declaring them is enough
// here. A source file that reads their members has to include their headers.
class LiveEvent;
class MapIconHandler;
struct EventSidebarIconMessage;
struct SidebarContentEndMessage;

// The map's events sidebar: a panel behind a handle with one row per reachable event (running or
// coming soon), the rows live events add, and the three quest cards. The handle shows a slideshow
// of the running events' slides. Without a handle (before the map is built) it keeps its own open
// state.
class KQuestsSidebar : public MonoSingleton<KQuestsSidebar> {
public:
    // Fixed at compile time and shared by the whole class, unlike the template names further down,
    // which are ordinary strings that can differ per instance.
    static constexpr float SlideSeconds = 3.0f;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float ContentExtraHeight = 93.0f;
    static constexpr const char* AnimIn = "Sidebar_in";
    static constexpr const char* AnimOut = "Sidebar_out";

    // ---- Scene references ----
    engine::Handle<engine::Toggle> sidebarButton;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> blackFader;
    engine::Handle<engine::GameObject> sidebarParticles;

    // Ten event rows plus the no-event row. The treasure map and the Christmas event have members
    // elsewhere in the class but no row handle in this list.
    engine::Handle<engine::GameObject> eventArenaRoot, eventChallengeRoot, eventRazoRaviverRoot,
        eventSeasonalTicketRoot, eventJewelCarnivalRoot, eventTreasureChestsRoot, eventStarChestRoot,
        eventCharmedChestRoot, eventStickersRoot, eventMakeoverRoot, eventNoEventRoot;

    engine::Handle<engine::GameObject> rowsRoot;
    engine::Handle<engine::GameObject> rootEventsIconsGroup;
    engine::Handle<engine::ScrollRect> eventsScrollView;
    engine::Handle<engine::RectTransform> eventsSection;
    engine::Handle<engine::RectTransform> eventsContent;
    engine::Handle<engine::CanvasGroup> eventsAlpha;
    // The panel's own picture: it takes the pointer only while the panel is out.
    engine::Handle<engine::Image> panelBackground;

    // This set runs parallel to the row roots but in another order: the jewel carnival is fifth
    // there and eighth here. It also has a treasure map entry and none for stickers, so never pair
    // the two lists by position.
    engine::Handle<engine::GameObject> buttonArenaRoot, buttonChallengeRoot, buttonRazoRaviver, buttonSeasonalTicket,
        buttonTreasureChestRoot, buttonStarChestRoot, buttonCharmedChestRoot, buttonJewelCarnivalRoot,
        buttonMakeoverRoot, buttonTreasureMap, buttonNoEventRoot;
    // Nine labels stand against eleven button objects. The jewel carnival and no-event buttons
    // have no label of their own name, and wildWonText shares its name with no button.
    engine::Handle<engine::Text> arenaText, challngeTimeText, wildWonText, seasonalTicketText, treasureChestText,
        starChestText, charmedChestText, makeoverText, treasureMapText;

    engine::Handle<engine::GameObject> userJourneyChestsRoot;

    // The array has three slots, index 0 to 2, whether or not a card is assigned to each, so test
    // a handle before using its card.
    std::array<engine::Handle<SidebarQuestCard>, 3> questsFields;
    engine::Handle<engine::GameObject> questsGroup;
    engine::Handle<engine::GameObject> questsLockedObject;
    engine::Handle<engine::CanvasGroup> questsAlpha;

    // The default comes from the row widget's own constant, which is why the widget's full header
    // is included instead of a forward declaration.
    std::string elementTemplate = KQuestSidebarElement::TemplateName;
    std::string iconTemplate = "QuestsSidebarIcon";
    engine::Handle<engine::GameObject> eventButtonToggle;

    // ---- State ----
    KQuestSidebarTimerData timerData;
    // Empty until something is stored. Test it before dereferencing, because using * on an empty
    // optional is undefined behaviour.
    std::optional<TCData> tcData;
    std::optional<KArenaData> arenaData;
    // An empty arenaData cannot say by itself why it is empty. This flag is a separate fact, and
    // resetting one does not reset the other.
    bool arenaDataRead = false;
    // One flag per event rather than a single current event, so several can be true at once. All
    // start false.
    bool isArenaActive = false, isChallengeActive = false, isRazoRaviverActive = false, isTreasureActive = false,
         isStarChestActive = false, isCharmedChestActive = false, isChristmasEventActive = false,
         isJewelCarnivalActive = false, isStickerEventActive = false, isMakeoverActive = false,
         isSeasonalTicketActive = false;
    // Only the three chest events have these, mirroring the userJourney argument of their Enable
    // methods. They are independent of the active flags above.
    bool _isTreasureChestUserJourney = false, _isStarChestUserJourney = false, _isCharmedChestUserJourney = false;
    bool initDone = false;
    bool shouldIgnoreQuests = false;
    std::vector<engine::Handle<engine::GameObject>> slideShowList;
    std::vector<engine::Handle<engine::GameObject>> generatedSlideShowList;

    // ---- Main operations ----
    void Init();
    void RefreshQuests();
    void SetAvailableEvents();
    void SetButtonIcon();
    void CheckActiveButtons();
    void SetQuests();
    // A plain OpenSidebar() passes false. OpenCloseSidebar takes only the direction, so its
    // callers cannot state a choice about quests.
    void OpenSidebar(bool ignoreQuests = false);
    void CloseSidebar();
    bool isSidebarOpen() const;
    void OpenCloseSidebar(bool on);
    void ResizeSidebarContentRect();
    void UnlockQuests();
    void CheckQuestsFinished();
    // Static, so it can be asked without holding an instance. Its body has no members to read
    // unless it fetches the instance first.
    static bool IsActive();

    // ---- Rows ----
    void RootArenaCanvasSet(bool on);
    void RootChallengeCanvasSet(bool on);
    void RootRazoRaviverCanvasSet(bool on);
    void RootSeasonalTicketCanvasSet(bool on);
    void RootJewelCanvasSet(bool on);
    void RootTreasureShestCanvasSet(bool on);
    void RootStarChestCanvasSet(bool on);
    void RootCharmedChestCanvasSet(bool on);
    void RootStickersCanvasSet(bool on);
    void RootMakeoverSet(bool on);
    void RootNoEventCanvasSet(bool on);

    // ---- Per-event switches ----
    void EnableArenaButton();
    void EnableChallengeButton();
    void EnableStickersButton();
    void EnableJewelButton();
    // This method, EnableSeasonalTicketButton and SetMakeoverButton take the wanted state as an
    // argument, so the word Enable in a call does not mean the event is being turned on.
    void EnableRazoRaviverButton(bool active);
    void EnableSeasonalTicketButton(bool active);
    void SetMakeoverButton(bool active);
    void EnableTreasureChestsButton(bool userJourney);
    void EnableStarChestButton(bool userJourney);
    void EnableCharmedChestButton(bool userJourney);
    void EnableChristmasEventButton();
    void DisableArenaButton();
    void DisableChallengeButton();
    void DisableStarChestButton();
    void DisableCharmedChestButton();
    void DisableTreasureChestsButton();
    void DisableJewelButton();
    void DisableRazoRaviverButtonButton();
    void DisableSeasonalTicketButton();
    void DisableChristmasEventArenaButton();
    void EnableSeasonalTicketComingSoon();

    // ---- Clicks of rows and slides ----
    void btnGoToArena();
    void btnRazoRaviverClick();
    void btnSeasonalTicketClick();
    void btnOpenChestPopup();
    void btnOpenStarChestPopup();
    void btnOpenCharmedChestPopup();
    void btnOpenMakeoverPurchasePopup();
    void btnStickerEvent();

    // ---- Animation events ----
    void EnableDisableBlackFader();
    void TurnparticlesON();
    void TurnParticlesOFF();

    // ---- Hooks ----
    void OnEventSidebarIcon(const EventSidebarIconMessage& message);
    void OnContentEnd(const SidebarContentEndMessage& message);
    void OnSidebarHandlerClicked(MapIconHandler* handler);
    void OnFocus();
    void OnTreasureMapSubscriptionChanged(int32_t state);
    void OnEventEnded(const LiveEvent& event);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Distinct from OnFocus above, which takes no argument and is not an override.
    void OnApplicationFocus(bool focused) override;

    // The row widget of a row object, fetched when first needed.
    static KQuestSidebarElement* Element(const engine::Handle<engine::GameObject>& row);
    // Whether the slideshow is running (for the scene's checks).
    bool slideshowRunning() const { return slideshow_.IsRunning(); }

protected:
    void OnAwake() override;

private:
    void TakePointer(bool on);
    void ShowRow(const engine::Handle<engine::GameObject>& row, bool on);
    void ComingSoon(int32_t passed);
    void StartSlideshow();
    engine::Routine Slideshow();
    engine::Routine UnlockQuestsRoutine();
    static void SetSlideText(const engine::Handle<engine::Text>& label, const std::string& text);
    // Takes a raw pointer where SetSlideText takes a handle, so the caller resolves the handle
    // first. Both are static and work from their arguments, not from the panel's fields.
    static void SetSlideAlpha(engine::GameObject* slide, float alpha);

    bool open = false;
    uint64_t treasureMapToken_ = 0;
    uint64_t eventEndToken_ = 0;
    bool decidingRows_ = false;
    // Separate handles let either coroutine be stopped without touching the other.
    // slideshowRunning() reports on this one only.
    engine::RoutineHandle slideshow_;
    engine::RoutineHandle unlock_;
};
