/*
 * Runs the map's sidebar: it decides which event rows show, gives rows of idle events a
 * coming-soon look, rotates the slides on the handle, and opens and closes the panel.
 * SetAvailableEvents turns the state of the live services into the is...Active flags; ComingSoon,
 * SetButtonIcon and the slideshow work from those flags, so the rows are decided first. The toggle
 * holds the open state when there is one, and its listener, OpenCloseSidebar, does the panel work.
 * Refreshes on focus wait until Init has finished.
 */
#include "map/hud/KQuestsSidebar.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "events/chests/TreasureChest.h"
#include "events/chests/UserJourneyChestsIcon.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "events/stickers/KStickers.h"
#include "shell/KDebug.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/EventSidebarIconMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/SidebarContentEndMessage.h"
#include "gameplay/KMetaData.h"
#include "liveops/LiveOpsService.h"
#include "map/scene/KSceneMap.h"
#include "map/quests/KQuests.h"
#include "player/KPlayer.h"
#include "ranking/KArena.h"
#include "ranking/KReCore.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/KSkin.h"
#include "shop/TreasureMap.h"

using engine::GameObject;
using engine::Handle;
using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

namespace {

bool Shown(const Handle<GameObject>& object) { return object.get() && object->activeSelf(); }

void SetActive(const Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

engine::DateTime LocalNow() { return TimeProvider::Current().Now(); }

// Seconds left until `end`, never below zero, in the slides' two-unit form.
std::string TimeLeft(engine::DateTime end, engine::DateTime now) {
    // Clamped in 64 bits before the narrowing, so a far-off end cannot wrap around. An end 90
    // seconds ago gives -90 and shows as zero, and so does the MinValue that callers pass when
    // they have no end.
    const int64_t seconds = static_cast<int64_t>((end - now).TotalSeconds());
    return TimeConverter::FormatTime10(static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, INT32_MAX)),
                                       TimeConverter::ShortDateFormats::ShowTwoLargest);
}

// The skin's text wins when the skin exists and has a non-empty text for the key; otherwise
// `fallback` is looked up as a localization key, not shown as it stands.
std::string SkinText(KSkinEvent event, std::string_view key, std::string_view fallback) {
    if (auto skin = KPlayer::GetSkin(event)) {
        std::string text = skin->GetText(key);
        if (!text.empty()) return text;
    }
    return KLocalization::Get(fallback);
}

void OpenLevelPlayOnNextLevel() {
    const int32_t passed = KPlayer::GetLevelScoresCount();
    // With 40 of 100 levels passed this opens level 41; with all 100 passed there is no next one,
    // so it opens level 100 again.
    const int32_t level = passed >= KMetaData::GetNumberOfAllLevels() ? passed : passed + 1;
    KMetaData::CurrentLevel(level);
    if (auto* popups = Popups::Instance()) popups->ShowPopupNow(PopupType::PopupLevelPlay, {level});
}

LiveOpsService* LiveOpsHost() { return LiveOpsService::Instance(); }

}  // namespace

// ---- Set-up ----------------------------------------------------------------------------------------

bool KQuestsSidebar::IsActive() {
    // One passing test is enough. The arena and the treasure chest ask just for the level, while
    // the star and charmed chests also need event data. The coming-soon setting shows the sidebar
    // even to a player who has passed no level.
    const int32_t passed = KPlayer::GetLevelScoresCount();
    if (KGameSettings::sidebarComingSoonActive) return true;
    if (passed >= KArena::GetArenaMinLevel()) return true;
    if (passed >= TreasureChest::Instance().GetMinlevel()) return true;
    if (StarChest::Instance().GetEventData() && passed >= StarChest::Instance().GetMinlevel()) return true;
    return CharmedChest::Instance().GetEventData() && passed >= CharmedChest::Instance().GetMinlevel();
}

void KQuestsSidebar::Init() {
    // A separate flag marks the read because the result itself may be empty; testing the data
    // would read the device again each time.
    if (!arenaDataRead) {
        arenaData = KArenaData::GetArenaDataFromDevice();
        arenaDataRead = true;
    }
    // Returns before initDone is set, so a switched-off sidebar is not refreshed by OnFocus.
    if (!IsActive()) {
        gameObject().SetActive(false);
        return;
    }
    // Loaded before RefreshQuests below, since ComingSoon picks its countdowns from this copy.
    timerData = KQuestSidebarTimerData::GetSidebarDataFromDevice();
    tcData = TreasureChest::Instance().GetEventData();
    if (engine::Toggle* toggle = sidebarButton.get()) {
        // A repeated Init would otherwise run OpenCloseSidebar twice per change. This also drops
        // listeners that others have put on the toggle.
        toggle->onValueChanged.RemoveAllListeners();
        // The listener holds a handle, not `this`, so a change raised after the sidebar is gone
        // finds nothing and does nothing.
        toggle->onValueChanged.AddListener([self = handle<KQuestsSidebar>()](bool on) {
            if (KQuestsSidebar* bar = self.get()) bar->OpenCloseSidebar(on);
        });
    }
    TakePointer(isSidebarOpen());
    RefreshQuests();
    initDone = true;
    // The ticket's slide starts hidden; the slideshow switches it on when its turn comes.
    SetActive(buttonSeasonalTicket, false);
}

void KQuestsSidebar::OnAwake() {
    // The clips call these by name, so the strings must stay equal to the event names in the
    // clips.
    engine::AnimationEvents::Register(*this, "EnableDisableBlackFader", [this] { EnableDisableBlackFader(); });
    engine::AnimationEvents::Register(*this, "TurnparticlesON", [this] { TurnparticlesON(); });
    engine::AnimationEvents::Register(*this, "TurnParticlesOFF", [this] { TurnParticlesOFF(); });
    // The open panel collects the completed quests (the cards have no button of their own for it).
    engine::AnimationEvents::Register(*this, "CheckQuestsFinished", [this] { CheckQuestsFinished(); });
}

