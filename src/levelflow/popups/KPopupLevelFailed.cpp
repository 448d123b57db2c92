/*
 * Builds the popup's object tree in code and drives it from showing to leaving. OnShow pauses the
 * game, fills the texts, hands the loss to analytics, ranking and live events, and wires both
 * buttons to RetryAction. RetryAction is the gate out: it sets leaving_ and plays the out state,
 * whose end event calls Hide, and through it ClosePopup lifts the pause and picks the next popup
 * or scene. Build must have filled the handles before OnShow uses them. OnShow and ClosePopup both
 * read the static arena flag to choose between the arena and the map path.
 */
#include "levelflow/popups/KPopupLevelFailed.h"

#include <string>

#include "analytics/EvLevelPlayed.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/GemsCollectedMessage.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelStatsForQuest.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "integrations/NotificationController.h"
#include "liveops/LiveOpsService.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"
#include "liveops/minesluckystreak/MinesLuckyStreakViews.h"
#include "map/quests/KQuests.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/RuneRace.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;

namespace {

constexpr const char* kTemplate = "PopupLevelFailed";
constexpr const char* kOutState = "PopupLevelFailed_out";

void PlaySound(const char* name) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name, 1, 1);
}

void SetShown(const engine::Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// The arena flag alone is not enough: the stored arena data must exist and be a marble challenge.
// Missing data counts as no challenge, so OnShow keeps the normal panel and ClosePopup goes on to
// the arena lives.
bool InMarbleChallenge() {
    if (!KArenaData::arenaPlaying) return false;
    const auto arena = KArenaData::GetArenaDataFromDevice();
    return arena && arena->IsMarbleChallenge();
}

// Null and DummyRankingEvent both count as no event, so OnShow passes the loss to UpdateState for
// the other types only.
bool IsRealRankingEvent(const std::shared_ptr<KReCore>& event) {
    return event && !std::dynamic_pointer_cast<DummyRankingEvent>(event);
}

// A line of text on `parent`, centred at `y` from its middle.
engine::Handle<engine::Text> Line(GameObject& parent, const char* name, float fontSize, float y, float width = 400) {
    GameObject* object = engine::DefaultControls::CreateText(&parent, name, "", fontSize);
    auto* rt = object->GetComponent<engine::RectTransform>();
    // The height leaves room for two rows of 1.6 times the font size: size 24 gives 24 * 1.6 * 2 =
    // 76.8.
    rt->SetSizeDelta({width, fontSize * 1.6f * 2});
    rt->SetAnchoredPosition({0, y});
    return object->GetComponent<engine::Text>()->handle<engine::Text>();
}

GameObject* Group(GameObject& parent, const char* name) {
    GameObject* group = GameObject::Create(name);
    group->SetParent(&parent, false);
    group->AddComponent<engine::RectTransform>()->Stretch();
    return group;
}

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupLevelFailed>(root);
    PlainPopupPanel look;
    look.size = {460, 420};
    look.colour = engine::Color::FromRGBA8(78, 40, 52);
    look.lines = {{"Title", 36, -55, 60}};
    look.buttons = {{"ButtonRetry", KLocalization::Get("retry"), 0, 200, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    // Index 0 depends on the order of look.lines and look.buttons above: an entry added before the
    // title or the retry button would shift these handles.
    popup->titleText = parts.lines[0];
    popup->title = parts.lines[0]->gameObject().handle();
    popup->closePopupButton = parts.buttons[0];
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();

    // The Halloween title replaces the plain one.
    GameObject* halloween = engine::DefaultControls::CreateImage(parts.panel, "TitleHalloween", {300, 60},
                                                                 engine::Color::FromRGBA8(240, 130, 30));
    halloween->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 155});
    halloween->SetActive(false);
    popup->halloween = halloween->handle();

    GameObject* normal = Group(*parts.panel, "NormalFailRoot");
    Line(*normal, "Description", 24, 40)->SetText(KLocalization::Get("pop_level_failed_description"));
    popup->normalFailRoot = normal->handle();
    GameObject* challenge = Group(*parts.panel, "ChallengeFailRoot");
    Line(*challenge, "Description", 24, 40)->SetText(KLocalization::Get("pop_marble_challenge_failed"));
    // Starts hidden because its description sits at the same height as the normal one; OnShow
    // shows exactly one of the two groups.
    challenge->SetActive(false);
    popup->ChallengeFailRoot = challenge->handle();
    // The same object as normalFailRoot, so whatever the streak panel does to it also affects the
    // normal fail panel.
    popup->disableForLuckyStreakElements = normal->handle();

    auto* streakRoot = MinesLuckyStreakTemplates::CreateFailRoot(*parts.panel);
    popup->minesLuckyStreakFailRoot = streakRoot->handle<MinesLuckyStreakFailRoot>();

    popup->animator = PopupText::DefaultAnimator(root, kTemplate);
}

}  // namespace

