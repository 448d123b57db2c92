/*
 * Takes a survey from its configuration to the granted reward. Init stores a new config version
 * and resets the player's progress; Start checks the config's limits and the player's own time
 * window, then resumes from the saved status. NotDone shows the button, Done is reported to the
 * backend as RewardReadyToCollect, and the grant on the map ends in RewardCollected. remoteStatus
 * drives the button and the grant, while LocalData().RewardStatus is saved for the next start.
 * Config and LocalData load from the prefs on first use and are then cached.
 */
#include "integrations/SurveyManager.h"

#include "analytics/EvReward.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"
#include "foundation/UrlOpener.h"
#include "integrations/SurveyButton.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"
#include "shop/KShopController.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using Status = SurveyManager::SurveyRemoteStatus;

// No survey ran before this day; a clock set back further is not trusted with one.
const engine::DateTime kFirstSurveyDay = engine::DateTime(2022, 10, 26, 0, 0, 0, 0, engine::DateTimeKind::Utc);
constexpr const char* kRewardName = "SurveyReward";
constexpr const char* kThanks = "Thank you for completing the survey!";

std::string Number(Status status) { return std::to_string(static_cast<int32_t>(status)); }

}  // namespace

void SurveyConfigData::Init(const std::string& data) {
    auto parsed = engine::JsonRecord::Parse<SurveyConfigData>(data);
    if (!parsed) {
        KDebug::LogError("Survey config serialization failed: " + parsed.error());
        return;
    }
    auto stored = KPlayerPrefs::GetCollectableData<SurveyConfigData>(SurveyManager::localConfKey);
    // Only the version is compared: a config with other content but the stored Version is ignored.
    if (stored && stored->Version == parsed->Version) return;
    *this = *parsed;
    // Saved before the reset because CheckResetSurvey reads Config(), which loads from this key if
    // nothing is cached yet.
    KPlayerPrefs::SetCollectableData(SurveyManager::localConfKey, *this);
    SurveyManager::CheckResetSurvey();
}

SurveyConfigData& SurveyManager::Config() {
    if (!config_) config_ = KPlayerPrefs::GetCollectableData<SurveyConfigData>(localConfKey).value_or(SurveyConfigData{});
    return *config_;
}

SurveyManager::SurveyData& SurveyManager::LocalData() {
    if (!localData_) localData_ = KPlayerPrefs::GetCollectableData<SurveyData>(localPrefsKey).value_or(SurveyData{});
    return *localData_;
}

void SurveyManager::SurveyData::Save() const {
    KPlayerPrefs::SetCollectableData(localPrefsKey, *this);
}

// A new version restarts the survey for the player: the day count begins now and the old reward
// status is dropped. With equal versions nothing changes, so calling it at each start doesn't move
// LocalStartDate.
void SurveyManager::CheckResetSurvey() {
    SurveyData& progress = LocalData();
    const int32_t version = Config().Version;
    if (progress.Version == version) return;
    progress.RewardStatus = SurveyRemoteStatus::Failed;
    progress.LocalStartDate = TimeProvider::Current().UtcNow();
    progress.Version = version;
    progress.Save();
}

// Drops the cached copies, not the stored ones: the next Config or LocalData call reads the prefs
// again.
void SurveyManager::ResetForTests() {
    config_.reset();
    localData_.reset();
    clickedToGoForm = false;
}

void SurveyManager::DebugLine(const std::string& line) const {
    if (debugMod) engine::Log::Error(line);
}

void SurveyManager::Start() { StartCoroutine(InitSurvey()); }

bool SurveyManager::IsConfigValidNow() {
    const SurveyConfigData& config = Config();
    const engine::DateTime now = TimeProvider::Current().UtcNow();
    if (KPlayer::GetLevelScoresCount() < config.MinLevel) return false;
    if (config.Version <= 0) return false;
    if (KPlayer::GetDaysPlayed() < config.MinDaysPlayed) return false;
    // Both ends are exclusive: at exactly StartDate or EndDate the survey is not valid.
    if (!(now > config.StartDate && now < config.EndDate)) return false;
    if (!config.AllowedLangs) return false;
    bool language = false;
    for (const std::string& code : *config.AllowedLangs) language = language || code == KLocalization::activeLanguage();
    if (!language) return false;
    if (!InternetConnectivity::Check()) return false;
    return now > kFirstSurveyDay;
}

