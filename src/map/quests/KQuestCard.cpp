/*
 * Runs one quest card through its cycle: countdown, activation, progress, then swap or collection,
 * which leads to a new countdown. The card works on its own copy of the quest, so each change goes
 * through KQuests, whose result is copied back before the fields are redrawn. Two routines tick
 * once a second, one for the countdown and one for the swap advertisement, and activation stops
 * both before the fields start the second again. Advertisement and button callbacks hold a handle
 * to the card, since the card may be destroyed before they run.
 */
#include "map/quests/KQuestCard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analytics/EvQuestInteraction.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "foundation/Reward.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "garden/KSceneGarden.h"
#include "garden/PopupGetPotion.h"
#include "map/chapters/KChapters.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/quests/KQuests.h"
#include "map/scene/KSceneMap.h"
#include "player/DBSaveParameter.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;
using QuestType = KQuests::QuestType;

namespace {

KSingletonePopupController* Popups() {
    return KSingletonePopupController::Instance();
}

// Picks the placement by type, so each offer asks about its own advertisement. Without a manager
// the answer is false and the offer stays hidden.
template <class Placement>
bool AdReady() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsAdReady<Placement>(true);
}

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Place(engine::RectTransform* rt, engine::Vector2 at) {
    if (rt) rt->SetAnchoredPosition(at);
}

// The key of the card's picture for the quest's kind; empty keeps the picture.
std::string ImageKey(const Quest& quest) {
    switch (quest.questType) {
        case QuestType::BALLS:
        case QuestType::COMBOS:
        case QuestType::DESTROYEDWITH:
            return ToString(quest.ballPrimary);
        case QuestType::LEVELS:
            // For a level quest the required count is used as a level number, so a goal that ends
            // a chapter gets a different picture from an ordinary level.
            return KChapters::IsLeveleEndOFChapter(quest.requiredCount) ? "vizozud" : "level";
        case QuestType::GARDEN:
            return "garden";
        case QuestType::BOOSTERS:
            // A booster quest that accepts any ball has no picture of its own kind, so it borrows
            // the fire ball's.
            return ToString(quest.ballPrimary == KBallType::any ? KBallType::fire_ball : quest.ballPrimary);
        case QuestType::FLOWERS:
            return "flower";
        case QuestType::VIZOZUD:
            return "stand";
        case QuestType::INVITEFRIENDS:
        case QuestType::SENDLIVES:
            return "facebook";
        case QuestType::TRIBES:
            return "tribes";
        default:
            return "";
    }
}

const char* RewardKey(KQuests::RewardType type) {
    switch (type) {
        case KQuests::RewardType::POTIONS:
            return "Potion";
        case KQuests::RewardType::GOLD:
            return "Gold";
        case KQuests::RewardType::LIVES:
            return "Lives";
        case KQuests::RewardType::INFINITYLIVES:
            return "InfinityLives";
    }
    return "";
}

// The picture and its width for height 1, so a wide sprite is not squeezed.
void SetPicture(engine::Image* image, const std::unordered_map<std::string, engine::SpritePtr>& table,
                const std::string& key) {
    if (!image) return;
    const auto found = table.find(key);
    // A missing key or an empty sprite leaves the present picture and its scale untouched.
    if (found == table.end() || !found->second) return;
    image->SetSprite(found->second);
    const engine::Rect rect = found->second->rect();
    // Only x is scaled: a sprite of 120 by 60 gets 2, one of 60 by 60 gets 1. The height check
    // avoids a division by zero.
    if (rect.height > 0) image->gameObject().transform().SetLocalScale({rect.width / rect.height, 1, 1});
}

}  // namespace

void KQuestCard::Awake() {
    // Ties the event name used by the collecting animation to the method that hands over the
    // reward; the string has to stay equal to the name in the animation.
    engine::AnimationEvents::Register(*this, "animGivePoption", [this] { animGivePoption(); });
}

