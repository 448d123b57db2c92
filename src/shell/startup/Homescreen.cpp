/*
 * Drives the home screen from arrival to the start of a level. Start launches StartRoutine, which
 * subscribes the handlers, prepares the play button and pins, then waits for the resource bar and
 * for open popups before it runs the two groups of checks. Other code learns that the map is ready
 * through the messages sent near the end of that routine. The play button and its tutorial both go
 * through OnPlayButtonClicked to LoadLevel, which opens the level popup or offers lives. OnDestroy
 * removes the subscriptions.
 */
#include "shell/startup/Homescreen.h"

#include <string>

#include "analytics/EvUserState.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/RemoteSettingsConfig.h"
#include "foundation/messages/FirstEnteredInMapMessage.h"
#include "foundation/messages/HomescreenLoadedMessage.h"
#include "foundation/messages/MonthlyPassFinishOnboardingFlowMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "levelflow/tutorials/HandTutorialData.h"
#include "liveops/LiveOpsService.h"
#include "monthlypass/MonthlyPassService.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/HomescreenPlayButtonTutorial.h"
#include "shell/startup/KScenePlay.h"

using PopupType = KSingletonePopupController::PopupType;
namespace ces = CustomEventSystem;

namespace {

// May be null, so callers test the result before use.
KSingletonePopupController* Popups() { return KSingletonePopupController::Instance(); }

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Lines split at "\r\n", "\r" or "\n".
std::vector<std::string> SplitLines(const std::string& text) {
    // Starts with one empty line, so the result has a first element even for an empty text, and
    // InitializePlayButton can read lines[0] without a check.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Skips the second half of "\r\n", which would otherwise count as another break and
            // add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

}  // namespace

void Homescreen::Awake() {
    // Counted here and sent later with SceneMapLoadedMessage, so listeners can tell a first
    // opening from a return.
    ++_numberOfTimesHomescreenIsOpened;
    auto* audio = KSingletoneAudioController::Instance();
    if (audio && PlatformInfo::IsFbPlatform() && firstEnterInMap) audio->SetMusic(false);
    if (audio && KMetaData::levelPlayedinSession) audio->PlayMusic("musicMapSecond");
}

void Homescreen::Start() { StartCoroutine(StartRoutine()); }

void Homescreen::OnDestroy() { UnsubscribeHandlers(); }

void Homescreen::SubscribeHandlers() {
    auto& bus = ces::Notifier::Instance();
    bus.Subscribe(this, &Homescreen::OnLastLevelCompleted);
    bus.Subscribe(this, &Homescreen::OnActivatePlayButtonTutorial);
    bus.Subscribe(this, &Homescreen::OnPlayButtonClickedInTutorial);
    bus.Subscribe(this, &Homescreen::OnDialogueBackgroundChangeParent);
}

// Mirrors SubscribeHandlers entry for entry. A handler added there needs its partner here, or the
// bus would keep a subscription for a destroyed object.
void Homescreen::UnsubscribeHandlers() {
    auto& bus = ces::Notifier::Instance();
    bus.Unsubscribe(this, &Homescreen::OnLastLevelCompleted);
    bus.Unsubscribe(this, &Homescreen::OnActivatePlayButtonTutorial);
    bus.Unsubscribe(this, &Homescreen::OnPlayButtonClickedInTutorial);
    bus.Unsubscribe(this, &Homescreen::OnDialogueBackgroundChangeParent);
}

engine::Routine Homescreen::StartRoutine() {
    KArenaData::arenaPlaying = false;
    // Comes before the first wait, so messages sent while the routine is suspended already reach
    // the handlers.
    SubscribeHandlers();
    ReadConfiguration();
    InitializePlayButton();
    PopulatePins();
    // Popups left from before are closed first; the waits below then concern those opened from
    // here on.
    if (auto* popups = Popups()) popups->HideAllPopups();
    KMain::isGamePaused.Clear();

    // The resource bar refills the lives the checks below may look at.
    while (!hudMap || !hudMap->IsInitialized) co_await engine::NextFrame();

    if (auto* popups = Popups()) co_await popups->WaitUntilAllPopupsAreClosed();
    if (auto* liveOps = LiveOpsService::Instance()) {
        // Held for the wait: a re-initialisation of the registry may replace the pass meanwhile.
        std::shared_ptr<MonthlyPass::Logic::MonthlyPassService> pass = liveOps->MonthlyPassService();
        if (pass && pass->IsInitialized()) {
            auto newSeason = pass->TryStartNewSeasonFlow();
            // The season flow runs to its end before the first group of checks begins.
            co_await std::move(newSeason);
        }
    }
    RunFirstCheckGroup();
    // The first group may open popups; the second waits until they are closed, so the two do not
    // compete for the screen.
    if (auto* popups = Popups()) co_await popups->WaitUntilAllPopupsAreClosed();
    RunSecondCheckGroup();

    auto& bus = ces::Notifier::Instance();
    // Sent while the flag is still false, which is why the flag is set after this line and not
    // before.
    if (!firstEnterInMap) bus.Notify(ces::FirstEnteredInMapMessage{});
    firstEnterInMap = true;
    userDataLoaded = true;

    if (auto* audio = KSingletoneAudioController::Instance()) audio->StopAllSoundLoops();
    if (auto* liveOps = LiveOpsService::Instance()) liveOps->CheckPlayPopup();
    OnMapSceneStarted.Invoke();
    bus.Notify(ces::SceneMapLoadedMessage(_numberOfTimesHomescreenIsOpened));

    // The flag turns true when this block has run, so returning to the home screen does not report
    // another application start.
    if (!KScenePlay::firstGameEnter) {
        if (auto* audio = KSingletoneAudioController::Instance()) audio->SetMusic(false);
        if (auto* hub = KAnalyticsController::Instance()) hub->EvStartApp();
        KScenePlay::firstGameEnter = true;
    }

    RemoteSettingsConfig::CheckRemoteConfigFromMap();
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) {
        pipeline->CheckInitialisationFromMap();
        pipeline->LogEvent(FHAnalytics::EvUserState(pipeline->GetGroupId("", -1), "Login"));
    }