// OnEnable must have subscribed by now, or the icon messages sent in answer would not reach
// OnEventSidebarIcon.
void KQuestsSidebar::Start() {
    // Live events answer with their rows and slides.
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::QuestSidebarLoadedMessage(
        elementTemplate, rowsRoot, iconTemplate, rootEventsIconsGroup, eventButtonToggle));
}

// Each subscription made here has its counterpart in OnDisable; the two tokens are kept for that.
// A new subscription has to be added to both, or enabling the sidebar again would handle one
// message twice.
void KQuestsSidebar::OnEnable() {
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Subscribe(this, &KQuestsSidebar::OnEventSidebarIcon);
    bus.Subscribe(this, &KQuestsSidebar::OnContentEnd);
    treasureMapToken_ = TreasureMapSubscription::OnSubscriptionChanged.AddListener(
        [self = handle<KQuestsSidebar>()](int32_t state) {
            if (KQuestsSidebar* bar = self.get()) bar->OnTreasureMapSubscriptionChanged(state);
        });
    eventEndToken_ = LiveEvent::OnEventEnd.AddListener([self = handle<KQuestsSidebar>()](const LiveEvent& event) {
        if (KQuestsSidebar* bar = self.get()) bar->OnEventEnded(event);
    });
    // Puts the handle and the panel's transparency back to the closed position, since a clip cut
    // off by disabling may have left them halfway.
    if (engine::Toggle* toggle = sidebarButton.get())
        if (auto* rect = toggle->gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 115});
    if (engine::CanvasGroup* group = eventsAlpha.get()) group->SetAlpha(0);
    TakePointer(isSidebarOpen());
}

// A fully transparent canvas group still catches touches, so a closed panel must stop blocking
// them or the map beneath would not react.
void KQuestsSidebar::TakePointer(bool on) {
    if (engine::CanvasGroup* group = eventsAlpha.get()) group->SetBlocksRaycasts(on);
    if (engine::Image* image = panelBackground.get()) image->SetRaycastTarget(on);
}

void KQuestsSidebar::OnDisable() {
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Unsubscribe(this, &KQuestsSidebar::OnEventSidebarIcon);
    bus.Unsubscribe(this, &KQuestsSidebar::OnContentEnd);
    TreasureMapSubscription::OnSubscriptionChanged.RemoveListener(treasureMapToken_);
    LiveEvent::OnEventEnd.RemoveListener(eventEndToken_);
    treasureMapToken_ = eventEndToken_ = 0;
}

void KQuestsSidebar::OnEventEnded(const LiveEvent& event) {
    if (event.liveEventType == LiveEventType::LioraMakeover) {
        // Done by hand because the refresh below may be skipped, and because SetAvailableEvents
        // switches the makeover's row but not its slide on the handle.
        isMakeoverActive = false;
        SetActive(buttonMakeoverRoot, false);
        RootMakeoverSet(false);
    }
    // Inside a row refresh (the beast event ends while the rows are decided) the refresh goes on by itself.
    if (!decidingRows_) SetAvailableEvents();
}

void KQuestsSidebar::OnTreasureMapSubscriptionChanged(int32_t state) {
    // This only ever hides the slide; a subscription that becomes active changes nothing here.
    if (state != TreasureMapSubscription::Active) SetActive(buttonTreasureMap, false);
}

// The flag is ignored, so both gaining and losing the focus refresh the sidebar.
void KQuestsSidebar::OnApplicationFocus(bool) { OnFocus(); }

void KQuestsSidebar::OnFocus() {
    if (initDone) RefreshQuests();
}

void KQuestsSidebar::RefreshQuests() {
    // Rows come before the icon: SetButtonIcon reads the flags that this call has just set.
    SetAvailableEvents();
    SetButtonIcon();
    if (KPlayer::quests) {
        SetQuests();
        SetActive(questsLockedObject, false);
    } else {
        SetActive(questsLockedObject, true);
    }
}

void KQuestsSidebar::SetQuests() {
    if (!KPlayer::quests) return;
    const auto& quests = *KPlayer::quests;
    for (size_t i = 0; i < questsFields.size(); ++i) {
        SidebarQuestCard* card = questsFields[i].get();
        if (!card) continue;
        // The bound check keeps a quest list shorter than the row of cards from being read past
        // its end.
        if (i < quests.size()) card->quest = quests[i];
        // Switching the card off and on gives it a fresh enable after its quest was assigned, even
        // if it was already showing.
        card->gameObject().SetActive(false);
        card->gameObject().SetActive(true);
    }
}

// ---- Rows --------------------------------------------------------------------------------------------

KQuestSidebarElement* KQuestsSidebar::Element(const Handle<GameObject>& row) {
    GameObject* object = row.get();
    // The `true` includes inactive children, so the element is found while its row or the panel is
    // switched off.
    return object ? object->GetComponentInChildren<KQuestSidebarElement>(true) : nullptr;
}

void KQuestsSidebar::ShowRow(const Handle<GameObject>& row, bool on) {
    GameObject* object = row.get();
    if (!object) return;
    object->SetActive(on);
    // Switching the rows node off and on rebuilds its layout.
    if (GameObject* rows = rowsRoot.get()) {
        // The rows below this node that are switched on are disabled and enabled with it, so their
        // OnEnable runs and a pending countdown starts again from its stored target.
        rows->SetActive(false);
        rows->SetActive(true);
    }
}

