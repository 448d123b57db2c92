/*
 * Runs one level: it sets the level up, starts play, steps the marble chains on the fixed step and
 * handles power-ups, speed-up, rewind and leaving. Start prepares state and shows the goal banner,
 * and InitStartGame then gives the paths their first chain and sets gameIsStarted, without which
 * FixedUpdate does nothing. FixedUpdate either hands over to the end-of-level code or goes through
 * RunPaths to StepPath, one path at a time. Movement is governed by shared static state: gameFlow,
 * powerUpActive, isInRewindActive and the speed table, which the mode-changing methods must keep
 * in agreement. Chains are listed in rising path position, so the first chain is the one nearest
 * the path's start.
 */
#include "gameplay/KMain.h"

#include <algorithm>
#include <cmath>

#include "analytics/EvRewindUsed.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "foundation/KGameSettings.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/BallsEnterTutorialMessage.h"
#include "foundation/messages/ChakraFillUpToMessage.h"
#include "foundation/messages/LevelRewindUsedMessage.h"
#include "foundation/messages/SecondLevelInSessionStartedMessage.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainChecker.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KMaths.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KSceneGame.h"
#include "gameplay/KShooter.h"
#include "gameplay/KStartLevelAnimation.h"
#include "gameplay/KStartLevelAnim.h"
#include "gameplay/specials/KVizozud.h"
#include "foundation/KLocalization.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/NearLossSlowDown.h"
#include "gameplay/specials/KDetachableBall.h"
#include "gameplay/specials/TempFixForDragonflyBug.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "gameplay/specials/collectables/KFlowers.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "gameplay/specials/KFrozen.h"
#include "shell/startup/KSceneLoading.h"
#include "gameplay/specials/KSpecialArenaItem.h"
#include "gameplay/specials/KSwapColor.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "levelflow/tutorials/TutorialLevels.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "player/KPlayerPrefs.h"
#include "foundation/PlatformInfo.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"
#include "ranking/RankingEventsHUD.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRacePowerUpSpawner.h"
#include "ranking/RuneRacePowerupEffector.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "player/SessionManager.h"
#include "shell/KDebug.h"

KMain::PauseState KMain::isGamePaused;
KMain::GameFlow KMain::gameFlow = KMain::GameFlow::STANDING;
KMain::PowerUpType KMain::powerUpActive = KMain::PowerUpType::NO;
bool KMain::isInRewindActive = false;
bool KMain::PopupTimeIsUpShown = false;
// One flag for each chain of the path being stepped; StepPath refills it for the next path, so an
// index means nothing outside that step.
std::vector<bool> KMain::collisionHandled;
int32_t KMain::lastSpecialArenaItemsSet = 0;

// Positive speeds run towards the path's end and negative ones back to its start. SetSpeedTable
// overwrites these values, all but MinorSlowSpeed.
int32_t KMain::ForwardSpeed = 30;
int32_t KMain::BackwardSpeed = -30;
int32_t KMain::SlowSpeed = 15;
int32_t KMain::MinorSlowSpeed = 17;
int32_t KMain::RewindSpeed = -120;
int32_t KMain::BackwardAfterInsertSpeed = -150;
int32_t KMain::BackwardAfterNoComboSpeed = -60;
int32_t KMain::StartGameSpeed = 500;
int32_t KMain::SpeedUpSpeed = 750;
int32_t KMain::EndGameSpeed = 250;
int32_t KMain::InsertBallIncreaseSpeed = 20;
int32_t KMain::NoComboIncrease = 20;
int32_t KMain::ComboBackwardDecreaseSpeed = 20;
int32_t KMain::ComboBackwardMinSpeed = -275;

// A negative value means not worked out yet; GetBallSizeInPath fills it on first use.
int32_t KMain::ballSizeInPath = -1;

namespace {

constexpr const char* kRollLoop = "BallRollIn";

// Rewind, speed-up and the level's opening share this one loop name, so an "off" from one of them
// is also an "off" for the others.
void RollingLoop(bool on) {
    auto* audio = KSingletoneAudioController::Instance();
    if (!audio) return;
    if (on)
        audio->PlayAndAddSoundLoop(kRollLoop);
    else
        audio->CheckAndStopSoundLoop(kRollLoop);
}

// The length is a number of path points, the same unit as positionInPath, so the two can be
// compared directly.
int32_t PathLength(const KLevelPath& path) {
    return static_cast<int32_t>(path.pathCordinatesArray.size());
}

// The front-most marble of the path: an emptied chain at the front (a dragonfly that left it)
// must not read as a cleared board.
KBall* LastBallOfPath(const KLevelPath& path) {
    return path.GetLastBallInPath();
}

}  // namespace

// --- Statics ----------------------------------------------------------------------------------

void KMain::PauseState::Set(PauseReason reason, bool on) {
    // The reason's value serves as a bit mask, so several reasons can hold the pause together and
    // lifting one leaves the rest in force.
    const auto bit = static_cast<uint32_t>(reason);
    reasons_ = on ? (reasons_ | bit) : (reasons_ & ~bit);
}

void KMain::PauseState::ClearForRewind() {
    // Reasons outside this list stay set, so a rewind does not resume a game that is also paused
    // for something else.
    for (auto reason :
         {PauseReason::RewindPopup, PauseReason::Freeze, PauseReason::Blast, PauseReason::Unnamed})
        Set(reason, false);
}

// Spacing between touching marbles, in path points. It rounds to the nearest point instead of
// cutting off: a marble 0.62 wide on points 0.02 apart gives 31 even if the division lands
// slightly below it. The result is kept, so later changes to either input are not picked up.
int32_t KMain::GetBallSizeInPath() {
    if (ballSizeInPath < 0)
        ballSizeInPath =
            static_cast<int32_t>(std::lround(KMaths::GetDubleRadiusOfBall() / KMetaData::pathPointSpacing));
    return ballSizeInPath;
}