    UpdatePinsOnArrival();
    // Sent last, when checks, analytics and pins have been dealt with, so a listener finds the
    // arrival work done.
    bus.Notify(ces::HomescreenLoadedMessage{});
}

void Homescreen::InitializePlayButton() {
    // The next level is the number of scored levels plus one: 41 scores give level 42. If the game
    // has just 41 levels, the master caption is used instead.
    const int32_t next = static_cast<int32_t>(KPlayer::GetLevelScores().size()) + 1;
    engine::Text* caption = PlayButtonText.get();
    engine::Text* additional = AdditionalText.get();
    if (next > KMetaData::GetNumberOfAllLevels()) {
        const std::vector<std::string> lines = SplitLines(Upper(KLocalization::Get("master_level_play_button")));
        std::string rest;
        // The first line becomes the caption and the others are joined with spaces below it:
        // "A\nB\nC" gives "A" and "B C". The test for an empty rest avoids a leading space.
        for (size_t i = 1; i < lines.size(); ++i) rest += (rest.empty() ? "" : " ") + lines[i];
        if (caption) caption->SetText(lines[0]);
        if (additional) {
            additional->SetText(rest);
            // A rest made of nothing but white space hides the second line, which also moves the
            // caption back to the middle further down.
            additional->gameObject().SetActive(!IsBlank(rest));
        }
        SetActive(PlayButtonMasterBackground, true);
        SetActive(PlayButtonHardBackground, false);
    } else {
        if (caption) caption->SetText(KLocalization::Get("level") + " " + std::to_string(next));
        // Both branches set both backgrounds, so calling the method again leaves none from the
        // previous state.
        SetActive(PlayButtonMasterBackground, false);
        const bool hard = KMetaData::IslevelHard(next);
        SetActive(PlayButtonHardBackground, hard);
        if (additional) {
            additional->SetText(hard ? Upper(KLocalization::Get("hard")) : "");
            additional->gameObject().SetActive(hard);
        }
    }
    // The caption sits in the middle unless a second line shows below it.
    if (caption && additional)
        if (auto* rt = caption->gameObject().GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({0, additional->gameObject().activeSelf() ? 18.0f : 0.0f});
    if (engine::Button* button = PlayButton.get()) {
        // Clearing first keeps a repeated call from adding a second handler, which would open the
        // level twice on one click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self = handle<Homescreen>()] {
            if (Homescreen* home = self.get()) home->OnPlayButtonClicked();
        });
    }
}