// Checks the player's own window. With a start on the 1st at 10:00 and a length of 7 days, it
// holds until just before 10:00 on the 8th.
bool SurveyManager::IsLocalValidNow() {
    const SurveyData& progress = LocalData();
    const engine::DateTime end = progress.LocalStartDate + engine::TimeSpan::FromDays(Config().SurveyDaysLength);
    return end > TimeProvider::Current().UtcNow() && progress.Version == Config().Version;
}

// The earlier of the player's window and the config's end: 7 days from the 1st with an EndDate on
// the 5th gives the 5th.
engine::DateTime SurveyManager::GetEndDateTime() {
    const engine::DateTime local = LocalData().LocalStartDate + engine::TimeSpan::FromDays(Config().SurveyDaysLength);
    return local < Config().EndDate ? local : Config().EndDate;
}

engine::Routine SurveyManager::InitSurvey() {
    DebugLine("SurveyStart: init survey started");
    // Has to precede IsLocalValidNow, which fails while the saved version differs from the
    // config's.
    CheckResetSurvey();
    if (!IsConfigValidNow()) {
        DebugLine("SurveyStart: config not valid");
        co_return;
    }
    if (!IsLocalValidNow()) {
        DebugLine("SurveyStart: local data not valid");
        co_return;
    }
    const Status stored = LocalData().RewardStatus;
    // Relies on the order of SurveyRemoteStatus: values below Done are still open and are fetched,
    // those above it are not.
    if (stored < Status::Done) {
        DebugLine("SurveyStart: survey not in done status trying to fetch status");
        co_await GetStatusForRunningSurvey();
    } else if (stored == Status::Done) {
        DebugLine("SurveyStart: survey is done trying to mark it ready for collect");
        MarkRewardReadyToTake();
    } else {
        // A reward confirmed to the backend but not granted before the game closed is granted
        // at the next map visit.
        if (stored == Status::RewardReadyToCollect) remoteStatus = Status::RewardReadyToCollect;
        DebugLine("SurveyStart: not fetching remote cuz local reward status: " + Number(stored));
        if (CheckCanGiveReward()) GiveReward();
    }
    DebugLine("SurveyStart: init survey ended with remote status: " + Number(remoteStatus) + " and local " +
              Number(LocalData().RewardStatus));
}

engine::Routine SurveyManager::GetStatusForRunningSurvey() {
    // Keeps to one fetch at a time: a second call ends here while the first is waiting.
    if (remoteStatus == Status::Fetching) co_return;
    remoteStatus = Status::Fetching;
    // After a visit to the form the button is greyed during the fetch; otherwise it is left as it
    // is until the answer.
    if (clickedToGoForm) UpdateButton();
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) {
        remoteStatus = Status::Failed;
        UpdateButton();
        co_return;
    }
    // Lives in this coroutine's frame across the await, which is why the callback can hold it by
    // reference.
    Status answer = Status::Failed;
    auto take = [&answer](Status status) { answer = status; };
    auto fetch = backend->GetPlayerSurveyRemoteStatus(take);
    co_await std::move(fetch);
    // A fetch that asked for nothing new (or was cut off) counts as failed.
    remoteStatus = answer == Status::Fetching ? Status::Failed : answer;
    DebugLine("Survey: fetched " + Number(remoteStatus));
    if (remoteStatus == Status::Done || remoteStatus == Status::RewardReadyToCollect ||
        remoteStatus == Status::RewardCollected) {
        // Saved before the backend is told, so if the game closes in between, InitSurvey finds
        // Done and tries again.
        LocalData().RewardStatus = remoteStatus;
        LocalData().Save();
        if (remoteStatus == Status::Done) MarkRewardReadyToTake();
    }
    UpdateButton();
}