// Zero or a negative value picks the fixed table; a positive one is the forward speed from which
// the others are derived. With s = 30: backward -50, slow 15, after insert -150, after no combo
// -60, start 450, speed-up 660 and end 360.
void KMain::SetSpeedTable(int32_t s) {
    if (s <= 0) {
        ForwardSpeed = 30;
        BackwardSpeed = -45;
        SlowSpeed = 15;
        RewindSpeed = -160;
        BackwardAfterInsertSpeed = -150;
        BackwardAfterNoComboSpeed = -60;
        StartGameSpeed = 500;
        SpeedUpSpeed = 500;
        EndGameSpeed = 375;
        InsertBallIncreaseSpeed = NoComboIncrease = ComboBackwardDecreaseSpeed = 20;
    } else {
        ForwardSpeed = s;
        // The fraction is cut off before the sign is applied, so s = 20 gives -33.
        BackwardSpeed = -static_cast<int32_t>(static_cast<float>(s) * 5.0f / 3.0f);
        SlowSpeed = s / 2;
        RewindSpeed = -160;
        BackwardAfterInsertSpeed = -5 * s;
        BackwardAfterNoComboSpeed = -2 * s;
        StartGameSpeed = 15 * s;
        SpeedUpSpeed = 22 * s;
        EndGameSpeed = 12 * s;
        // The whole-number division comes first, so the result is always even: s = 30 gives 20,
        // and s = 20 gives 12, not 13.
        InsertBallIncreaseSpeed = NoComboIncrease = ComboBackwardDecreaseSpeed = (s / 3) * 2;
    }
    ComboBackwardMinSpeed = -275;
}

// Entering FORWARD also drops the active power-up. Code that wants a power-up to last must
// therefore not pass through FORWARD after setting it.
void KMain::GF(GameFlow flow) {
    gameFlow = flow;
    if (flow == GameFlow::FORWARD) powerUpActive = PowerUpType::NO;
}

void KMain::rewindActive(bool on) {
    // Only a change touches the loop: a repeated "off" must not cut a loop someone else plays.
    if (isInRewindActive == on) return;
    isInRewindActive = on;
    RollingLoop(on);
}

// These statics outlive any one KMain, so a test would otherwise inherit the state of the test
// before it. The speeds repeat the initial values at the top and must be changed together with
// them.
void KMain::ResetForTests() {
    isGamePaused.Clear();
    gameFlow = GameFlow::STANDING;
    powerUpActive = PowerUpType::NO;
    isInRewindActive = false;
    PopupTimeIsUpShown = false;
    collisionHandled.clear();
    lastSpecialArenaItemsSet = 0;
    ForwardSpeed = 30;
    BackwardSpeed = -30;
    SlowSpeed = 15;
    MinorSlowSpeed = 17;
    RewindSpeed = -120;
    BackwardAfterInsertSpeed = -150;
    BackwardAfterNoComboSpeed = -60;
    StartGameSpeed = 500;
    SpeedUpSpeed = 750;
    EndGameSpeed = 250;
    InsertBallIncreaseSpeed = 20;
    NoComboIncrease = 20;
    ComboBackwardDecreaseSpeed = 20;
    ComboBackwardMinSpeed = -275;
    KPopupLevelRewind::Opened = false;
    KPopupLevelRewind::accidentalClickCounter = 0;
    KPopupLevelFailed::lossRecorded = false;
}

// Leaves out dead handles and paths without a chain list, which is why the loops over this result
// use chainOfAllBalls without testing it. The list is a fresh one on each call, so callers can
// walk it freely.
KMain::PathList KMain::Paths() const {
    PathList paths;
    for (const auto& handle : levelPaths)
        if (auto* path = handle.get(); path && path->chainOfAllBalls) paths.push_back(path);
    return paths;
}

// --- Set-up -----------------------------------------------------------------------------------