void Homescreen::OnPlayButtonClicked() {
    // Worked out at the click rather than kept from InitializePlayButton, so scores gained since
    // then count.
    LoadLevel(static_cast<int32_t>(KPlayer::GetLevelScores().size()) + 1);
}

void Homescreen::LoadLevel(int32_t level) {
    if (KPlayer::GetPlayerLives() != 0) {
        // The current level is set before the popup that works with it opens. Without lives it
        // stays unchanged, and the level goes to the lives popup as an argument.
        KMetaData::CurrentLevel(level);
        KPopupLevelPlay::OpenWithNextPlayableLevel(true);
    } else if (auto* popups = Popups()) {
        popups->ShowPopupNow(PopupType::PopupMoreLives, {level}, true);
    }
}

void Homescreen::OnLastLevelCompleted(const ces::LastLevelCompletedMessage&) { lastLevelCompleted = true; }

void Homescreen::OnActivatePlayButtonTutorial(const ces::HomescreenActivatePlayButtonTutorialMessage&) {
    engine::Button* play = PlayButton.get();
    auto* popups = Popups();
    // Without the button there is nothing to point at, so the tutorial is not shown.
    if (!play || !popups) return;
    HandTutorialData hand;
    hand.pointToObject = play->gameObject().handle();
    hand.rotationPortrait = {0, 0, 180};
    hand.scalePortrait = {1, 1, 1};
    hand.multiplyOffset = 2.f;
    // The signal carries the button's position as it is now, while the hand data holds a handle to
    // the button itself.
    popups->ShowPopupNext(PopupType::PopupTutorial,
                          {HomescreenPlayButtonTutorialSignal{play->transform().position()}, hand}, true);
}

void Homescreen::OnPlayButtonClickedInTutorial(const ces::HomescreenPlayButtonClickedInTutorialMessage&) {
    // Takes the same path as a normal click, so a player without lives sees the lives popup here
    // too; the onboarding flow is reported finished in either case.
    OnPlayButtonClicked();
    ces::Notifier::Instance().Notify(ces::MonthlyPassFinishOnboardingFlowMessage{});
}

void Homescreen::OnDialogueBackgroundChangeParent(const ces::HomescreenDialogueBackgroundChangeParentMessage& message) {
    engine::GameObject* background = message.Background().get();
    engine::GameObject* root = dialogueBackgroundRoot.get();
    if (!background || !root) return;
    // The background moves under this screen's root, and its scale and anchored position are then
    // reset so that values from its former parent do not distort or shift it.
    background->SetParent(root, false);
    background->transform().SetLocalScale({1, 1, 1});
    if (auto* rt = background->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
}

void Homescreen::ResetForTests() {
    _numberOfTimesHomescreenIsOpened = 0;
    goldVaultCompletedShown = false;
    lastLevelCompleted = false;
    firstEnterInMap = false;
    userDataLoaded = false;
    // Drops the listeners too, so those added by one test are not called in the next.
    OnMapSceneStarted.Clear();
}