// Chooses the card's state from the stored quest each time the card is switched on. A start time
// that is not yet past means a countdown, a past one on an inactive quest means activation now,
// and an active quest just keeps the quest view.
void KQuestCard::OnEnable() {
    // A card made from the template gets its quest from the sidebar before it is switched on.
    if (quest.localId == 0 && quest.title.empty()) return;
    // The list may have moved on since the sidebar handed this copy over.
    if (const int32_t index = KQuests::IndexOf(quest); index >= 0)
        quest = (*KPlayer::quests)[static_cast<size_t>(index)];
    SetFields(false);
    // The look is set before the countdown's first tick, which may turn it grey at once.
    const bool countdown = quest.startTime >= TimeProvider::Current().Now();
    SetTimer(countdown);
    if (countdown)
        StartTimer();
    else if (!quest.isActive)
        ActivateQuest();
    // These three are bound here, while the go button is bound through SetFields, so it is bound
    // again on every redraw.
    Bind(swap, [this] { ActionSwap(); });
    Bind(replaceQuestAdButton, [this] { WatchToReduceTime(); });
    Bind(swapQuestAdButton, [this] { WatchToSwapQuest(); });
}

void KQuestCard::OnDestroy() {
    StopAllCoroutines();
}

// Replaces the button's listeners instead of adding to them. The card binds on every enable and
// redraw, so without the removal one click would run the action several times.
void KQuestCard::Bind(engine::Handle<engine::Button>& button, std::function<void()> action) {
    engine::Button* b = button.get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    // The action captures the raw card pointer, so the handle is tested first and the action is
    // skipped once the card is gone.
    auto self = handle<KQuestCard>();
    b->onClick.AddListener([self, action = std::move(action)] {
        if (self.get()) action();
    });
}

// Redraws the whole card from its copy of the quest; call it after the copy has changed. The
// argument only controls the new-quest mark.
void KQuestCard::SetFields(bool questActivated) {
    if (auto* t = title.get()) t->SetText(quest.title);
    if (auto* t = completedCount.get())
        t->SetText(std::to_string(quest.completedCount) + " / " + std::to_string(quest.requiredCount));
    if (auto* t = rewardAmount.get()) t->SetText("x" + std::to_string(quest.rewardAmount));
    Show(newQuest.get(), questActivated);

    // The old check is stopped first, so repeated redraws leave one routine running and not one
    // for each call.
    IECheckForSwapAd.Stop();
    IECheckForSwapAd = StartCoroutine(IECheckForAd());

    if (auto* fill = scrollBar.get()) {
        // The cast keeps the division from being an integer one, so 3 of 12 gives 0.25. A required
        // count of 0 gives 0 without dividing, and the clamp below keeps progress beyond the goal
        // within the bar.
        const float share =
            quest.requiredCount > 0 ? static_cast<float>(quest.completedCount) / quest.requiredCount : 0;
        fill->SetFillAmount(quest.isCompleted() ? 0 : std::clamp(share, 0.f, 1.f));
        fill->gameObject().SetActive(quest.completedCount != 0);
    }
    SetPicture(prizeImage.get(), KQuests::rewards(), RewardKey(quest.rewardType));
    if (const std::string key = ImageKey(quest); !key.empty())
        SetPicture(image.get(), KQuests::questImage(), key);
    SetGoButtonAction();
}

// Has no end of its own: it runs until SetFields replaces it or StopAllCoroutines ends it. Polling
// each second lets the button follow an advertisement that becomes ready, or stops being ready,
// while the card is open.
engine::Routine KQuestCard::IECheckForAd() {
    for (;;) {
        if (engine::Button* b = swapQuestAdButton.get()) b->gameObject().SetActive(AdReady<SwapQuestAd>());
        co_await engine::WaitForSeconds(1.0f);
    }
}

void KQuestCard::SetGoButtonAction() {
    Bind(go, [this] { Go(); });
}

// Sends the player to where the quest can be advanced. Tribes and garden quests have their own
// destinations; the other kinds lead to the next level to play, on the map part that holds it.
void KQuestCard::Go() {
    if (quest.questType == QuestType::TRIBES) {
        if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::PopupTribes);
        return;
    }
    if (quest.questType == QuestType::GARDEN) {
        // The garden's own way in; with no garden scene it explains that and the player stays.
        KSceneGarden::LoadGardenScene();
    } else {
        const int32_t scored = KPlayer::GetLevelScoresCount();
        const int32_t part = KSceneMap::GetMapPart(scored);
        if (KSceneMap::currentMapPart == part) {
            if (auto* popups = Popups()) popups->HidePopup();
            // The next level is one past the scored ones, capped at the last: with 100 levels, 20
            // scored gives 21 and 100 scored gives 100.
            const int32_t level = scored < KMetaData::GetNumberOfAllLevels() ? scored + 1 : scored;
            KMetaData::SetCurrentLevel(level);
            if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::PopupLevelPlay, {level}, true);
        } else {
            KSceneMap::currentMapPart = part;
            // The popup is closed from the callback handed to the map loading, not straight away
            // as in the branch above.
            KSceneMap::LoadMapPart(part, [] {
                if (auto* popups = Popups()) popups->HidePopup();
            });
            KMetaData::SetCurrentLevel(scored + 1);
        }
    }
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(EvQuestInteraction(quest.title, "Clicked", pipeline->GetGroupId("", -1)));
}