void KPopupLevelFailed::RegisterTemplate() { engine::Templates::Register(kTemplate, Build); }

void KPopupLevelFailed::Awake() {
    // Binds the event at the end of the out state. Without it RetryAction would play the animation
    // and ClosePopup would not follow.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupLevelFailed::Start() {
    // The developers' test mode shows neither fail panel.
    if (!KDebug::isTestModeActive) return;
    SetShown(normalFailRoot, false);
    SetShown(ChallengeFailRoot, false);
}

// Lifts the pause also for a popup destroyed without passing through ClosePopup, as the game would
// otherwise stay paused for this reason.
void KPopupLevelFailed::OnDestroy() { KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, false); }

void KPopupLevelFailed::OnShow(const Parameters&) {
    const int32_t level = KMetaData::CurrentLevel();
    KMain* main = KMain::Instance();
    KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, true);
    if (KGameSettings::Skin == KSpecialSkinEdition::SkinType::HALLOWEEN) {
        SetShown(title, false);
        SetShown(halloween, true);
    }
    if (auto& failedLevels = NotificationController::Instance().levelsFailed) failedLevels->AddLevelFailed(level);
    // Only map levels check the quests; without a KMain the check runs with null stats.
    if (KQuests* quests = KArenaData::arenaPlaying ? nullptr : KQuests::Instance())
        quests->CheckIfCompletedQuests(main ? main->stats.get() : nullptr, false);
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->StopSoundLoop("BallRollIn");
        audio->PlaySound("lvlFailed", 1, 1);
    }
    // Taken once, so analytics and the final LevelFailedMessage report the same score; 0 when
    // there is no KMain.
    tempScore = main ? main->scoreInCurrentLevel : 0;
    const int32_t allLevels = KMetaData::GetNumberOfAllLevels();
    // True for a lost VIZOZUD level unless it is the last one: with 200 levels, losing level 200
    // leaves it false. Any other type sets it to false, clearing an earlier loss.
    KSceneMap::decreaseCurrentMapPart = KMetaData::GetCurrentLevelType() == LevelType::VIZOZUD && level != allLevels;
    auto* hub = KAnalyticsController::Instance();
    // This static flag is only read here, so it must already be decided for this loss when the
    // popup shows.
    if (notEnoughPoints) {
        if (auto* t = titleText.get()) t->SetText(KLocalization::Get("not_enough_points"));
        if (hub) hub->EvNotEnoughPoints(level);
    } else if (auto* t = titleText.get()) {
        t->SetText(KLocalization::Get("pop_level_failed_title"));
    }
    // The count is read from the record before std::move gives the record away. Without an
    // analytics pipeline it stays 0, and the gems message is sent all the same.
    int32_t gems = 0;
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) {
        FHAnalytics::EvLevelPlayed record(level, pipeline->GetGroupId("", -1), false, tempScore, 0);
        gems = record.GemsCollected();
        pipeline->LogEvent(std::move(record));
        // The level's guid is cleared only after LogEvent, so the record is logged while the guid
        // still stands.
        pipeline->ClearGuid(FHAnalytics::SnowPlowAnalyticsManager::GuidPriority::level);
    }
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::GemsCollectedMessage(gems));
    // Arena losses are reported under the arena's own number and index and without a score; map
    // losses carry tempScore.
    if (hub) {
        if (KArenaData::arenaPlaying)
            hub->EvArenaLevelPlayed(KArenaData::arenaLevelNumber, KArenaData::arenaLevelIndex, false, 0, 0,
                                    KMetaData::isLevelEasier);
        else
            hub->EvLevelPlayed(level, false, KMetaData::isLevelEasier, 0, tempScore, false, -1);
    }
    const bool challenge = InMarbleChallenge();
    SetShown(ChallengeFailRoot, challenge);
    SetShown(normalFailRoot, !challenge);
    // Both buttons and the streak panel share this callback, so they all pass the leaving_ test in
    // RetryAction.
    auto retry = PlainPopupPanel::Call(*this, &KPopupLevelFailed::RetryAction);
    for (auto* button : {closePopupButton.get(), closeButton.get()})
        if (button) button->onClick.AddListener(retry);
    // A copy of the pointer, which keeps the event alive for the calls below even if
    // KPlayer::RankingEvent is replaced meanwhile.
    const std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    // Reported before the fail lowers the level's rune.
    if (dynamic_cast<const RuneRace*>(event.get()) && RuneRace::CanScoreOnLevel(level)) RuneRace::ReportRunesCollected(false);
    if (IsRealRankingEvent(event)) event->UpdateState(false, level, -1);
    // A player with a mine streak gets the streak panel and no countdown, so the popup waits for a
    // press. Otherwise the countdown starts unless the ranking event has its skin enabled; this
    // test looks at the flag of a dummy event too.
    if (const MinesLuckyStreak* lucky = MinesLuckyStreak::Current(); lucky && lucky->PlayerHasSomeMineStreak()) {
        if (auto* streak = minesLuckyStreakFailRoot.get()) streak->Init(retry, {disableForLuckyStreakElements});
    } else if (!(event && event->IsSkinEnabled)) {
        countdown_ = StartCoroutine(Countdown());
    }
    KLevelBalanceSystem::SetLevelFail(level, true);
    lossRecorded = true;
    if (!KArenaData::arenaPlaying)
        if (LiveOpsService* live = LiveOpsService::Instance(); live && live->seasonalTicket &&
                                                               live->seasonalTicket->CanPlayerProgress() &&
                                                               SeasonalTicket::seasonalTicketData)
            SeasonalTicket::seasonalTicketData->levelData.LevelPlayed(level, false);
    // Listeners are told last, so they find the loss recorded and lossRecorded already true.
    OnLevelFailed.Invoke(KMetaData::GetCurrentLevelType());
    CustomEventSystem::Notifier::Instance().Notify(
        CustomEventSystem::LevelFailedMessage(tempScore, 0, KMetaData::IsMasterLevel));
}