void KMain::Start() {
    // Set-up happens once per object. The flag is raised before any work, so a second call changes
    // nothing, not even the counters or the life taken at the end.
    if (setUpDone_) return;
    setUpDone_ = true;
    if (auto* audio = KSingletoneAudioController::Instance()) audio->ResetActiveSoundLoopsDict();
    coinsUsedCounter = 0;
    boosterUsedCounter = 0;
    if (auto* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(false);
    listOfCreatedBoosters.clear();
    stats = std::make_shared<LevelStatsForQuest>();
    nearLossSlowDown = std::make_shared<NearLossSlowDown>(RedAlertShadow, TutorialLevels::Instance());
    // The popups keep these two values in statics, so they would carry over from the level played
    // before.
    KPopupLevelRewind::accidentalClickCounter = 0;
    KPopupLevelFailed::lossRecorded = false;
    specialArenaItemsInLevel(0);
    KDetachableBall::unchainedCntr = 0;
    if (KMetaData::GetCurrentLevelType() == LevelType::DRAGONFLY && KGameSettings::tempDragonflyFix)
        gameObject().GetOrAddComponent<TempFixForDragonflyBug>();
    isGamePaused.Clear();
    powerUpActive = PowerUpType::NO;
    gameFlow = GameFlow::STANDING;
    // Uses the setter, not the bare flag, so a rewind left active by the previous level also has
    // its rolling loop switched off.
    rewindActive(false);
    PopupTimeIsUpShown = false;
    rewindTestingStartPrice = 0;
    rewindAdWatchedForThisLevel = false;
    rewindCounter = 0;
    KSpecialArenaItem::CreateIndexList();
    if (KHUD* hud = KHUD::Instance())
        if (RankingEventsHUD* ranking = hud->rankingEventsHUD.get()) ranking->ShowForLevel();
    KFrozen::Initialize(currentLevel);
    if (KSwapColor::IsSwapColorLevel(currentLevel)) KSwapColor::InitSwapColor();
    ShowOnLevelStart();
}

void KMain::ShowOnLevelStart() {
    if (KArenaData::arenaPlaying) {
        if (KArenaData::arenaLives() <= 0 && !KArenaData::ArenaInfinityLivesPlayON() && !PlatformInfo::IsEditor())
            KSceneLoading::LoadScene("HomescreenScene");
        // Logged when the arena names a level this game does not have.
        (void)KArena::GetLevelData(KArenaData::arenaLevelNumber);
        KArenaData::RemoveArenaLife();
        ShowGoalBanner();
        return;
    }
    if (KPlayer::GetPlayerLives() <= 0) {
        // The life is still asked for below; with none left nothing is taken.
        KSceneLoading::LoadScene("HomescreenScene");
    }
    // The text handed over joins level and difficulty: level 12 with difficulty 2 gives
    // "LevelStarted12;2".
    KPlayer::RemovePlayerLife("LevelStarted" + std::to_string(currentLevel.levelIndex) + ";" +
                              std::to_string(currentLevel.levelDifficulty));
    ShowGoalBanner();
}

// The banner is optional. Without a HUD, its in-game root, the template or the component, the
// method returns quietly and the level carries on.
void KMain::ShowGoalBanner() {
    KHUD* hud = KHUD::Instance();
    engine::GameObject* root = hud ? hud->HUDInGame.get() : nullptr;
    if (!root) return;
    engine::GameObject* object = engine::Templates::Instantiate(KStartLevelAnim::kTemplateName, root);
    KStartLevelAnim* banner = object ? object->GetComponent<KStartLevelAnim>() : nullptr;
    if (!banner) return;
    auto write = [](engine::Handle<engine::Text>& text, const std::string& value) {
        if (auto* t = text.get()) t->SetText(value);
    };
    // The sprite numbers follow the banner's own order, not the order of these cases. Level types
    // with no case keep whatever the template shows.
    switch (KMetaData::GetCurrentLevelType()) {
        case LevelType::DESTROY_ALL:
            write(banner->description, KLocalization::Get("clear_all"));
            write(banner->amount, KLocalization::Get("clear_all"));
            banner->SetLevelSprite(0);
            break;
        case LevelType::TIMED:
            write(banner->description, KLocalization::Get("surpass_the_time"));
            write(banner->amount, KHUD::FloatSecondsToTimeFormat(currentLevel.timeToCompleteLevel));
            banner->SetLevelSprite(3);
            break;
        case LevelType::DRAGONFLY:
            write(banner->description, KLocalization::Get("tutorial_dragonfly"));
            write(banner->amount, "x" + std::to_string(currentLevel.dragonflyToCollect));
            banner->SetLevelSprite(1);
            break;
        case LevelType::VIZOZUD: {
            write(banner->description, KLocalization::Get("beat_the_boss"));
            const int32_t stands = KVizozud::GetNumerOfStandsLeft();
            // With no stands left the amount keeps the template's text, so "x0" is never shown.
            if (stands > 0) write(banner->amount, "x" + std::to_string(stands));
            banner->SetLevelSprite(2);
            break;
        }
        default:
            break;
    }
}

// A second call returns at once, so the paths never get a second opening chain from here. Start
// should have run before it, since it creates nearLossSlowDown and clears the flow and power-up
// state this method builds on.
void KMain::InitStartGame() {
    if (gameIsStarted) return;
    if (auto* shooter = KShooter::Instance()) shooter->CreateBallForShooter();
    // While this is set, CheckSpeedUp cannot enter speed-up mode, so the opening rush is not
    // overridden by it.
    IsStartSlowDownOn = true;

    const auto& firstBalls = KGameSettingsTables::predefinedFirstEnteringBalls();
    const auto predefined = firstBalls.find(currentLevel.levelIndex);
    // Counts the lists handed out so far, so the predefined lists go to the paths in order. With
    // two lists and three paths, the third path gets none.
    size_t nextList = 0;
    const bool dragonfly = KMetaData::GetCurrentLevelType() == LevelType::DRAGONFLY;
    for (auto* path : Paths()) {
        // The path needs a chain before the first step, because the speed methods act on the first
        // chain and have nothing to move on a path without one.
        auto chain = path->chainOfAllBalls->NewChain();
        path->chainOfAllBalls->AddFirst(chain);
        chain->SetSlowDownBEGINNING(StartGameSpeed, ForwardSpeed);
        chain->causeOfMovement = KChain::CauseOfMovement::FORWARD;
        // One checker runs for each path. It is given a handle instead of the bare pointer.
        if (nearLossSlowDown) StartCoroutine(nearLossSlowDown->PeriodicallyCheck(path->handle<KLevelPath>()));
        auto& entering = path->predefinedFirstEnteringBallsForThisLevel;
        // Cleared first, so a path with neither a dragonfly entry nor a predefined list does not
        // keep one from earlier.
        entering.reset();
        // Dragonfly levels use only the level's first marble type here and ignore the predefined
        // table, even if it has an entry for this level.
        if (dragonfly) {
            if (!currentLevel.typeOfballs.empty())
                entering = std::vector<KBallType>{currentLevel.typeOfballs.front()};
        } else if (predefined != firstBalls.end() && nextList < predefined->second.size()) {
            entering = predefined->second[nextList++];
        }
    }

    SetDefaultForwardMovement();
    // Power-up times are set relative to timeSinceLevelStarted, so this fixes the first
    // appearances from the moment play begins.
    StartPowerUpChecking();
    comboCounter = 0;
    SendStartChakraFill();
    inGameCollectableSpawnSystem = std::make_shared<InGameCollectableSpawnSystem>();
    inGameCollectableSpawnSystem->Init();
    // Stays empty on levels that give no shooter currency; Update tests for that.
    shooterCollectableSpawnSystem.reset();
    if (ShooterManager::Instance().CanCollectShooterCurrencyThisLevel()) {
        shooterCollectableSpawnSystem = std::make_shared<ShooterCollectableSpawnSystem>();
        shooterCollectableSpawnSystem->Init();
    }
    // The rune race and the flowers are alternatives: a level that scores for the race does not
    // start the flowers here.
    if (RuneRace::CanScoreOnLevel(currentLevel.levelIndex))
        StartRuneRace();
    else
        KFlowers::StartInit();
    // Lets FixedUpdate run. It comes after the chains, the flow and the power-up times are in
    // place, so the first step finds them ready.
    gameIsStarted = true;
    strikeCounter = 0;
    // Called for its effect only: it creates and resets the timer before play needs it.
    TimerInstance();
    QueueSpecialLevelIntro();
    StartCoroutine(WaitForBallsToEnter());
    StartCoroutine(PlayRollingSound());
}

// Clears what an earlier race left behind before building anew. The old spawner is destroyed and
// its handle emptied, so a missing template leaves no spawner rather than a stale one.
void KMain::StartRuneRace() {
    RuneRace::ClearPowerUpActivation();
    RuneRacePowerupEffector::ClearFlags();
    if (auto* old = runeRaceSpawner.get()) engine::GameObject::Destroy(old);
    runeRaceSpawner = {};
    // No skin, or a skin without a "Spawner" entry, ends in an empty name and the error below. The
    // power-up spawner is set up all the same.
    auto skin = KPlayer::GetSkin(KSkinEvent::JewelCarnival);
    const std::string name = skin ? skin->GetTemplate("Spawner") : "";
    if (!name.empty() && engine::Templates::Has(name)) {
        if (engine::GameObject* spawner = engine::Templates::Instantiate(name)) runeRaceSpawner = spawner->handle();
    } else {
        engine::Log::Error("Missing rune race spawner template");
    }
    auto* powerUps = gameObject().GetOrAddComponent<RuneRacePowerUpSpawner>();
    powerUps->Init(levelPaths);
}

void KMain::QueueSpecialLevelIntro() {
    const int32_t level = KMetaData::CurrentLevel();
    const auto& special = KGameSettings::speciallevels();
    if (std::find(special.begin(), special.end(), level) == special.end()) return;
    const auto& scores = KPlayer::GetLevelScores();
    const auto stored = scores.find(level);
    // A level with no stored score counts as zero stars, so a first visit queues the popup too.
    const int32_t held = stored == scores.end() ? 0 : stored->second.starsCollected;
    // With every star held there is no reward left to tell of.
    if (held > 2) return;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupSpecialLevel, {held});
}