// These switches change the row alone, not the matching is...Active flag; a caller that starts or
// ends an event has to set the flag itself.
void KQuestsSidebar::RootArenaCanvasSet(bool on) { ShowRow(eventArenaRoot, on); }
void KQuestsSidebar::RootChallengeCanvasSet(bool on) { ShowRow(eventChallengeRoot, on); }
void KQuestsSidebar::RootRazoRaviverCanvasSet(bool on) { ShowRow(eventRazoRaviverRoot, on); }
void KQuestsSidebar::RootSeasonalTicketCanvasSet(bool on) { ShowRow(eventSeasonalTicketRoot, on); }
void KQuestsSidebar::RootJewelCanvasSet(bool on) { ShowRow(eventJewelCarnivalRoot, on); }
void KQuestsSidebar::RootTreasureShestCanvasSet(bool on) { ShowRow(eventTreasureChestsRoot, on); }
void KQuestsSidebar::RootStarChestCanvasSet(bool on) { ShowRow(eventStarChestRoot, on); }
void KQuestsSidebar::RootCharmedChestCanvasSet(bool on) { ShowRow(eventCharmedChestRoot, on); }
void KQuestsSidebar::RootStickersCanvasSet(bool on) { ShowRow(eventStickersRoot, on); }
void KQuestsSidebar::RootMakeoverSet(bool on) { ShowRow(eventMakeoverRoot, on); }
void KQuestsSidebar::RootNoEventCanvasSet(bool on) { ShowRow(eventNoEventRoot, on); }

// Decides the rows anew from the services. For the arena, the challenge and the three chests it
// only raises the flag; lowering it is up to the matching Disable method. The season ticket and
// the makeover are assigned both ways here.
void KQuestsSidebar::SetAvailableEvents() {
    decidingRows_ = true;
    // The destructor clears the flag on every way out, an exception included. If it stayed set,
    // OnEventEnded would skip its refresh from then on.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{decidingRows_};
    try {
        RootArenaCanvasSet(false);
        RootTreasureShestCanvasSet(false);
        RootCharmedChestCanvasSet(false);
        RootStarChestCanvasSet(false);
        RootNoEventCanvasSet(false);
        RootMakeoverSet(false);
        RootSeasonalTicketCanvasSet(false);

        const int32_t passed = KPlayer::GetLevelScoresCount();
        if (!arenaDataRead) {
            arenaData = KArenaData::GetArenaDataFromDevice();
            arenaDataRead = true;
        }

        // One stored record serves both events: `canDie` selects the arena row, otherwise the
        // challenge row is shown.
        if (KArena::GetArenaState(arenaData) != KArena::ArenaState::NOTACTIVE && passed >= KArena::GetArenaMinLevel()) {
            if (arenaData && arenaData->canDie) {
                RootArenaCanvasSet(true);
                isArenaActive = true;
            } else {
                RootChallengeCanvasSet(true);
                isChallengeActive = true;
            }
        }

        TreasureChest& treasure = TreasureChest::Instance();
        if (treasure.IsActive() && passed >= treasure.GetMinlevel()) {
            RootTreasureShestCanvasSet(true);
            _isTreasureChestUserJourney = treasure.IsUserJourney();
            isTreasureActive = true;
        }
        if (StarChest::Instance().IsActive()) {
            RootStarChestCanvasSet(true);
            _isStarChestUserJourney = StarChest::Instance().IsUserJourney();
            isStarChestActive = true;
        }
        if (CharmedChest::Instance().IsActive()) {
            RootCharmedChestCanvasSet(true);
            _isCharmedChestUserJourney = CharmedChest::Instance().IsUserJourney();
            isCharmedChestActive = true;
        }

        LiveOpsService* liveOps = LiveOpsHost();
        if (liveOps && liveOps->RazoRaviver_) {
            const bool active = liveOps->RazoRaviver_->UpdateAndCheckActiveStatus();
            // An ended event with beasts left keeps its row, but its flag is false, so it gets no
            // slide on the handle and does not count as a running event further down.
            if (active || RazoRaviver::HasBeasts()) {
                RootRazoRaviverCanvasSet(true);
                isRazoRaviverActive = active;
            }
        }

        const bool ticket = liveOps && liveOps->seasonalTicket && liveOps->seasonalTicket->IsEventActiveInScene();
        // Assigned, not just raised, so a ticket that has ended loses its flag and its row at this
        // refresh. The makeover below works the same way.
        isSeasonalTicketActive = ticket;
        RootSeasonalTicketCanvasSet(ticket);

        const bool makeover = liveOps && liveOps->LioraMakeover_ && liveOps->LioraMakeover_->isActive;
        isMakeoverActive = makeover;
        RootMakeoverSet(makeover);

        const KStickers::State stickers = KStickers::StickersState();
        if (stickers == KStickers::State::Collecting || stickers == KStickers::State::FinishedFirstGroup ||
            stickers == KStickers::State::FinishedSecondGroup) {
            RootStickersCanvasSet(true);
            isStickerEventActive = true;
        }

        // Read after all the rows above are decided. A row that will merely announce an event does
        // not count here.
        const bool anyEvent = isTreasureActive || isArenaActive || isRazoRaviverActive || isSeasonalTicketActive ||
                              isJewelCarnivalActive || isChallengeActive || isStickerEventActive ||
                              isStarChestActive || isCharmedChestActive || isMakeoverActive;
        RootNoEventCanvasSet(!anyEvent);

        if (GameObject* chestIcon = userJourneyChestsRoot.get()) {
            auto* icon = chestIcon->GetComponent<UserJourneyChestsIcon>();
            // One chest in user-journey mode is enough to keep the icon. With its component
            // present the icon settles its own parts; without it the node is simply switched on.
            if (_isTreasureChestUserJourney || _isStarChestUserJourney || _isCharmedChestUserJourney) {
                if (icon) icon->DeactivateIconsIfUserJourney();
                else chestIcon->SetActive(true);
            } else {
                chestIcon->SetActive(false);
            }
        }

        if (KGameSettings::sidebarComingSoonActive) {
            // The coming-soon rows fill the list, so the no-event row just decided is taken away
            // again.
            RootNoEventCanvasSet(false);
            ComingSoon(passed);
        }
    } catch (const std::exception&) {
        // The rows decided so far stay.
    }
}