void KQuestCard::StartTimer() {
    // Stops a countdown that may still run, so that two routines never tick the same card.
    timerRoutine_.Stop();
    timerRoutine_ = StartCoroutine(Timer());
}

engine::Routine KQuestCard::Timer() {
    while (!TimerTick()) co_await engine::WaitForSeconds(1.0f);
}

// The start time is compared with the clock on every tick and no counter is decreased, so a late
// or skipped tick does not make the countdown drift.
bool KQuestCard::TimerTick() {
    duration = quest.startTime - TimeProvider::Current().Now();
    durationInSeconds = duration.TotalSeconds();
    // Strictly below zero: a quest due at this very moment still shows a countdown of 0 and
    // activates on a later tick. OnEnable uses the matching test, start time at or after now.
    if (durationInSeconds < 0) {
        if (engine::Button* b = swap.get()) b->gameObject().SetActive(true);
        ActivateQuest();
        return true;
    }
    // The limit is exclusive: 299 minutes left shows the countdown, exactly 300 gives the grey
    // look. Total hours are cut to a whole number and the other two are the remaining parts, so 3
    // h 7 min 5 s shows 3, 7 and 5.
    if (duration.TotalMinutes() < kCountdownMinutes) {
        Show(timerRoot.get(), true);
        SetTimer(true);
        if (auto* t = timer.get())
            t->SetText(std::to_string(static_cast<int64_t>(duration.TotalHours())) +
                       KLocalization::Get("hours") + " : " + std::to_string(duration.Minutes()) +
                       KLocalization::Get("minutes") + " : " + std::to_string(duration.Seconds()) +
                       KLocalization::Get("seconds"));
        // Checked on every tick, because the layout has to make room for the advertisement button
        // only while there is one to offer.
        if (AdReady<ReduceCooldownQuestAd>())
            TimerAdLoc();
        else
            TimerDefaultLoc();
    } else {
        EnableGray(true);
    }
    return false;
}

void KQuestCard::SetCardHeight(float height) {
    if (auto* rt = gameObject().GetComponent<engine::RectTransform>()) rt->SetSizeDelta({kWidth, height});
}

// A changed card height moves the cards around it, so the parent group is rebuilt first and the
// sidebar's content is resized after it.
void KQuestCard::RelayoutSidebar() {
    if (GameObject* group = gameObject().parent()) engine::LayoutRebuilder::Rebuild(*group);
    if (KQuestsSidebar* sidebar = KQuestsSidebar::Instance()) sidebar->ResizeSidebarContentRect();
}

// Shows exactly one of the two views and gives the card the height that belongs to it.
void KQuestCard::SetTimer(bool active) {
    Show(questRoot.get(), !active);
    Show(timerRoot.get(), active);
    SetCardHeight(active ? kTimerHeight : kQuestHeight);
    RelayoutSidebar();
}

// Grey hides both views and shrinks the card to a height of 1. The card object itself stays
// active, and its countdown goes on ticking until the start is near enough to show.
void KQuestCard::EnableGray(bool enable) {
    Show(questRoot.get(), !enable);
    Show(timerRoot.get(), !enable);
    if (enable) SetCardHeight(kGreyHeight);
    RelayoutSidebar();
}

// These positions repeat the ones the template gives the countdown view, so a change to one set
// has to be made in the other.
void KQuestCard::TimerDefaultLoc() {
    Place(timerTitle.get(), {-69.16f, -1.8f});
    if (auto* t = timer.get()) Place(t->gameObject().GetComponent<engine::RectTransform>(), {113.57f, -1.8f});
    Place(timeIcon.get(), {51.4f, -1.8f});
    if (engine::Button* b = replaceQuestAdButton.get()) b->gameObject().SetActive(false);
}