void SurveyManager::MarkRewardReadyToTake() {
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) return;
    // Runs on the backend object, so the answer may come after this manager is gone; the handle
    // check covers that.
    backend->StartCoroutine(backend->SetPlayerSurveyRemoteStatus(
        Status::RewardReadyToCollect, [self = handle<SurveyManager>()] {
            SurveyManager* survey = self.get();
            if (!survey) return;
            survey->DebugLine("Survey: marked on server readyToCollect setting same locally");
            LocalData().RewardStatus = Status::RewardReadyToCollect;
            survey->remoteStatus = Status::RewardReadyToCollect;
            LocalData().Save();
            survey->UpdateButton();
            if (survey->CheckCanGiveReward()) survey->GiveReward();
        }));
}

// A refusal is not final: the status stays, and OnSceneMap or SetSurveyButton asks again.
bool SurveyManager::CheckCanGiveReward() const {
    return remoteStatus == Status::RewardReadyToCollect && !Config().Rewards.empty() &&
           KSceneLoading::IsActiveScene("SceneMap") && InternetConnectivity::Check();
}

void SurveyManager::GiveReward() {
    DebugLine("Survey: giving reward to player");
    const std::vector<Reward> rewards = Config().Rewards;
    KShopController::ClaimRewards(rewards, kRewardName, kRewardName, "", {});
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::PopupDeepLinkReward, {rewards, false, std::string(kThanks)});
    // Leaving RewardReadyToCollect makes CheckCanGiveReward false, so later map visits and button
    // registrations don't grant again.
    remoteStatus = Status::RewardCollected;
    LocalData().RewardStatus = Status::RewardCollected;
    LocalData().Save();
    if (KDBWebService* backend = KDBWebService::Instance())
        backend->StartCoroutine(backend->SetPlayerSurveyRemoteStatus(Status::RewardCollected, {}));
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvReward(kRewardName, kRewardName, pipeline->GetGroupId("", -1)));
    UpdateButton();
}

// A status set before the button exists isn't lost: UpdateButton does nothing without a button,
// and registering one applies the current status at once. A null button clears the handle.
void SurveyManager::SetSurveyButton(SurveyButton* button) {
    surveyButton = button ? button->handle<SurveyButton>() : engine::Handle<SurveyButton>();
    UpdateButton();
    if (CheckCanGiveReward()) GiveReward();
}

void SurveyManager::OnSceneMap() {
    if (CheckCanGiveReward()) GiveReward();
}

// Only NotDone offers the survey. Fetching greys the button after a form visit, and the other
// states, Failed among them, hide it.
SurveyManager::SurveyButtonStatus SurveyManager::PickButtonStatus() const {
    if (remoteStatus == Status::Fetching && clickedToGoForm) return SurveyButtonStatus::Disable;
    if (remoteStatus == Status::NotDone) return SurveyButtonStatus::Show;
    return SurveyButtonStatus::Hide;
}

void SurveyManager::UpdateButton() {
    SurveyButton* button = surveyButton.get();
    if (!button) return;
    button->UpdateButton(PickButtonStatus(), GetEndDateTime(), [self = handle<SurveyManager>()] {
        if (auto* survey = self.get()) survey->ShowSurveyPopup();
    });
}

void SurveyManager::ShowSurveyPopup() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupNow(PopupType::PopupSurvey);
}

void SurveyManager::TakeSurvey() {
    clickedToGoForm = true;
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
    std::string address = Config().UrlGroupB;
    const std::string marker = "{USER_ID}";
    const std::string player = KPlayer::GetPlayerID();
    // The search resumes after the inserted id, so an id containing the marker could not loop
    // endlessly. With id 42, "u={USER_ID}&v={USER_ID}" becomes "u=42&v=42".
    for (size_t at = address.find(marker); at != std::string::npos; at = address.find(marker, at + player.size()))
        address.replace(at, marker.size(), player);
    UrlOpener::OpenUrl(address);
}

// Each return to the game after TakeSurvey asks the backend again while the last answer was
// NotDone; any other status ends the asking.
void SurveyManager::OnApplicationFocus(bool focused) {
    if (!focused || !clickedToGoForm || remoteStatus != Status::NotDone) return;
    DebugLine("Survey: triggering fetch after coming back to game");
    StartCoroutine(GetStatusForRunningSurvey());
}