// Fills the rows of events that are not running. Most rows choose in the same order: too few
// levels passed gives the level to beat, then a start still ahead gives a countdown, and otherwise
// a general text. With an arena level of 20, a player with 12 levels sees "beat level 20" even if
// the start is known; at 20 levels the countdown appears.
void KQuestsSidebar::ComingSoon(int32_t passed) {
    const engine::DateTime now = LocalNow();
    const std::string beatLevel = KLocalization::Get("sidebar_coming_beat_level");
    const int32_t arenaLevel = KArena::GetArenaMinLevel();
    // The row is switched on before its element is changed, because a countdown starts only in an
    // active hierarchy. A row without an element shows up but gets no text.
    auto show = [this](const Handle<GameObject>& row) -> KQuestSidebarElement* {
        ShowRow(row, true);
        return Element(row);
    };

    if (!isArenaActive && KGameSettings::sidebarArenaComingSoonActive)
        if (KQuestSidebarElement* row = show(eventArenaRoot)) {
            // The stored start belongs to the arena only while `isChallenge` is false; when it is
            // a challenge's start, this row falls back to the general text.
            if (passed < arenaLevel)
                row->EnableComingSoonAfterLevel(beatLevel, arenaLevel);
            else if (!timerData.isChallenge && timerData.arenaStart > now)
                row->EnableComingSoonTimer(timerData.arenaStart);
            else
                row->EnableComingSoon(SkinText(KSkinEvent::Arena, "SidebarArena", "sidebar_coming_soon_arena"));
        }

    if (!isChallengeActive && KGameSettings::sidebarChallengeComingSoonActive)
        if (KQuestSidebarElement* row = show(eventChallengeRoot)) {
            // The mirror of the arena row: the same minimum level and start field, used only when
            // the record is marked as a challenge.
            if (passed < arenaLevel)
                row->EnableComingSoonAfterLevel(beatLevel, arenaLevel);
            else if (timerData.isChallenge && timerData.arenaStart > now)
                row->EnableComingSoonTimer(timerData.arenaStart);
            else
                row->EnableComingSoon(
                    SkinText(KSkinEvent::Challenge, "ChallengeStartingSoon", "sidebar_coming_soon_challenge"));
        }

    if (!isTreasureActive && KGameSettings::sidebarTreasureComingSoonActive)
        if (KQuestSidebarElement* row = show(eventTreasureChestsRoot)) {
            if (passed < TreasureChest::Instance().GetMinlevel())
                row->EnableComingSoonAfterLevel(beatLevel, 25);
            else if (timerData.treasureChestStart > now)
                row->EnableComingSoonTimer(timerData.treasureChestStart);
            else
                row->EnableComingSoon(KLocalization::Get("sidebar_coming_soon_treasure_chest"));
        }

    if (!isJewelCarnivalActive && KGameSettings::sidebarJewelCarnivalComingSoonActive)
        if (KQuestSidebarElement* row = show(eventJewelCarnivalRoot)) {
            // Without a ranking event the minimum is 0, and since the passed count is not below 0,
            // the row goes straight to the countdown or the general text.
            const int32_t minLevel = KPlayer::RankingEvent ? KPlayer::RankingEvent->GetMinLevel() : 0;
            // The ranking event's own start, whatever the arena's record says.
            if (passed < minLevel)
                row->EnableComingSoonAfterLevel(beatLevel, minLevel);
            else if (timerData.jewelCarnivalStart > now)
                row->EnableComingSoonTimer(timerData.jewelCarnivalStart);
            else
                row->EnableComingSoon(KLocalization::Get("sidebar_coming_soon_jewel"));
        }

    if (!isStarChestActive && KGameSettings::sidebarStarChestComingSoonActive)
        if (KQuestSidebarElement* row = show(eventStarChestRoot)) {
            const auto data = StarChest::Instance().GetEventData();
            // The level comes from the event data; without data the level hint is skipped and the
            // stored start decides.
            if (data && passed < data->afterLevelPassed)
                row->EnableComingSoonAfterLevel(beatLevel, data->afterLevelPassed);
            else if (timerData.starChestStart > now)
                row->EnableComingSoonTimer(timerData.starChestStart);
            else
                row->EnableComingSoon(KLocalization::Get("sidebar_coming_soon_star_chest"));
        }

    if (!isCharmedChestActive && KGameSettings::sidebarCharmedChestComingSoonActive)
        if (KQuestSidebarElement* row = show(eventCharmedChestRoot)) {
            const int32_t minLevel = CharmedChest::Instance().GetMinlevel();
            // The event data only gates the level hint here; the number itself comes from
            // GetMinlevel.
            if (CharmedChest::Instance().GetEventData() && passed < minLevel)
                row->EnableComingSoonAfterLevel(beatLevel, minLevel);
            else if (timerData.charmedChestStart > now)
                row->EnableComingSoonTimer(timerData.charmedChestStart);
            else
                row->EnableComingSoon(KLocalization::Get("sidebar_coming_soon_charmed_chest"));
        }

    if (!isStickerEventActive && KStickers::StickersState() != KStickers::State::Disabled)
        if (KQuestSidebarElement* row = show(eventStickersRoot)) {
            // The sticker row has no countdown. Below 23 passed levels it names level 23; from
            // there on it names the next hard level.
            if (passed < 23) {
                row->EnableComingSoonAfterLevel(beatLevel, 23);
            } else {
                const auto& levels = KMetaData::GetAllLevelsData();
                // Walks up until a hard level or a gap in the data. With 30 passed, 31 and 32
                // normal and 33 hard, the row names 33. If the levels run out first, the loop ends
                // and the row keeps the text it had.
                for (int32_t level = passed + 1;; ++level) {
                    auto found = levels.find(level);
                    if (found == levels.end()) break;
                    if (found->second.hardLevel) {
                        row->EnableComingSoonAfterLevel(beatLevel, level);
                        break;
                    }
                }
            }
        }

    if (!isMakeoverActive)
        if (LiveOpsService* liveOps = LiveOpsHost(); liveOps && liveOps->LioraMakeover_) {
            const LioraMakeover& makeover = *liveOps->LioraMakeover_;
            // Covers just the time when the event has started but is not yet active for this
            // player; otherwise the row is left as SetAvailableEvents set it.
            if (makeover.isStarted && !makeover.hasEnded && !makeover.isActive && passed <= makeover.minLevel)
                if (KQuestSidebarElement* row = show(eventMakeoverRoot))
                    row->EnableComingSoonAfterLevel(beatLevel, makeover.minLevel);
        }
}