void KQuestCard::TimerAdLoc() {
    Place(timerTitle.get(), {-93.25f, 12.5f});
    if (auto* t = timer.get())
        Place(t->gameObject().GetComponent<engine::RectTransform>(), {-95.23f, -12.4f});
    Place(timeIcon.get(), {-157.4f, -12.4f});
    if (engine::Button* b = replaceQuestAdButton.get()) b->gameObject().SetActive(true);
}

// Turns the waiting quest into a running one. It is reached when the countdown ends, when the card
// is enabled after the start time, and after either advertisement.
void KQuestCard::ActivateQuest() {
    Show(newQuest.get(), true);
    if (engine::Button* b = swapQuestAdButton.get()) b->gameObject().SetActive(AdReady<SwapQuestAd>());
    // Has to come before SetFields, which starts the advertisement check again; stopping
    // afterwards would end that new routine too.
    StopAllCoroutines();
    duration = {};
    durationInSeconds = 0;

    KQuests* quests = KQuests::Instance();
    if (!quests) return;
    quests->currentQuestCard = handle<KQuestCard>();
    quest = quests->RandomizeQuest(quest);
    // The line above replaces the whole copy, so these fields are set after it, and UpdateQuest
    // comes last to receive the finished values.
    quest.isActive = true;
    quest.startTime = TimeProvider::Current().Now();
    quest.startedOnLevel = KPlayer::GetLevelScoresCount();
    KQuests::UpdateQuest(quest);

    Show(questRoot.get(), true);
    Show(timerRoot.get(), false);
    SetCardHeight(kQuestHeight);
    SetFields(true);
    KSaveLoad::SaveData("QuestActivate", std::nullopt);
}

void KQuestCard::ActionSwap() {
    KQuests* quests = KQuests::Instance();
    if (!quests) return;
    // The returned quest takes this one's place on the card and brings its own start time, which
    // the countdown started below reads. If that time is already past, the first tick activates
    // it.
    quest = quests->SwapQuests(quest);
    KSaveLoad::SaveData("QuestSwap", std::nullopt);
    SetTimer(true);
    SetFields(false);
    gameObject().SetAsLastSibling();
    StartTimer();
}

void KQuestCard::WatchToReduceTime() {
    // The player may leave the map while the advertisement plays, so the callback looks the card
    // up again and does nothing if it is gone.
    auto self = handle<KQuestCard>();
    if (AdsManager* ads = AdsManager::Instance())
        ads->PlayAd<ReduceCooldownQuestAd>(
            [self] {
                if (KQuestCard* card = self.get()) card->AdWatchedToReduce();
            },
            true, "questTime");
}

void KQuestCard::AdWatchedToReduce() {
    if (auto* hub = KAnalyticsController::Instance())
        hub->EvAdWatched("QuestReduceTimeAd", 0, "QuestReduceTimeAd");
    // Activation sets the start time to now, which ends the wait whatever time was left.
    ActivateQuest();
    if (KQuestsSidebar* sidebar = KQuestsSidebar::Instance()) sidebar->RefreshQuests();
}

void KQuestCard::WatchToSwapQuest() {
    auto self = handle<KQuestCard>();
    if (AdsManager* ads = AdsManager::Instance())
        ads->PlayAd<SwapQuestAd>(
            [self] {
                if (KQuestCard* card = self.get()) card->AdWatchedToSwap();
            },
            true, "questSwap");
}

void KQuestCard::AdWatchedToSwap() {
    if (auto* hub = KAnalyticsController::Instance()) hub->EvAdWatched("QuesSwapAd", 0, "QuestSwapAd");
    ActionSwap();
    // The swap has just started a countdown; activating at once stops it, so a watched
    // advertisement gives the new quest without a wait.
    ActivateQuest();
}