// Sends at most one starting fill. A premium shooter begins full and leaves any saved fill
// untouched for a later level.
void KMain::SendStartChakraFill() {
    auto& bus = CustomEventSystem::Notifier::Instance();
    if (ShooterManager::Instance().IsPremiumShooterSelected()) {
        bus.Notify(CustomEventSystem::ChakraFillUpToMessage(1, true));
        return;
    }
    const bool arena = KArenaData::arenaPlaying;
    const int32_t level = arena ? KArenaData::arenaLevelIndex : currentLevel.levelIndex;
    auto fills = KPlayerPrefs::GetChakraChargeStartFill();
    // Level and arena flag must both match, since an arena index and an ordinary level index can
    // be the same number.
    const auto entry = std::find_if(fills.begin(), fills.end(),
                                    [&](const LevelDataChakra& e) { return e.Level == level && e.Arena == arena; });
    if (entry == fills.end()) return;
    // Copied out before the erase below, which makes the iterator invalid.
    const float fill = entry->Fill;
    // Spent before the fill goes out, so a fill that ends the level early cannot be used twice.
    fills.erase(entry);
    KPlayerPrefs::SetChakraChargeStartFill(fills);
    bus.Notify(CustomEventSystem::ChakraFillUpToMessage(fill, true));
}

engine::Routine KMain::WaitForBallsToEnter() {
    // Lowered here so that a level played earlier cannot end the wait at once. Until it is raised
    // again, SetSpeedByGameFlow does nothing as well.
    KChain::ballsEntered = false;
    while (!KChain::ballsEntered) co_await engine::NextFrame();
    // The streak's mines land before play goes on.
    if (MinesLuckyStreak* lucky = MinesLuckyStreak::Current()) co_await lucky->ShowLuckyStreakInLevelSplash();
    CustomEventSystem::Notifier::Instance().Notify(BallsEnterTutorialMessage{});
    SessionManager::IncrementLevelsInSession();
    const auto& owned = KPlayer::boosters;
    // Stocked means at least three of each of the first three boosters: 3, 3, 2 is not enough. The
    // size test comes first, so a short list is never read past its end and counts as not stocked.
    const bool stocked = owned.size() >= 3 && owned[0] >= 3 && owned[1] >= 3 && owned[2] >= 3;
    // The count is read after this level has been added to it, so the message waits for the second
    // level of a session.
    if (SessionManager::GetLevelsPlayedInSession() > 1 && !SessionManager::GetIsBoosterPackOfferShown() &&
        !stocked) {
        CustomEventSystem::Notifier::Instance().Notify(
            CustomEventSystem::SecondLevelInSessionStartedMessage{});
        SessionManager::BoosterPackOfferShown();
    }
}

engine::Routine KMain::PlayRollingSound() {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    // Waits in steps of two frames while any pause reason holds, so the loop does not start under
    // an open pause.
    while (isGamePaused) {
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
    }
    RollingLoop(true);
}

// Finds or adds the timer on first use. The reset happens only when the handle is filled, so
// calling this during play does not restart the clock.
KLevelTimer* KMain::TimerInstance() {
    if (!timerInstance) {
        auto* timer = gameObject().GetComponent<KLevelTimer>();
        if (!timer) timer = gameObject().AddComponent<KLevelTimer>();
        timer->ResetTimer();
        timerInstance = timer->handle<KLevelTimer>();
    }
    return timerInstance.get();
}

// --- The fixed step ---------------------------------------------------------------------------