// ---- Per-event switches ----------------------------------------------------------------------------

void KQuestsSidebar::EnableArenaButton() {
    // The Enable methods act at once without a full refresh. The row changes here; the slide joins
    // when CheckActiveButtons next reads the flag.
    RootArenaCanvasSet(true);
    RootNoEventCanvasSet(false);
    isArenaActive = true;
}
void KQuestsSidebar::EnableChallengeButton() {
    RootChallengeCanvasSet(true);
    RootNoEventCanvasSet(false);
    isChallengeActive = true;
}
void KQuestsSidebar::EnableStickersButton() {
    RootStickersCanvasSet(true);
    RootNoEventCanvasSet(false);
    isStickerEventActive = true;
}
void KQuestsSidebar::EnableJewelButton() {
    RootJewelCanvasSet(true);
    RootNoEventCanvasSet(false);
    isJewelCarnivalActive = true;
}
void KQuestsSidebar::EnableRazoRaviverButton(bool active) {
    RootRazoRaviverCanvasSet(true);
    RootNoEventCanvasSet(false);
    // False still leaves the row on, as for an ended event with beasts left, but keeps its slide
    // out of the rotation.
    isRazoRaviverActive = active;
}
void KQuestsSidebar::EnableSeasonalTicketButton(bool active) {
    isSeasonalTicketActive = active;
    RootSeasonalTicketCanvasSet(active);
}
void KQuestsSidebar::SetMakeoverButton(bool active) {
    isMakeoverActive = active;
    RootMakeoverSet(active);
}
void KQuestsSidebar::EnableTreasureChestsButton(bool userJourney) {
    RootTreasureShestCanvasSet(true);
    // SetAvailableEvents uses this flag to choose the chest icon, so the icon follows at the next
    // refresh.
    _isTreasureChestUserJourney = userJourney;
    isTreasureActive = true;
}
void KQuestsSidebar::EnableStarChestButton(bool userJourney) {
    RootStarChestCanvasSet(true);
    _isStarChestUserJourney = userJourney;
    isStarChestActive = true;
}
void KQuestsSidebar::EnableCharmedChestButton(bool userJourney) {
    RootCharmedChestCanvasSet(true);
    _isCharmedChestUserJourney = userJourney;
    isCharmedChestActive = true;
}
void KQuestsSidebar::EnableChristmasEventButton() {
    RootNoEventCanvasSet(false);
    // This event has no row switched here; its flag matters to SetButtonIcon, which then does not
    // force the no-event slide on.
    isChristmasEventActive = true;
}
void KQuestsSidebar::DisableArenaButton() {
    RootArenaCanvasSet(false);
    // The flag has to fall before the refresh, which only raises it. If the service still reports
    // the arena as running, the refresh brings the row back; the other Disable methods follow the
    // same order.
    isArenaActive = false;
    SetAvailableEvents();
}
void KQuestsSidebar::DisableChallengeButton() {
    RootChallengeCanvasSet(false);
    isChallengeActive = false;
    SetAvailableEvents();
}
void KQuestsSidebar::DisableStarChestButton() {
    RootStarChestCanvasSet(false);
    isStarChestActive = false;
    SetAvailableEvents();
}
void KQuestsSidebar::DisableCharmedChestButton() {
    RootCharmedChestCanvasSet(false);
    isCharmedChestActive = false;
    SetAvailableEvents();
}
void KQuestsSidebar::DisableTreasureChestsButton() {
    RootTreasureShestCanvasSet(false);
    isTreasureActive = false;
    SetAvailableEvents();
}
void KQuestsSidebar::DisableJewelButton() {
    RootJewelCanvasSet(false);
    isJewelCarnivalActive = false;
    SetAvailableEvents();
}
void KQuestsSidebar::DisableRazoRaviverButtonButton() {
    RootRazoRaviverCanvasSet(false);
    isRazoRaviverActive = false;
    SetAvailableEvents();
}
void KQuestsSidebar::DisableSeasonalTicketButton() {
    isSeasonalTicketActive = false;
    // Leaving the rotation does not hide a slide, so a ticket slide on show right now has to be
    // switched off here.
    SetActive(buttonSeasonalTicket, false);
    RootSeasonalTicketCanvasSet(false);
    SetAvailableEvents();
}
void KQuestsSidebar::DisableChristmasEventArenaButton() {
    isChristmasEventActive = false;
    SetAvailableEvents();
}
void KQuestsSidebar::EnableSeasonalTicketComingSoon() {
    // Shown ahead of the checks, so without a ticket service, or past the minimum level, the row
    // stays visible in its ordinary look.
    RootSeasonalTicketCanvasSet(true);
    LiveOpsService* liveOps = LiveOpsHost();
    if (!liveOps || !liveOps->seasonalTicket) return;
    const int32_t minLevel = liveOps->seasonalTicket->minLevel;
    if (KPlayer::GetLevelScoresCount() <= minLevel)
        if (KQuestSidebarElement* row = Element(eventSeasonalTicketRoot))
            row->EnableComingSoonAfterLevel(KLocalization::Get("sidebar_coming_beat_level"), minLevel);
}