// Waits _timerCountdown seconds, 3 by default, then leaves the same way as a button press.
engine::Routine KPopupLevelFailed::Countdown() {
    co_await engine::WaitForSeconds(static_cast<float>(_timerCountdown));
    RetryAction();
}

void KPopupLevelFailed::RetryAction() {
    // The countdown and the buttons lead to one out state.
    if (leaving_) return;
    // No method sets this back, so one instance leaves once; a press during the out state ends at
    // the test above.
    leaving_ = true;
    StopCoroutine(countdown_);
    PlaySound("Click1");
    PlaySound("PopupClose");
    // Without an animator no end event would come, so Hide is called directly.
    if (engine::Animator* a = animator.get())
        a->Play(kOutState, -1, 0);
    else
        Hide();
}

void KPopupLevelFailed::ClosePopup() {
    KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, false);
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    const int32_t level = KMetaData::CurrentLevel();
    // HidePopup does not name a popup, so it has to run before the next one is shown.
    popups->HidePopup();
    if (KArenaData::arenaPlaying) {
        // A marble challenge skips the arena lives and the level start popup, and loads the scene
        // that KArena picks.
        if (InMarbleChallenge()) {
            KSceneLoading::LoadScene(KArena::GetSceneToLoad(std::string(KGameSettings::sceneArena)));
            return;
        }
        // With 0 arena lives the more-lives popup opens. With 1 or more the level start popup
        // does, and the true after the level marks a retry for its caption.
        if (KArenaData::arenaLives() <= 0)
            popups->ShowPopupNow(PopupType::PopupMoreLives);
        else
            popups->ShowPopupNow(PopupType::PopupLevelPlay, {level, true}, true);
        return;
    }
    // The same choice by the player's map lives. The third parameter carries the master flag over,
    // since KPopupLevelPlay::OnShow takes a missing one as false and overwrites
    // KMetaData::IsMasterLevel with it.
    if (KPlayer::GetPlayerLives() <= 0)
        popups->ShowPopupNow(PopupType::PopupMoreLives);
    else
        popups->ShowPopupNow(PopupType::PopupLevelPlay, {level, true, KMetaData::IsMasterLevel}, true);
}