void KMain::FixedUpdate() {
    // The pause covers the end-of-level handling and the rechaining as well, not just movement.
    if (isGamePaused || !gameIsStarted) return;
    if (stats) stats->destroyerBallType = KBallType::any;
    if (KSwapColor::IsSwapColorLevel(currentLevel)) KSwapColor::SwapColor();
    // While the rewind or time-up popup is up, an ended game takes the other branch: the paths
    // still step, but StepPath feeds no new marbles.
    if (KEndLevel::IsEndGame() && !KPopupLevelRewind::Opened && !PopupTimeIsUpShown) {
        // A timed level that ended in anything but a loss goes straight to the completion popup.
        // Other endings, wins included, go through the end-game marble handling.
        const bool timedWin = KMetaData::GetCurrentLevelType() == LevelType::TIMED &&
                              KEndLevel::GetEndGameCause() != KEndLevel::EndGameCause::LOOSE;
        if (timedWin) {
            KSceneGame::OpenPopupLevelComplete();
        } else {
            KEndLevel::HandleEndGameBallsEntering();
        }
    } else {
        // In FORWARD flow there is nothing to end, because GF has already dropped the power-up.
        if (gameFlow != GameFlow::FORWARD) CheckEndOfPowerUpAndRewind();
        RunPaths();
    }
    // Runs once after all paths are done, and also during the end-of-level handling.
    KRechainer::RechainWithoutDestroyedBalls_All();
}