// ---- Clicks ------------------------------------------------------------------------------------------

void KQuestsSidebar::btnGoToArena() {
    if (KSceneMap* map = KSceneMap::instance.get())
        if (engine::Button* button = map->ArenaButton.get()) button->onClick.Invoke();
}
void KQuestsSidebar::btnRazoRaviverClick() {
    if (auto* popups = Popups::Instance()) popups->ShowPopupLater(PopupType::PopupRazoRaviverCollection);
}
void KQuestsSidebar::btnSeasonalTicketClick() {
    if (auto* popups = Popups::Instance()) popups->ShowPopupLater(PopupType::PopupSeasonalTicketMain);
}
void KQuestsSidebar::btnOpenChestPopup() {
    auto* popups = Popups::Instance();
    if (!popups) return;
    if (TreasureChest::Instance().IsUserJourney())
        popups->ShowPopupNow(PopupType::PopupTresureChestsUserJourney);
    else
        popups->ShowPopupNow(PopupType::PopupTresureChests, {TCOpenedFrom::inMap});
}
void KQuestsSidebar::btnOpenStarChestPopup() { OpenLevelPlayOnNextLevel(); }
void KQuestsSidebar::btnOpenCharmedChestPopup() { OpenLevelPlayOnNextLevel(); }
void KQuestsSidebar::btnOpenMakeoverPurchasePopup() {
    LiveOpsService* liveOps = LiveOpsHost();
    if (!liveOps || !liveOps->LioraMakeover_) return;
    const int32_t passed = KPlayer::GetLevelScoresCount();
    // With a minimum level of 30, a player with 30 passed levels gets the offer, while one with 29
    // is sent to play level 30.
    if (passed >= liveOps->LioraMakeover_->minLevel) {
        if (auto* popups = Popups::Instance())
            popups->ShowPopupNow(PopupType::PopupMakeoverPurchase, {liveOps->LioraMakeover_->SkinOffer});
        return;
    }
    KMetaData::CurrentLevel(passed + 1);
    if (auto* popups = Popups::Instance()) popups->ShowPopupNow(PopupType::PopupLevelPlay, {passed + 1});
}
void KQuestsSidebar::btnStickerEvent() { KStickers::OpenStickerPopup(); }

// ---- Handle and panel --------------------------------------------------------------------------------

bool KQuestsSidebar::isSidebarOpen() const {
    // The toggle decides when it exists; `open` is only the stand-by for a sidebar without one.
    if (auto* toggle = sidebarButton.get()) return toggle->isOn();
    return open;
}

void KQuestsSidebar::OpenSidebar(bool ignoreQuests) {
    // Set before the toggle, because switching it starts the opening clip, and the
    // CheckQuestsFinished event of the opened panel reads this flag.
    shouldIgnoreQuests = ignoreQuests;
    open = true;
    // The toggle's listener does the rest. If the toggle is already on, nothing is raised and the
    // clip does not play again.
    if (auto* toggle = sidebarButton.get(); toggle && !toggle->isOn()) toggle->SetIsOn(true);
}

void KQuestsSidebar::CloseSidebar() {
    open = false;
    if (auto* toggle = sidebarButton.get(); toggle && toggle->isOn()) toggle->SetIsOn(false);
}

void KQuestsSidebar::OnSidebarHandlerClicked(MapIconHandler*) { CloseSidebar(); }

void KQuestsSidebar::OpenCloseSidebar(bool on) {
    // Set first, because the fader below asks isSidebarOpen, which falls back on this field when
    // there is no toggle.
    open = on;
    TakePointer(on);
    // An event at the clip's very start may fall before the first step; the fader must not wait.
    if (on) EnableDisableBlackFader();
    if (engine::Animator* animator = anim.get()) animator->Play(on ? AnimIn : AnimOut);
    if (on) ResizeSidebarContentRect();
}

void KQuestsSidebar::ResizeSidebarContentRect() {
    engine::RectTransform* content = eventsContent.get();
    engine::RectTransform* section = eventsSection.get();
    if (!content || !section) return;
    // Without a rebuild the section's height could still be the one from before rows were
    // switched. The content takes that height plus a fixed extra and keeps its width.
    engine::LayoutRebuilder::Rebuild(section->gameObject());
    content->SetSizeDelta({content->sizeDelta().x, section->rect().height + ContentExtraHeight});
}

void KQuestsSidebar::EnableDisableBlackFader() {
    // Follows the panel rather than flipping, so a re-raised open cannot leave the map dark.
    if (GameObject* fader = blackFader.get())
        if (auto* image = fader->GetComponent<engine::Image>()) image->SetEnabled(isSidebarOpen());
}

void KQuestsSidebar::TurnparticlesON() { SetActive(sidebarParticles, true); }
void KQuestsSidebar::TurnParticlesOFF() { SetActive(sidebarParticles, false); }

// ---- Handle slides -----------------------------------------------------------------------------------