// Starts the collection; the reward itself is given later, when the animation raises its event.
// The blocker popup goes up first and stays over the screen until that hand-over.
void KQuestCard::PlayCollectingAnim(std::function<void()> actionToDoOnEnd, int32_t finishedPlayerQuestIndex) {
    if (auto* popups = Popups()) popups->ShowPopupOver(PopupType::PopupBlocker);
    onEndAnimAction = std::move(actionToDoOnEnd);
    playerQuestcompletetIndex = finishedPlayerQuestIndex;
    // The index, the end action and this flag are all set before the animation plays, because the
    // hand-over reads them.
    collecting_ = true;
    if (engine::Animator* animator = anim.get()) {
        animator->SetEnabled(true);
        animator->Play("SidebarQuestShowReward", 0, 0);
    }
    KQuestsSidebar* sidebar = KQuestsSidebar::Instance();
    engine::ScrollRect* view = sidebar ? sidebar->eventsScrollView.get() : nullptr;
    if (view && view->verticalNormalizedPosition() > 0) StartCoroutine(ScrollQuestsUp());
}

engine::Routine KQuestCard::ScrollQuestsUp() {
    constexpr float kSeconds = 0.4f;
    float elapsed = 0;
    while (elapsed < kSeconds) {
        // Looked up again on every frame, since the sidebar can disappear between two frames; the
        // routine then simply ends.
        KQuestsSidebar* sidebar = KQuestsSidebar::Instance();
        engine::ScrollRect* view = sidebar ? sidebar->eventsScrollView.get() : nullptr;
        if (!view) co_return;
        // Runs from 1 towards 0 over 0.4 seconds: after 0.1 seconds the position is 0.75. The last
        // frame seldom lands on the end exactly, so 0 is set once more after the loop.
        view->SetVerticalNormalizedPosition(1 - std::min(elapsed / kSeconds, 1.f));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    KQuestsSidebar* sidebar = KQuestsSidebar::Instance();
    if (engine::ScrollRect* view = sidebar ? sidebar->eventsScrollView.get() : nullptr)
        view->SetVerticalNormalizedPosition(0);
}

void KQuestCard::animGivePoption() {
    // The animation may name the hand-over more than once; the reward is given once.
    if (!collecting_) return;
    collecting_ = false;
    if (auto* popups = Popups()) popups->HidePopup();
    if (!KPlayer::quests || KPlayer::quests->empty()) return;
    std::vector<Quest>& list = *KPlayer::quests;
    // The index was stored when the animation began, so it is clamped to the list as it is now:
    // index 7 in a list of three reads entry 2. The empty list is ruled out above, as the upper
    // bound would be -1.
    const size_t at = static_cast<size_t>(
        std::clamp<int32_t>(playerQuestcompletetIndex, 0, static_cast<int32_t>(list.size()) - 1));
    // A copy, not a reference, so the values used below do not depend on the list staying
    // unchanged.
    const Quest finished = list[at];
    if (finished.rewardType == KQuests::RewardType::INFINITYLIVES) {
        if (auto* popups = Popups())
            popups->ShowPopupOver(PopupType::PopupDeepLinkReward,
                                  {std::vector<Reward>{Reward::AsStored(RewardType::infinity_lives, 60)},
                                   true, std::string("quests"), 1});
    } else {
        const int32_t potions = finished.rewardAmount;
        KPlayer::AddPlayerPotions(potions, "Quest");
        if (auto* popups = Popups())
            popups->ShowPopupOver(PopupType::PopupGetPotion,
                                  {PopupGetPotion::CauseOfOpening::QUESTS, potions, onEndAnimAction});
        // Saved after the potions are added, so the save holds the new amount. The amount is part
        // of the label: 20 potions give "PotionUpdateQuestGarden20".
        KSaveLoad::SaveData("PotionUpdateQuestGarden" + std::to_string(potions),
                            std::vector<DBSaveParameter>{DBSaveParameter::Potion});
    }
    if (engine::Animator* animator = anim.get()) animator->SetEnabled(false);
    if (auto* hub = KAnalyticsController::Instance()) hub->EvQuestGiftTaken(finished.title);

    // The finished quest is exchanged for the one the card shows next. The lines below then put
    // the card into the waiting state, as ActionSwap does.
    if (KQuests* quests = KQuests::Instance()) quest = quests->CompleteQuest(finished);
    SetTimer(true);
    SetFields(false);
    gameObject().SetAsLastSibling();
    StartTimer();
    if (KSceneMap* map = KSceneMap::instance.get()) map->ShowCompletedQuestFlag();
}