void KMain::CheckEndOfPowerUpAndRewind() {
    // Two things end a power-up: its time limit falling below the timer's unblocked time, or the
    // paths running out of marbles.
    if (powerUpActive != PowerUpType::NO &&
        (powerUpTimeLeft < TimerInstance()->timeNoBoosterBlocking || KEndLevel::NoBallsOnPath()))
        DeactivatePowerUp();
    // Tested after the power-up, not instead of it. If both end in one step, DeactivatePowerUp
    // leaves the flow alone during the rewind and this block then sets it to forward.
    if (isInRewindActive && RewindHasEnded()) {
        MoveFirstChainsForward(ForwardSpeed, true);
        if (auto* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(true);
        SetDefaultForwardMovement();
    }
}

// The rewind is over once the front marble of every path is at or before the halfway point. On
// 1000 points, position 500 is done and 501 is not. A path without marbles counts as done.
bool KMain::RewindHasEnded() const {
    for (auto* path : Paths()) {
        const KBall* last = LastBallOfPath(*path);
        if (last && last->positionInPath > PathLength(*path) / 2) return false;
    }
    return true;
}

void KMain::RunPaths() {
    // Comes before the paths are stepped, so a speed chosen here already applies to this step's
    // movement.
    CheckSpeedUp();
    bool firstPass = true;
    const bool charms = !currentLevel.flowerAppearanceTimeInLevel.empty();
    for (auto* path : Paths()) {
        StepPath(*path, firstPass);
        firstPass = false;
        if (charms) KFlowers::CheckFlowers();
    }
}

namespace {

// A chain has a step of its own only while it moves in a special way; on most steps none has,
// and then the list is not copied (under its lock) just to call nothing.
bool AnyChainHas(const KChainOfChains& chains, KChain::UpdateDelegate KChain::*step) {
    for (auto* node = chains.First(); node; node = node->Next())
        if ((*node->Value()).*step) return true;
    return false;
}

}  // namespace

// The order matters: feed and move the marbles first, then test the shot against their new
// positions, then resolve combos and collisions, and check the chains last. Testing the shot
// earlier would compare it with places the marbles have already left.
void KMain::StepPath(KLevelPath& path, bool firstPass) {
    auto chains = path.chainOfAllBalls;
    // The hooks run over a copy of the list, so a hook may add or remove chains without upsetting
    // the walk.
    if (AnyChainHas(*chains, &KChain::myFixedUpdateBefore))
        for (const auto& chain : chains->ToArray()) chain->MyFixedUpdateBefore();
    if (!KEndLevel::IsEndGame()) path.ControlInsertingBalls(firstPass);
    path.MoveAllBalls();
    // Taken again after feeding and moving, so the steps below use the list the path holds now.
    chains = path.chainOfAllBalls;
    if (shooterFlyingBall) {
        // The check clears shooterFlyingBall when the shot has left the field, so the pointer may
        // be used only in the branches after it. A shot that hit nothing ends both the combo and
        // the strike.
        if (!CheckIsBallOnMap(shooterFlyingBall)) {
            comboCounter = 0;
            strikeCounter = 0;
        } else if (shooterFlyingBall->ballState == KBall::BallState::FLYINGINPATH) {
            // Only the path that was hit may finish the fitting. A shot still FLYING is tested
            // against each path in turn.
            if (collidedLevelPath == &path) chains->CheckIfFlyingBallEndedFitting();
        } else if (shooterFlyingBall->ballState == KBall::BallState::FLYING) {
            chains->CheckIfFlyingBallStartedColiding(firstPass);
        }
    }
    // Sized only now because fitting a shot can change the number of chains.
    collisionHandled.assign(static_cast<size_t>(chains->Count()), false);
    chains->CheckComboAndCollision(false);
    UpdateEverySec();
    if (AnyChainHas(*path.chainOfAllBalls, &KChain::myFixedUpdateAfter))
        for (const auto& chain : path.chainOfAllBalls->ToArray()) chain->MyFixedUpdateAfter();
    KChainChecker::CheckEverything(*path.chainOfAllBalls);
}

void KMain::UpdateEverySec() {
    const float step = engine::Time::fixedDeltaTime();
    timeSinceLevelStarted += step;
    accumulator += step;
    if (accumulator >= 1.0f && !currentLevel.powerUpArray.empty()) CheckPowerUps();
}

void KMain::Update() {
    // Only the collectable spawners run per frame; the rest of the level runs on the fixed step.
    if (isGamePaused) return;
    if (inGameCollectableSpawnSystem) inGameCollectableSpawnSystem->Update();
    if (shooterCollectableSpawnSystem) shooterCollectableSpawnSystem->Update();
}

// --- Field, marbles, leaving ------------------------------------------------------------------

bool KMain::CheckIsBallOnMap(KBall* ball) {
    if (!ball) return false;
    const engine::Vector3 p = ball->transform().position();
    // The edges belong to the field, and z plays no part.
    if (p.x >= -10.32f && p.x <= 10.32f && p.y >= -6.32f && p.y <= 6.32f) return true;
    // A marble parked at the dead-ball position lies outside the field on purpose and still counts
    // as present, so it is not returned to the pool. The limit on the squared distance allows
    // about 0.00001 units of rounding.
    const engine::Vector3 dead = KGameSettings::positionOfDeadBalls;
    const float dx = p.x - dead.x, dy = p.y - dead.y, dz = p.z - dead.z;
    if (dx * dx + dy * dy + dz * dz < 1e-10f) return true;
    if (ball->Type() == KBallType::colorBomb_ball) {
        if (auto* audio = KSingletoneAudioController::Instance()) audio->StopSoundLoop("ColorBombFuse");
    }
    if (auto* pool = KBallPool::InstanceShooter()) pool->ReturnToBallPool(ball);
    // Without this the next step would go on treating a pooled marble as the shot in flight.
    if (shooterFlyingBall == ball) shooterFlyingBall = nullptr;
    return false;
}

// Covers only marbles held by chains, path by path; the shot in flight and the two in the shooter
// are not included.
std::vector<KBall*> KMain::GetAllBallsOnScreen() const {
    std::vector<KBall*> balls;
    for (auto* path : Paths())
        for (const auto& chain : path->chainOfAllBalls->ToArray())
            for (KBall* ball : chain->ToArray()) balls.push_back(ball);
    return balls;
}

// Path marbles go to the path pool and shooter marbles to the shooter pool. The chains refer to
// marbles by pointer, so they are emptied too and no pooled marble stays listed.
void KMain::DestroyAllBalls() {
    for (auto* path : Paths()) {
        for (const auto& chain : path->chainOfAllBalls->ToArray()) {
            for (KBall* ball : chain->ToArray())
                if (auto* pool = KBallPool::InstancePath()) pool->ReturnToBallPool(ball);
            chain->Clear();
        }
        path->chainOfAllBalls->Clear();
    }
    auto* shooterPool = KBallPool::InstanceShooter();
    // Takes the pointer by reference and clears it even without a pool, so neither KMain nor the
    // shooter keeps a marble that was given back.
    auto giveBack = [&](KBall*& ball) {
        if (ball && shooterPool) shooterPool->ReturnToBallPool(ball);
        ball = nullptr;
    };
    giveBack(shooterFlyingBall);
    if (auto* shooter = KShooter::Instance(); shooter && shooter->innerShooter) {
        giveBack(shooter->innerShooter->currentBallToShoot);
        giveBack(shooter->innerShooter->nextBallToShoot);
    }
}

void KMain::IdiUMapu() {
    DestroyAllBalls();
    KEndLevel::Break();
    // Must follow DestroyAllBalls, which still needs both pools to hand the marbles back.
    KBallPool::ClearAndDropBoth();
    KSceneLoading::LoadScene("HomescreenScene");
}

bool KMain::AllBallsAreInHole() const {
    for (auto* path : Paths()) {
        const auto* first = path->chainOfAllBalls->First();
        if (first && first->Value()->Count() > 0) return false;
    }
    return true;
}

// Joins neighbouring chains that touch when one of them is being pulled back by a combo. Touching
// means exactly one marble size apart: with a size of 31, a last marble at 400 meets a first
// marble at 431, while 432 is still a gap.
void KMain::FixCombiningAfterBallInserting(KLevelPath& levelPath) {
    auto& chains = *levelPath.chainOfAllBalls;
    using Cause = KChain::CauseOfMovement;
    for (auto* node = chains.First(); node && node->Next(); node = node->Next()) {
        auto& earlier = *node->Value();
        auto& later = *node->Next()->Value();
        // An empty chain has no end marble to measure from, so the pair is passed over.
        if (!earlier.LastBall() || !later.FirstBall()) continue;
        if (later.FirstBall()->positionInPath - earlier.LastBall()->positionInPath != GetBallSizeInPath())
            continue;
        if (earlier.causeOfMovement == Cause::COMBOBACKWARD)
            chains.CombineWithNext(node);
        else if (later.causeOfMovement == Cause::COMBOBACKWARD)
            chains.CombineWithPrevious(node->Next());
    }
}

// --- Game flow and speeds ---------------------------------------------------------------------

void KMain::IsInSpeedUpMode(bool on) {
    // As in rewindActive, only a real change may touch the shared loop.
    if (isInSpeedUpMode == on) return;
    isInSpeedUpMode = on;
    RollingLoop(on);
}

void KMain::SetDefaultForwardMovement() {
    GF(GameFlow::FORWARD);
    powerUpActive = PowerUpType::NO;
    rewindActive(false);
    IsInSpeedUpMode(false);
}

void KMain::SetGameFlowByPowerUpActive() {
    // A rewind keeps its own flow even if a power-up ends meanwhile; CheckEndOfPowerUpAndRewind
    // sets the flow when the rewind is over.
    if (isInRewindActive) return;
    switch (powerUpActive) {
        case PowerUpType::NO:
            GF(GameFlow::FORWARD);
            break;
        case PowerUpType::REVERSE:
            GF(GameFlow::BACKWARD);
            break;
        case PowerUpType::SLOW:
            GF(GameFlow::SLOW);
            break;
        case PowerUpType::STOP:
            GF(GameFlow::STANDING);
            break;
        // This power-up does not affect movement, so the current flow stays.
        case PowerUpType::PLUS5:
            break;
    }
    TimerInstance()->SpecialBlock = false;
}

void KMain::SetSpeedByGameFlow() {
    // Until the marbles have entered, the chains keep the opening speed that InitStartGame gave
    // them.
    if (!KChain::ballsEntered) return;
    // One flag for all paths: a chain still pulled back on one path delays settling the series for
    // the others too.
    bool comboRunning = false;
    for (auto* path : Paths()) {
        path->chainOfAllBalls->SetSpeedByGameFlow();
        // Read in place: nothing changes the list while it is read.
        for (auto* node = path->chainOfAllBalls->First(); node && !comboRunning; node = node->Next())
            comboRunning = node->Value()->causeOfMovement == KChain::CauseOfMovement::COMBOBACKWARD;
    }
    // The combo series is settled once nothing is pulled back any more.
    if (!comboRunning) SettleComboSeries();
}

// Drives the chain nearest the start of each path. Without stopOthers the chains ahead keep
// whatever movement they have, such as a combo pull.
void KMain::MoveFirstChainsForward(int32_t speed, bool stopOthers) {
    for (auto* path : Paths()) {
        auto* first = path->chainOfAllBalls->First();
        for (auto* node = first; node; node = node->Next()) {
            if (node == first)
                node->Value()->SetSetSpeedForward(speed);
            else if (stopOthers)
                node->Value()->SetStop();
        }
    }
}

// Tells how far the most advanced marble has come, on a scale of 0 to 100: point 450 of 1500 gives
// 30. The worst path decides, and a path without marbles counts as 0.
float KMain::GetMaxPositionOfLastBallInPathPercentage() const {
    const auto paths = Paths();
    if (paths.empty()) return 2.0f;
    float highest = 0;
    for (auto* path : paths) {
        const KBall* last = LastBallOfPath(*path);
        // At least 1, so a path without points cannot cause a division by zero.
        const int32_t length = std::max(PathLength(*path), 1);
        const float p =
            100.0f * static_cast<float>(last ? last->positionInPath : 0) / static_cast<float>(length);
        highest = std::max(highest, p);
    }
    return highest;
}

bool KMain::AreAllChainsSimpleMovement() const {
    // Read in place: asking changes nothing.
    for (auto* path : Paths())
        for (auto* node = path->chainOfAllBalls->First(); node; node = node->Next())
            if (!node->Value()->IsSimpleMovement()) return false;
    return true;
}

bool KMain::SpeedUpModeCondition() const {
    if (GetMaxPositionOfLastBallInPathPercentage() >= currentLevel.percentageForStartingSpeedUp) return false;
    const LevelType type = KMetaData::GetCurrentLevelType();
    // Other level types may speed up whenever the marbles are far enough back; the feeding time
    // below matters only for these two.
    if (type != LevelType::DESTROY_ALL && type != LevelType::DRAGONFLY) return true;
    const KLevelTimer* timer = timerInstance.get();
    // With 60 seconds of feeding, 56 seconds forward leaves 4 and allows the speed-up, while 57
    // leaves 3 and does not. A missing timer counts as no time used.
    const float feedingLeft =
        static_cast<float>(currentLevel.timeForInsertingBalls) - (timer ? timer->timeFORWARD : 0.0f);
    return feedingLeft > 3.0f;
}

void KMain::CheckSpeedUp() {
    // Makes sure the timer exists, because SpeedUpModeCondition reads the handle without creating
    // it.
    TimerInstance();
    if (!isInSpeedUpMode) {
        if (IsStartSlowDownOn || !AreAllChainsSimpleMovement() || !SpeedUpModeCondition()) return;
        // These two calls switch speed-up off and put the first chains at normal speed, so the
        // mode and its speed have to be set after them.
        SetDefaultForwardMovement();
        DeactivatePowerUp();
        IsInSpeedUpMode(true);
        if (auto* hud = KHUD::Instance()) {
            for (auto* path : Paths()) {
                const auto& points = path->pathCordinatesArray;
                // Places the label at point 3000, or at the last point of a shorter path. The path
                // needs at least one point.
                const auto& at = points[std::min<size_t>(3000, points.size() - 1)];
                // Labelled "clear_bonus" in white by the HUD's combo code -4.
                hud->IncreseScore(2000, {at[0], at[1], 0}, "", engine::Color::White(), "speedUp", -4, false);
            }
        }
        SpeedUpModeSpeed = SpeedUpSpeed;
        MoveFirstChainsForward(SpeedUpSpeed, true);
        return;
    }
    // Once no more marbles are due the mode ends at once, without slowing down gradually, and the
    // chains ahead are not stopped.
    if (!KEndLevel::CheckIfShouldInsertBalls()) {
        IsInSpeedUpMode(false);
        MoveFirstChainsForward(ForwardSpeed, false);
    } else if (GetMaxPositionOfLastBallInPathPercentage() > currentLevel.percentageForEndingSpeedUp) {
        // Slows by 8 a step once the marbles pass the ending mark. From 750 down to a forward
        // speed of 30 takes 90 steps; the value is held at ForwardSpeed, never below it.
        SpeedUpModeSpeed -= 8;
        if (ForwardSpeed >= SpeedUpModeSpeed) {
            SpeedUpModeSpeed = ForwardSpeed;
            IsInSpeedUpMode(false);
        }
        MoveFirstChainsForward(SpeedUpModeSpeed, false);
    } else {
        // Short of the ending mark the full speed applies. SpeedUpModeSpeed is not refilled, so a
        // later slowdown goes on from where the last one stopped.
        MoveFirstChainsForward(SpeedUpSpeed, true);
    }
}

// --- Power-ups ------------------------------------------------------------------------------

float KMain::RandomBetween(float earliest, float latest) {
    if (latest < earliest) std::swap(earliest, latest);
    return earliest + (latest - earliest) * random.Value();
}

void KMain::StartPowerUpChecking() {
    powerUpTimes.clear();
    for (const auto& [key, times] : currentLevel.powerUpArray) {
        // Keys without both times get no entry in powerUpTimes. CheckPowerUps relies on that when
        // it reads times[0] and times[1] unchecked.
        if (times.size() < 2) {
            KDebug::LogError("KMain: power-up '" + key + "' has no earliest and latest time");
            continue;
        }
        // Two zeros switch the power-up off in practice by placing it 12000 seconds, over three
        // hours, ahead.
        const bool never = times[0] == 0 && times[1] == 0;
        powerUpTimes[key] = timeSinceLevelStarted + (never ? 12000.0f : RandomBetween(times[0], times[1]));
    }
}

void KMain::CheckPowerUps() {
    const float now = TimerInstance()->time;
    // The due keys are gathered first, so the loop that creates and reschedules does not write to
    // the map it is walking.
    tempPowerupsDict.clear();
    for (const auto& [key, at] : powerUpTimes)
        if (at < now) tempPowerupsDict[key] = at;
    for (const auto& [key, at] : tempPowerupsDict) {
        (void)at;
        CreatePowerUp(key);
        const auto& times = currentLevel.powerUpArray[key];
        // A new time is drawn even when CreatePowerUp found no marble to use, so a failed try is
        // not repeated straight away.
        powerUpTimes[key] = timeSinceLevelStarted + RandomBetween(times[0], times[1]);
    }
}

void KMain::CreatePowerUp(const std::string& powerUpKey) {
    if (powerUpKey == "plus5" && KMetaData::GetCurrentLevelType() != LevelType::TIMED) return;
    const auto paths = Paths();
    if (paths.empty()) return;
    // Picks a single path. If it has no chain or no ordinary marble, this appearance is lost and
    // no other path is tried.
    auto* path = paths[static_cast<size_t>(random.Next(static_cast<int32_t>(paths.size())))];
    if (!path->chainOfAllBalls->First()) return;
    KBall* ball = path->chainOfAllBalls->GetRandomNonspecialBall();
    if (!ball) return;
    const auto& times = currentLevel.powerUpArray[powerUpKey];
    // The optional third value is the lifetime; with only two values it is 0.
    const float lifetime = times.size() > 2 ? times[2] : 0.0f;
    ball->PowerUpCoroutine(lifetime, powerUpKey);
    // The look changes only if this marble type has a variant for the key.
    if (auto powered = KBall::GetPowerUpedType(ball->Type(), powerUpKey)) ball->SetBallTexture(*powered);
}

void KMain::DeactivatePowerUp() {
    using Cause = KChain::CauseOfMovement;
    for (auto* path : Paths()) {
        auto* first = path->chainOfAllBalls->First();
        for (auto* node = first; node; node = node->Next()) {
            auto& chain = *node->Value();
            // A chain taking in a shot is left to finish; a new speed here would break off the
            // insertion.
            if (chain.causeOfMovement == Cause::BALLINSERTING || chain.causeOfMovement == Cause::BALLINSERTED)
                continue;
            if (node == first)
                chain.SetSetSpeedForward(ForwardSpeed);
            else
                chain.SetStop();
        }
    }
    // Cleared before the flow is chosen, or SetGameFlowByPowerUpActive would select the ended
    // power-up's flow again.
    powerUpActive = PowerUpType::NO;
    auto* shooter = KShooter::Instance();
    const InnerShooter* inner = shooter ? shooter->innerShooter.get() : nullptr;
    // With this marble loaded in the shooter the flow stands still instead of going back to
    // forward.
    if (inner && inner->currentBallToShoot && inner->currentBallToShoot->Type() == KBallType::firechakra_ball)
        GF(GameFlow::STANDING);
    else
        SetGameFlowByPowerUpActive();
}

// --- Rewind ---------------------------------------------------------------------------------

int32_t KMain::AdjustedRewindPrice() const {
    // The first rewind costs 6 above the base for a player with 8 gold or less. Otherwise the
    // extra is 9, 12 and 15 for the first, second and third rewind. Start sets the base to 0.
    if (rewindCounter == 0 && KPlayer::GetPlayerGold(true) <= 8) return rewindTestingStartPrice + 6;
    return rewindTestingStartPrice + 9 + 3 * rewindCounter;
}

// Puts an ended or endangered level back into play, then reports the rewind. The counter is only
// read here, so the price and the report depend on the caller to raise it.
void KMain::HandleRewind(const std::string& rewindType, int32_t coinsUsed) {
    PopupTimeIsUpShown = false;
    const LevelType type = KMetaData::GetCurrentLevelType();
    // Adds 20 seconds on timed and dragonfly levels, and only if the level sets a time or a number
    // of dragonflies.
    if (auto* hud = KHUD::Instance();
        hud && ((type == LevelType::TIMED && currentLevel.timeToCompleteLevel > 0) ||
                (type == LevelType::DRAGONFLY && currentLevel.dragonflyToCollect > 0)))
        hud->tempTimeInLevel += 20.0f;
    // A rewind bought while the board rushes in must send the chains back, not be swallowed by
    // the speed-up mode: leave it first.
    if (isInSpeedUpMode) {
        IsInSpeedUpMode(false);
        MoveFirstChainsForward(ForwardSpeed, false);
    }
    KRechainer::HandleSpecialBehaviour(KBallType::rewind_ball, {0, 0, 0});
    KEndLevel::Initialize();
    // Marbles caught halfway through another state are put back to plain path marbles, so none
    // goes on with a fitting from before the rewind.
    for (KBall* ball : GetAllBallsOnScreen()) ball->ballState = KBall::BallState::INPATH;
    if (auto* hub = KAnalyticsController::Instance()) hub->EvRewind(rewindType, rewindCounter, coinsUsed);
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvRewindUsed(currentLevel.levelIndex, pipeline->GetGroupId("", -1),
                                                     coinsUsed, rewindType, "RewindUsed"));
}

void KMain::PlayStartAnimation() {
    engine::GameObject* object = engine::Templates::Instantiate(startAnimationTemplate);
    auto* opening = object ? object->GetComponent<KStartLevelAnimation>() : nullptr;
    if (!opening) return;
    // Hands over levelPaths itself, not Paths(), so a path without a chain list is included as
    // well.
    for (const auto& path : levelPaths) opening->pathLevel.push_back(path);
}