void KQuestsSidebar::SetSlideText(const Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

// A slide without a canvas group cannot fade; it just appears and disappears through its active
// flag.
void KQuestsSidebar::SetSlideAlpha(GameObject* slide, float alpha) {
    if (!slide) return;
    if (auto* group = slide->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void KQuestsSidebar::SetButtonIcon() {
    try {
        // The first swap comes only after SlideSeconds, so with none of these events running the
        // no-event slide is lit now to keep the handle from being empty.
        if (!isArenaActive && !isChallengeActive && !isTreasureActive && !isStarChestActive && !isCharmedChestActive &&
            !isJewelCarnivalActive && !isChristmasEventActive)
            SetActive(buttonNoEventRoot, true);
        CheckActiveButtons();
        StartSlideshow();
    } catch (const std::exception& error) {
        KDebug::Log(std::string("Sidebar handle: ") + error.what());
    }
}

// Rebuilds the rotation and refreshes the times on the slides. It neither shows nor hides a slide;
// that is left to the slideshow. The order of the additions is the order of the rotation.
void KQuestsSidebar::CheckActiveButtons() {
    slideShowList.clear();
    const engine::DateTime now = LocalNow();
    // Arena and challenge share this end. Without a record it is MinValue, which TimeLeft shows as
    // zero.
    const engine::DateTime arenaEnd = arenaData ? arenaData->end : engine::DateTime::MinValue;
    if (isArenaActive) {
        SetSlideText(arenaText, TimeLeft(arenaEnd, now));
        slideShowList.push_back(buttonArenaRoot);
    }
    if (isChallengeActive) {
        SetSlideText(challngeTimeText, TimeLeft(arenaEnd, now));
        slideShowList.push_back(buttonChallengeRoot);
    }
    LiveOpsService* liveOps = LiveOpsHost();
    if (isRazoRaviverActive) {
        if (liveOps && liveOps->RazoRaviver_)
            SetSlideText(wildWonText, TimeLeft(liveOps->RazoRaviver_->GetEndTimeAdjusted(), now));
        slideShowList.push_back(buttonRazoRaviver);
    }
    if (isSeasonalTicketActive) {
        if (liveOps && liveOps->seasonalTicket) {
            const engine::DateTime end = liveOps->seasonalTicket->activationEndTime;
            // The ticket's end is compared with UTC, unlike the other slides, which use `now`.
            // Once it has passed, the slide shows the results text instead of zero.
            const engine::DateTime utc = TimeProvider::Current().UtcNow();
            SetSlideText(seasonalTicketText, end > utc ? TimeLeft(end, utc) : KLocalization::Get("jewel_results"));
        }
        slideShowList.push_back(buttonSeasonalTicket);
    }
    if (isTreasureActive) {
        const engine::DateTime end = tcData && tcData->workingData ? tcData->workingData->end : engine::DateTime::MinValue;
        SetSlideText(treasureChestText, TimeLeft(end, now));
        slideShowList.push_back(buttonTreasureChestRoot);
    }
    if (isStarChestActive) {
        const auto data = StarChest::Instance().GetEventData();
        SetSlideText(starChestText, TimeLeft(data ? data->endTime : engine::DateTime::MinValue, now));
        slideShowList.push_back(buttonStarChestRoot);
    }
    if (isCharmedChestActive) {
        const auto data = CharmedChest::Instance().GetEventData();
        SetSlideText(charmedChestText, TimeLeft(data ? data->endTime : engine::DateTime::MinValue, now));
        slideShowList.push_back(buttonCharmedChestRoot);
    }
    if (isJewelCarnivalActive) slideShowList.push_back(buttonJewelCarnivalRoot);
    if (isMakeoverActive) {
        if (liveOps && liveOps->LioraMakeover_) {
            const engine::TimeSpan left = liveOps->LioraMakeover_->eventEndTime - now;
            SetSlideText(makeoverText, left > engine::TimeSpan() ? TimeConverter::ToTimerString(left) : "00:00:00");
        }
        slideShowList.push_back(buttonMakeoverRoot);
    }
    // Added whatever is running, so the list is never empty and the modulo in Slideshow has a
    // divisor. With one active event the handle alternates between that event and this slide.
    slideShowList.push_back(buttonNoEventRoot);
    for (const auto& slide : generatedSlideShowList) slideShowList.push_back(slide);
}

void KQuestsSidebar::StartSlideshow() {
    // Each refresh starts the rotation over, with a full wait before the next swap. Without the
    // stop, two coroutines would fade the same slides against each other.
    slideshow_.Stop();
    if (gameObject().activeInHierarchy()) slideshow_ = StartCoroutine(Slideshow());
}

engine::Routine KQuestsSidebar::Slideshow() {
    for (;;) {
        co_await engine::WaitForSeconds(SlideSeconds);
        // Events may have started or ended during the wait, so the list is rebuilt before a slide
        // is picked.
        CheckActiveButtons();
        if (slideShowList.size() > 1) {
            // The first visible slide counts as the current one, or index 0 if none is visible.
            // With three slides and the last one visible, next is (2 + 1) % 3 = 0, back at the
            // first.
            size_t current = 0;
            for (size_t i = 0; i < slideShowList.size(); ++i)
                if (Shown(slideShowList[i])) {
                    current = i;
                    break;
                }
            const size_t next = (current + 1) % slideShowList.size();
            // Copies of the handles, because CheckActiveButtons clears and refills the list that
            // they come from.
            Handle<GameObject> from = slideShowList[current];
            Handle<GameObject> to = slideShowList[next];
            if (GameObject* slide = to.get()) {
                slide->SetActive(true);
                // Made transparent in the same step as it is switched on, so it does not flash at
                // full strength before the fade.
                SetSlideAlpha(slide, 0);
            }
            // The step depends on the frame time, so t can jump over 1: with steps of 0.4 the last
            // alpha drawn is 0.8, and 1.2 ends the loop. The exact end values are therefore set
            // after it.
            for (float t = 0; t <= 1;) {
                SetSlideAlpha(to.get(), t);
                SetSlideAlpha(from.get(), 1 - t);
                co_await engine::NextFrame();
                t += engine::Time::deltaTime() / FadeSeconds;
            }
            // If the list holds one object twice, both handles can name it; hiding it then would
            // leave the handle blank.
            if (GameObject* slide = from.get(); slide && from.get() != to.get()) {
                SetSlideAlpha(slide, 0);
                slide->SetActive(false);
            }
            SetSlideAlpha(to.get(), 1);
            CheckActiveButtons();
        } else {
            // Only the no-event slide is left. Rebuilding the list does not hide slides of ended
            // events, so they are switched off here.
            for (const auto* slide : {&buttonArenaRoot, &buttonSeasonalTicket, &buttonTreasureChestRoot,
                                      &buttonStarChestRoot, &buttonCharmedChestRoot, &buttonChallengeRoot,
                                      &buttonJewelCarnivalRoot, &buttonMakeoverRoot, &buttonTreasureMap})
                SetActive(*slide, false);
            SetActive(buttonNoEventRoot, true);
            // A fade cut short by a restart may have left this slide half transparent.
            SetSlideAlpha(buttonNoEventRoot.get(), 1);
            for (const auto& slide : generatedSlideShowList) SetActive(slide, false);
            CheckActiveButtons();
        }
    }
}

void KQuestsSidebar::OnEventSidebarIcon(const EventSidebarIconMessage& message) {
    const auto& slide = message.iconRoot;
    // An empty handle is ignored and a known slide is not added twice, so a repeated message does
    // not give an event two turns. The slide joins at the next rebuild of the list.
    if (!slide.get()) return;
    if (std::find(generatedSlideShowList.begin(), generatedSlideShowList.end(), slide) == generatedSlideShowList.end())
        generatedSlideShowList.push_back(slide);
}

void KQuestsSidebar::OnContentEnd(const SidebarContentEndMessage& message) {
    auto found = std::find(generatedSlideShowList.begin(), generatedSlideShowList.end(),
                           message.QuestSidebarIconReference);
    // An icon that was never added is ignored. The slide leaves the rotation when the list is next
    // rebuilt.
    if (found != generatedSlideShowList.end()) generatedSlideShowList.erase(found);
}

// ---- Quests ------------------------------------------------------------------------------------------

void KQuestsSidebar::UnlockQuests() {
    // A second call starts the sequence over; two at once would both write the alpha, the scroll
    // position and the animator's flag.
    unlock_.Stop();
    unlock_ = StartCoroutine(UnlockQuestsRoutine());
}

engine::Routine KQuestsSidebar::UnlockQuestsRoutine() {
    if (engine::Animator* animator = anim.get()) animator->SetBool("QuestUnlock", true);
    engine::Toggle* toggle = sidebarButton.get();
    if (toggle) {
        // Setting the value silently and raising the event by hand runs the listeners exactly
        // once, whether or not the toggle was already on.
        toggle->SetIsOnWithoutNotify(true);
        toggle->onValueChanged.Invoke(true);
    }
    // Locks the fader's button and the handle during the sequence, so a tap on them cannot close
    // the panel halfway.
    auto interactable = [this](bool on) {
        if (GameObject* fader = blackFader.get())
            if (auto* button = fader->GetComponent<engine::Button>()) button->SetInteractable(on);
        if (engine::Toggle* handle = sidebarButton.get()) handle->SetInteractable(on);
    };
    interactable(false);
    co_await engine::WaitForSeconds(2.0f);
    constexpr float kScroll = 0.3f;
    // The values are written before the end test, so the last pass lands exactly on alpha 1 and
    // scroll position 0. At 0.15 s t is 0.5; a late frame at 0.35 s is clamped to 1.
    for (float elapsed = 0;;) {
        const float t = std::clamp(elapsed / kScroll, 0.0f, 1.0f);
        if (engine::CanvasGroup* group = questsAlpha.get()) group->SetAlpha(t);
        if (engine::ScrollRect* scroll = eventsScrollView.get()) scroll->SetVerticalNormalizedPosition(1 - t);
        if (elapsed >= kScroll) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (engine::Animator* animator = anim.get()) animator->SetBool("QuestUnlock", false);
    SetActive(questsLockedObject, false);
    interactable(true);
}

void KQuestsSidebar::CheckQuestsFinished() {
    // Leaves before the resets below, so the flag set by OpenSidebar lasts until that method sets
    // it anew.
    if (shouldIgnoreQuests) return;
    if (KPlayer::quests) {
        for (const auto& field : questsFields) {
            SidebarQuestCard* card = field.get();
            // Handles one card per call. With the first and third completed, the first plays, its
            // callback calls this method again for the third, and the call after that finds none
            // and goes on below. This relies on a collected quest no longer counting as completed
            // when the callback runs.
            if (!card || !card->quest.isCompleted()) continue;
            const int32_t position = KQuests::CardPositionOf(card->quest);
            card->PlayCollectingAnim(
                [self = handle<KQuestsSidebar>()] {
                    if (KQuestsSidebar* bar = self.get()) bar->CheckQuestsFinished();
                },
                position);
            shouldIgnoreQuests = false;
            return;
        }
    }
    auto* popups = Popups::Instance();
    // Reached when no completed card is left. The panel closes by itself only if the quests popup
    // is open; otherwise it stays as the player left it.
    if (popups && popups->IsPopupOpened(PopupType::PopupQuests)) {
        popups->HidePopup();
        open = false;
        if (engine::Toggle* toggle = sidebarButton.get()) {
            // As in the unlock sequence, this runs the closing listener once even if the toggle
            // was already off.
            toggle->SetIsOnWithoutNotify(false);
            toggle->onValueChanged.Invoke(false);
        }
    }
    shouldIgnoreQuests = false;
}
